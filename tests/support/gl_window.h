#pragma once

#include "platform/platform.h"

// A real window with a current OpenGL context (llvmpipe under Xvfb) for the length of a test.
// The fixed game state is not applied; tests that need it call setFixedOpenGlState().
class GlWindow {
public:
    explicit GlWindow(int width = 1024, int height = 768, bool visible = false);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool isOpen() const { return open; }

private:
    bool open = false;
};
