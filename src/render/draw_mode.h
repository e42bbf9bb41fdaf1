#pragma once

// How drawing code sends geometry to OpenGL; switched at run time by the render-option keys and
// read by every model and sphere draw. Created on first use, lives until the process ends.
class DrawMode {
public:
    static constexpr int Immediate = 0;
    static constexpr int VertexArrays = 1;
    static constexpr int BufferObjects = 2;

    static DrawMode& instance();

    int cycleMode();             // 0 -> 1 -> 2 -> 0; an invalid mode falls back to 0 with a message
    bool toggleDisplayLists();   // returns the value before the change

    int mode = Immediate;
    bool displayLists = false;   // spheres replay their compiled display list when set
};
