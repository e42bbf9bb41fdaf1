#pragma once

// Off-screen buffers for the two post-processing effects, motion blur (F11) and bloom (F12).
//
// One framebuffer object with three colour textures and three depth buffers, each as large as the
// window's framebuffer (1024 x 768 in the game's own window, any size once it is resized):
//   0  the rendered scene; at the end of bloom, the scene blurred in both directions
//   1  the horizontally blurred image
//   2  the motion-blur history, kept from frame to frame
// Every framebuffer pixel maps one to one onto a texel, so the game's 4:3 picture lies in the
// textures where it lies in the window, black bars beside it. The buffers follow the framebuffer
// when the window changes size; made by each game's start and released by its end. Main thread only.

// Creates the framebuffer, textures and depth buffers, checks completeness, then binds the window.
void initOffscreenBuffers();
// Deletes them again; a game started later in the same process makes its own.
void releaseOffscreenBuffers();

// Draws into buffer pair `index` (0, 1 or 2) from now on.
void bindOffscreenBuffer(int index);
// Draws into the window again.
void unbindOffscreenBuffer();

// The colour texture of pair `index`; 0 for an index outside 0..2.
unsigned int offscreenTexture(int index);

// Prints the completeness of the bound framebuffer as one line, such as "FBO ok".
void checkFramebufferStatus();

// A full-screen 2D pass in a fixed 1024 x 768 system, y growing downwards: saves the OpenGL state
// and matrices, switches lighting, culling and depth testing off and texturing on, and draws in
// white. end2D restores everything.
void begin2D();
void end2D();

// One quad over the whole 1024 x 768 layout showing the picture's part of `texture` (all of it
// when the window has no bars); texture 0 draws the quad in the current colour.
void drawScreenQuad(unsigned int texture);

// Composes the off-screen scene (texture 0) into the window with motion blur and/or bloom. Call
// with the window viewport current, before the GUI.
void postProcess(bool motionBlur, bool bloom);
