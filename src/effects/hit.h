#pragma once

#include "effects/effect_pool.h"
#include "effects/particle_system.h"

// The small burst of ten dark-red particles that shoots out along the direction of a blow when an
// enemy takes damage. It lives one second.
class Hit : public ParticleSystem {
public:
    static constexpr int ParticleCount = 10;
    static constexpr float Lifetime = 1.0f;  // seconds

    // Each particle flies along direction at between 1 and 2 times its length; a zero direction
    // gives motionless squares that shrink away.
    Hit(const Vector& emitter, const char* texturePath, bool looping, const Vector& direction);

    void update(float dt) override;
    void draw() override;
};

// Every hit in the game lives in one pool: a laser ray starts a hit every simulation step, so long
// fights need many slots, and beyond the pool hits are dropped.
using HitPool = EffectPool<Hit, 1000>;

HitPool& hits();  // created on first use with all slots free; lives until the process ends

// Starts a hit with the particle texture in the lowest free slot of hits(); dropped when all are busy.
void spawnHit(const Vector& position, const Vector& direction);
