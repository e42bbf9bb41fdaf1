#pragma once

#include "effects/effect_random.h"
#include "math/vector.h"
#include "render/texture.h"

#include <array>
#include <vector>

// The square every particle is drawn with.
extern const char* const ParticleTexturePath;

// One point of a particle effect. Positions are in world coordinates for an explosion and
// relative to the emitter for a hit.
struct Particle {
    Vector position;
    Vector velocity;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 0.1f;
    float life = 0.0f;  // alive while above 0
};

// The explosion of a finished enemy: 400 yellow-to-red particles drawn additively as camera-facing
// squares. Without looping every particle lives once and the cloud thins out; with looping they are
// respawned at the emitter forever.
class ParticleSystem {
public:
    static constexpr int MaxParticles = 400;

    // Particles start dead, so nothing shows until the first update respawns them.
    ParticleSystem(const Vector& emitter, const char* texturePath, bool looping);
    virtual ~ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    virtual void update(float dt);
    virtual void draw();

    // Null once the particle of a non-looping effect has burnt out for good.
    const Particle* particle(int slot) const { return slots[slot].freed ? nullptr : &slots[slot].particle; }
    int slotCount() const { return static_cast<int>(slots.size()); }
    const Vector& emitter() const { return emitterPosition; }

protected:
    ParticleSystem(const Vector& emitter, const char* texturePath, bool looping, int count);

    // How the squares of one effect look; everything else about drawing them is shared.
    struct SquareStyle {
        int blendDestination;       // GL blend factor for the destination
        bool relativeToEmitter;     // particle positions are offsets from the emitter
        float halfSizePerLife;      // half the square's side per unit of life
        bool alphaFromLifeSquared;  // the square fades with life^2 instead of life
    };
    void drawSquares(const SquareStyle& style) const;
    // Frees a non-looping effect's particle once its life is over.
    void freeIfBurntOut(int slot)
    {
        if (!looping && slots[slot].particle.life <= 0.0f) slots[slot].freed = true;
    }
    // Each axis moves by a random multiple (1 to spread) of a third of its step, slowed as life fades.
    void jitterMove(Particle& p, float dt, int spread)
    {
        const std::array<int, 3> steps = random.threeBelow(spread);
        const float third = dt / 3.0f * p.life;
        p.position.x += static_cast<float>(steps[0] + 1) * p.velocity.x * third;
        p.position.y += static_cast<float>(steps[1] + 1) * p.velocity.y * third;
        p.position.z += static_cast<float>(steps[2] + 1) * p.velocity.z * third;
    }

    // One contiguous block made with the effect, so a step walks memory in order and starting an
    // effect costs one allocation, not one per particle.
    struct Slot {
        Particle particle;
        bool freed = false;
    };
    std::vector<Slot> slots;
    EffectRandom random;
    Vector emitterPosition;
    TextureFile texture;  // loaded when first drawn
    bool looping = false;
};
