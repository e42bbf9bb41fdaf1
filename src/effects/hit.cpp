/*
 * Builds and ages the burst shown for a blow. spawnHit() places a hit in the shared pool, whose
 * update and draw calls then reach the methods here. All particles start with full life and are
 * never restarted.
 */
#include "effects/hit.h"

#include <GL/glew.h>


Hit::Hit(const Vector& emitter, const char* texturePath, bool looping, const Vector& direction)
    : ParticleSystem(emitter, texturePath, looping, ParticleCount)
{
    for (Slot& slot : slots) {
        Particle& p = slot.particle;
        p.red = 0.33f;
        p.green = 0.0f;
        p.blue = 0.0f;
        p.life = 1.0f;
        // The draw is 0 to 99, so speed runs from 1.00 to 1.99; a draw of 50 turns direction (0,
        // 0, 2) into velocity (0, 0, 3).
        const float speed = 1.0f + static_cast<float>(random.below(100)) / 100.0f;
        p.velocity = Vector(speed * direction.x, speed * direction.y, speed * direction.z);
    }
}

void Hit::update(float dt)
{
    for (int i = 0; i < slotCount(); ++i) {
        Particle& p = slots[i].particle;
        if (slots[i].freed || p.life <= 0.0f) continue;
        jitterMove(p, dt, 20);
        // Life drops by 1 per second, so a particle burns out as the pool's lifetime ends.
        p.life -= dt;
        freeIfBurntOut(i);
    }
}

void Hit::draw()
{
    drawSquares({GL_ONE_MINUS_SRC_ALPHA, true, 0.33f, false});
}

HitPool& hits()
{
    static HitPool* const pool = new HitPool(Hit::Lifetime);
    return *pool;
}

void spawnHit(const Vector& position, const Vector& direction)
{
    hits().start(position, ParticleTexturePath, false, direction);
}
