#pragma once

#include <vector>

class Level;
namespace gcn {
class Graphics;
}

// The thin bar along the bottom of the screen: how far the level has run and where its waves
// start. It ends two seconds after the last enemy of the longest wave would appear. It keeps no
// reference to the level it was built for.
class LevelBar {
public:
    explicit LevelBar(const Level& level);
    virtual ~LevelBar() = default;

    void update(float time);               // shows time, clamped to the bar's length
    void draw(gcn::Graphics& graphics) const;

    float shownTime = 0.0f;
    float totalTime = 0.0f;
    std::vector<float> waveStartTimes;     // start of every spawn point, in the level's order
};
