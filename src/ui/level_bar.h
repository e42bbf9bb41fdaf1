#pragma once

#include <vector>

class Level;
namespace gcn {
class Graphics;
}

// The thin bar along the bottom of the screen: how far the level has run and where its waves
// start. It ends two seconds after the last enemy of the longest wave would appear. The mark of the
// next spawn group stands out, taller and bright, for a click on it calls that group early. It
// keeps no reference to the level it was built for: when starts move, the bar is built anew.
class LevelBar {
public:
    explicit LevelBar(const Level& level);
    virtual ~LevelBar() = default;

    // Shows time, clamped to the bar's length, and the start of the next group (none if negative).
    void update(float time, float nextGroup = -1.0f);
    void draw(gcn::Graphics& graphics) const;
    // Whether layout point (x, y) lies on the next group's mark.
    bool nextMarkHit(int x, int y) const;

    float shownTime = 0.0f;
    float totalTime = 0.0f;
    std::vector<float> waveStartTimes;     // start of every spawn point, in the level's order
    float nextGroupStart = -1.0f;          // the marks at this start are the next group's
};
