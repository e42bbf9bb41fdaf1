#pragma once

// The screen the game lays itself out for: the 2D passes, the GUI, the intro and the off-screen
// buffers all count in these pixels, and the window asks for this size.
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
