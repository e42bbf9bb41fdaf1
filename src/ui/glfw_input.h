#pragma once

// STAND-IN until the widget-library glue is built: the game's mouse callbacks forward here. The
// GUI work replaces this file with the real input queue.

namespace gcn {

class GLFWInput {
public:
    static void pushMouseInput(int, int, int, int) {}
};

}  // namespace gcn
