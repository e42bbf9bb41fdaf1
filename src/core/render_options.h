#pragma once

#include "platform/platform.h"

class Mygui;

// The function keys that switch rendering options while the game runs (also while paused):
// F2 frame rate, F3 wire frame, F4 texture filter, F5 mip-map filter, F6 draw mode,
// F7 display lists, F8 view-frustum culling, F9 transparency, F11 motion blur, F12 bloom.
// Each switch confirms itself in the GUI's message line for 1.5 seconds.
class RenderOptions {
public:
    explicit RenderOptions(Mygui* gui);

    // Once per frame: dt is the frame's length, fps the frame rate of the last frame, input the
    // frame's keys. A caller that runs no frames of its own leaves the input out and the keys are
    // read as they are now.
    void update(float dt, float fps, const FrameInput& input = platform::readInput());

    static constexpr int KeyCount = 20;  // indexed by key code minus Escape: F2 is 2, F12 is 12
    bool toggled[KeyCount] = {};
    float frameRateTimer = 0.33f;        // seconds until the frame-rate line is refreshed

private:
    void act(int index);
};
