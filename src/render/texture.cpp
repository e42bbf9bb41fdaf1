// STAND-IN until the texture cache lands from the rendering branch, whose texture.cpp replaces this
// file whole. Only the call the model database makes: it loads nothing, so models draw untextured.
#include "render/texture.h"

unsigned int loadTexture(const char*) { return 0; }
