#include "support/gl_window.h"

#include <dlfcn.h>

#include <initializer_list>

namespace {
// Mesa's driver is unloaded when the last window closes; leak reports made at exit could then no
// longer name it, and its own allocations could not be told apart from ours. Keep it mapped.
void keepGraphicsDriverLoaded()
{
    static const bool done = [] {
        for (const char* library : {"libGLX_mesa.so.0", "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
        return true;
    }();
    (void)done;
}
}  // namespace

GlWindow::GlWindow(int width, int height, bool visible)
{
    keepGraphicsDriverLoaded();
    platform::WindowHints hints;
    hints.width = width;
    hints.height = height;
    hints.visible = visible;
    open = platform::openWindow(hints);
}

GlWindow::~GlWindow() { platform::terminate(); }
