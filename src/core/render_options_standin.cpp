// STAND-IN until the render-option keys land: the GUI work replaces this file with the real
// RenderOptions (render_options.cpp) and deletes it.
#include "core/render_options.h"

RenderOptions::RenderOptions(Mygui*) {}
void RenderOptions::update(float, float) {}
