#version 110
// The textured colour as grey, weighted by how bright each channel looks to the eye.

uniform sampler2D surface;  // never set by the game: samplers start on texture unit 0

void main()
{
    vec4 colour = gl_Color * texture2D(surface, gl_TexCoord[0].st);
    float luminance = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(luminance), colour.a);
}
