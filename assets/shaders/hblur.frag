#version 110
// The horizontal half of the bloom blur: a Gaussian over 25 taps of the off-screen texture on
// unit 0. The taps lie `spacing` texels apart, so the glow covers as much of the picture at every
// size, and stay inside the picture's area of the texture instead of reading the bars around it.

uniform sampler2D source;  // never set by the game: samplers start on texture unit 0
uniform vec2 texel;        // one texel in texture coordinates
uniform float spacing;     // texels between taps: the picture's scale
uniform vec4 area;         // the picture's outermost texel centres: left, bottom, right, top

const int radius = 12;
const float sigma = 5.0;

void main()
{
    vec2 centre = gl_TexCoord[0].st;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        float weight = exp(-float(i * i) / (2.0 * sigma * sigma));
        float offset = float(i) * spacing * texel.s;
        sum += weight * texture2D(source, vec2(clamp(centre.s + offset, area.x, area.z), centre.t)).rgb;
        weights += weight;
    }
    gl_FragColor = vec4(sum / weights, 1.0);
}
