#version 110
// Textured geometry with its vertex colour, transformed as fixed-function drawing would.

void main()
{
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
