#version 110
// The horizontal half of the bloom blur: a Gaussian over 25 texels of the 1024 x 1024 off-screen
// texture on unit 0. Only its lower 768 rows hold the picture (t up to 0.75), so samples are kept
// inside that area instead of picking up whatever lies above or wraps around.

uniform sampler2D source;  // never set by the game: samplers start on texture unit 0

const float texel = 1.0 / 1024.0;
const float halfTexel = 0.5 / 1024.0;
const float visibleTop = 0.75;
const int radius = 12;
const float sigma = 5.0;

void main()
{
    vec2 centre = gl_TexCoord[0].st;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        float weight = exp(-float(i * i) / (2.0 * sigma * sigma));
        float offset = float(i) * texel;
        sum += weight * texture2D(source, vec2(clamp(centre.s + offset, halfTexel, 1.0 - halfTexel), centre.t)).rgb;
        weights += weight;
    }
    gl_FragColor = vec4(sum / weights, 1.0);
}
