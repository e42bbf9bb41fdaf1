#version 110
// The full-screen quad of the post-processing pass: positions and texture coordinates as given.

void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
