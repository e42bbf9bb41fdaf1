// STAND-IN for the combat towers; see tower.h.
#include "combat/tower.h"

#include <GL/glew.h>

namespace {
struct TowerSize {
    const char* typeName;
    float scale;   // times the planet radius
    float height;  // times the planet radius
};

const TowerSize towerSizes[] = {
    {"BaseTower", 0.004f, 0.5f},   {"MageTower", 0.004f, 1.0f},    {"FrostTower", 0.004f, 1.2f},
    {"SplashTower", 0.0045f, 1.0f}, {"LaserTower", 0.0045f, 1.2f},
};
}  // namespace

Tower::Tower(const std::string& typeName, const Vector& position, float planetRadius, int slotIndex)
    : typeName(typeName), position(position), heightOffset(0.0f), slotIndex(slotIndex)
{
    for (const TowerSize& size : towerSizes) {
        if (typeName == size.typeName) {
            const float s = planetRadius * size.scale;
            scale = Vector(s, s, s);
            heightOffset = planetRadius * size.height;
        }
    }
}

void Tower::draw(float) { glPopMatrix(); }
