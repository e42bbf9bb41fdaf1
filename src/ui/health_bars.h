#pragma once

#include <vector>

class Enemy;

// A small bar over every alien that has taken damage: its length the share of health left, its
// colour from green through yellow to red, on a dark backing that reads on the black sky and on
// the bright sun alike. The bars always face the camera and go out in one draw call after the
// world, so hundreds of them cost next to nothing.
class HealthBars {
public:
    // In the world's modelview (the camera applied), with the fixed-function pipeline current.
    void draw(const std::vector<Enemy*>& enemies);

private:
    void addQuad(const float centre[3], const float right[3], const float up[3], float left, float width,
                 float bottom, float height, const unsigned char rgba[4]);

    // Kept between frames so that drawing allocates nothing once the largest wave has been seen.
    std::vector<float> corners;
    std::vector<unsigned char> colours;
};
