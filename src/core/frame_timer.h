#pragma once

// Frame time stamps in seconds since the platform clock started. The main loop ticks it once per
// frame; drawing and updating of that frame both read the same delta.
class FrameTimer {
public:
    // A timer whose every frame lasts `seconds`: for tools that play the game at a fixed pace.
    static FrameTimer fixedFrames(double seconds);

    void start(double t);    // both stamps to t; delta keeps its value
    void tick(double t);     // a clock that went backwards gives a delta of 0, never a negative one
    double delta() const { return deltaSeconds; }
    float framesPerSecond() const;  // 1 / delta; 0 for a zero delta, so the display stays finite

    double lastTime = 0.0;
    double currentTime = 0.0;

private:
    double deltaSeconds = 0.0;
};
