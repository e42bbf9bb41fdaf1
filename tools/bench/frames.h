#pragma once

#include <functional>
#include <vector>

class Game;

// Timing whole frames (draw through swap) for the benchmark, and the statistics its tables use.

// Frame times in seconds; between frames the scene plays on by one step unless it is held still.
// With `emptyBeside` an empty frame follows each one, and each frame's ratio to the empty frame
// right after it is kept: on a busy machine the pace changes within seconds, and a pair of frames
// drawn together meets the same pace.
struct FrameFigures {
    std::vector<double> frames;
    std::vector<double> worldDraw;  // the game's worldDrawTime of each frame
    std::vector<double> ratiosToEmpty;
};
FrameFigures measureFrames(Game& game, int count, bool playOn, bool emptyBeside = false);

// Seconds of `count` frames drawn by `drawFrame`, after one unmeasured frame.
std::vector<double> measureFloor(const std::function<void()>& drawFrame, int count);

double median(std::vector<double> v);       // 0 for none
double percentile95(std::vector<double> v);  // 0 for none
