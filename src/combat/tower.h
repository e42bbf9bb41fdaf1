#pragma once

// STAND-IN for the combat towers, which replace this file with the real Tower (type table, model,
// targeting, projectiles). It carries only what planets need to build, place, draw and delete a
// tower, so the slot logic can be built and tested first.

#include "world/game_object.h"
#include "world/vector.h"

#include <string>

class Tower : public GameObject {
public:
    Tower(const std::string& typeName, const Vector& position, float planetRadius, int slotIndex);

    void setPosition(const Vector& p) { position = p; }
    void update(float dt) { advanceAnimation(dt); }
    // Pops the modelview matrix its planet pushed for it, as the real tower does after its model.
    void draw(float dt);

    std::string typeName;
    Vector position;      // firing point, set by the planet every step
    Vector scale;         // uniform, applied by the planet when drawing
    float heightOffset;   // firing point above the planet's surface
    int slotIndex;
};
