/*
 * Clocks frames one by one, each from the draw call to its return, and boils the samples down to a
 * median or 95th percentile in the same unit. Both measuring functions draw one untimed frame
 * first.
 */
#include "frames.h"

#include "floors.h"
#include "scenes.h"

#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_state.h"
#include "platform/platform.h"

#include <algorithm>

FrameFigures measureFrames(Game& game, int count, bool playOn, bool emptyBeside)
{
    FrameFigures f;
    game.draw(stepTimer());  // warm-up: textures and lists are made on first use
    for (int i = 0; i < count; ++i) {
        const double t0 = platform::time();
        game.draw(stepTimer());
        f.frames.push_back(platform::time() - t0);
        f.worldDraw.push_back(worldDrawTime);
        if (emptyBeside) {
            const double t1 = platform::time();
            drawEmptyFrame();
            f.ratiosToEmpty.push_back(f.frames.back() / (platform::time() - t1));
        }
        // Runs after both clock readings, so the simulation step adds nothing to the frame's time
        // or its ratio.
        if (playOn) game.update(stepTimer());
    }
    return f;
}

std::vector<double> measureFloor(const std::function<void()>& drawFrame, int count)
{
    drawFrame();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const double t0 = platform::time();
        drawFrame();
        times.push_back(platform::time() - t0);
    }
    return times;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // An even count takes the upper middle value, not the mean: 1, 2, 3, 4 gives 3.
    return v[v.size() / 2];
}

double percentile95(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // Up to 20 samples this is the largest one: 12 give index 1140 / 100 = 11.
    return v[std::min(v.size() - 1, v.size() * 95 / 100)];
}
