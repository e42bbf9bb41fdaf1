#include "core/frame_timer.h"

FrameTimer FrameTimer::fixedFrames(double seconds)
{
    FrameTimer timer;
    timer.start(0.0);
    timer.tick(seconds);
    return timer;
}

void FrameTimer::start(double t)
{
    lastTime = t;
    currentTime = t;
}

void FrameTimer::tick(double t)
{
    lastTime = currentTime;
    currentTime = t;
    if (lastTime > t) lastTime = t;
    deltaSeconds = t - lastTime;
}

float FrameTimer::framesPerSecond() const
{
    // Two ticks with the same stamp have no meaningful rate; report 0 rather than infinity.
    if (deltaSeconds <= 0.0) return 0.0f;
    return static_cast<float>(1.0 / deltaSeconds);
}
