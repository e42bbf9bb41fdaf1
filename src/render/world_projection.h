#pragma once

#include "math/screen.h"
#include "platform/screen_mapping.h"

// The 3D view: the layout left of the GUI panel, drawn at the framebuffer's own resolution with
// the aspect ratio of the pixels it really covers.
constexpr int guiPanelWidth = 200;
constexpr int worldViewWidth = screenWidth - guiPanelWidth;

// The 3D view's framebuffer pixels as the platform maps them now: the viewport to unproject with.
PixelRect worldViewport();

// Makes the 3D view the viewport and loads its perspective into the projection matrix; leaves
// the modelview matrix current.
void applyWorldProjection();
