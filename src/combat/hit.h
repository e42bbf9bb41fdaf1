#pragma once

#include "combat/particle_system.h"

#include <array>
#include <memory>

// The small burst of ten dark-red particles that shoots out along the direction of a blow when an
// enemy takes damage. It lives one second.
class Hit : public ParticleSystem {
public:
    static constexpr int ParticleCount = 10;

    // Each particle flies along direction at between 1 and 2 times its length; a zero direction
    // gives motionless squares that shrink away.
    Hit(const Vector& emitter, const char* texturePath, bool looping, const Vector& direction);

    void update(float dt) override;
    void draw() override;
};

// Every hit in the game lives in one table of fixed size: a laser ray starts a hit every
// simulation step, so long fights need many slots, and beyond the table hits are dropped.
struct HitSlot {
    std::unique_ptr<Hit> hit;  // null when the slot is free
    float age = 0.0f;          // seconds since the hit started
};
constexpr int HitListSize = 1000;
using HitList = std::array<HitSlot, HitListSize>;

extern const char* const ParticleTexturePath;

HitList& hitList();  // created on first use with all slots free; lives until the process ends

// Starts a hit in the lowest free slot; does nothing when all slots are busy.
void spawnHit(const Vector& position, const Vector& direction);
// Once per simulation step: removes hits that have lived a second, advances the others.
void updateHits(float dt);
// Once per frame, in slot order.
void drawHits();
