#pragma once

#include "math/vector.h"
#include "render/texture.h"

#include <array>
#include <memory>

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

    const Particle* particle(int slot) const { return particles[slot].get(); }
    int slotCount() const { return count; }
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
    void freeDeadParticle(int slot);  // frees the particle of a non-looping effect once its life is over
    // Each axis moves by a random multiple (1 to spread) of a third of its step, slowed as life fades.
    static void jitterMove(Particle& p, float dt, int spread);

    std::array<std::unique_ptr<Particle>, MaxParticles> particles;
    Vector emitterPosition;
    TextureFile texture;  // loaded when first drawn
    bool looping = false;
    int count = MaxParticles;  // slots in use; the ones beyond are never touched
};
