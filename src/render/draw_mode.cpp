/*
 * Holds the one shared drawing setting, which is never destroyed and so stays readable even during
 * static destruction.
 */
#include "render/draw_mode.h"

#include <cstdio>

DrawMode& DrawMode::instance()
{
    static DrawMode* const setting = new DrawMode();
    return *setting;
}

int DrawMode::cycleMode()
{
    // mode is a public field, so a value outside 0..2 can arrive here.
    if (mode < Immediate || mode > BufferObjects) {
        mode = Immediate;
        std::fputs("Ungueltiger Zeichenmodus, verwende Immediate Mode\n", stderr);
        return mode;
    }
    mode = (mode + 1) % 3;
    return mode;
}

bool DrawMode::toggleDisplayLists()
{
    const bool before = displayLists;
    displayLists = !displayLists;
    return before;
}
