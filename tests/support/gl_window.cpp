#include "support/gl_window.h"

GlWindow::GlWindow(int width, int height, bool visible)
{
    platform::WindowHints hints;
    hints.width = width;
    hints.height = height;
    hints.visible = visible;
    open = platform::openWindow(hints);
}

GlWindow::~GlWindow() { platform::terminate(); }
