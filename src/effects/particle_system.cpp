#include "effects/particle_system.h"
#include "render/textured_square.h"

#include "render/texture.h"

#include <GL/glew.h>

const char* const ParticleTexturePath = "data/textures/other/particle.tga";

ParticleSystem::ParticleSystem(const Vector& emitter, const char* texturePath, bool looping)
    : ParticleSystem(emitter, texturePath, looping, MaxParticles)
{
}

ParticleSystem::ParticleSystem(const Vector& emitter, const char* texturePath, bool looping, int count)
    : slots(static_cast<std::size_t>(count)),
      random(EffectRandom::forNextEffect()),
      emitterPosition(emitter),
      texture(texturePath),
      looping(looping)
{
}

void ParticleSystem::update(float dt)
{
    // Hundredths from 0 to range - 1, and a sign either way.
    auto fraction = [this](int range) { return static_cast<float>(random.below(range)) / 100.0f; };
    auto sign = [this] { return random.below(2) == 1 ? -1.0f : 1.0f; };
    for (int i = 0; i < slotCount(); ++i) {
        if (slots[i].freed) continue;
        Particle& p = slots[i].particle;
        if (p.life <= 0.0f) {
            // A new or spent particle starts again at the emitter; it moves from the next update on.
            p.position = emitterPosition;
            const float sx = sign();
            const float sy = sign();
            const float sz = sign();
            p.velocity.x = fraction(100) * sx;
            p.velocity.y = fraction(100) * sy;
            p.velocity.z = fraction(100) * sz;
            p.life = fraction(100);
            p.green = fraction(50) + 0.5f;
            continue;
        }
        jitterMove(p, dt, 10);
        p.life -= dt * 0.5f;
        p.green = p.life * p.life;  // yellow turns red as the particle burns out
        freeIfBurntOut(i);
    }
}

void ParticleSystem::draw()
{
    drawSquares({GL_ONE, false, 0.35f, true});
}

void ParticleSystem::drawSquares(const SquareStyle& style) const
{
    // With lighting on, a black diffuse colour whose alpha follows the particle's life fades the
    // square out; its own colour comes from the ambient term.
    const GLfloat black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Whether blending is on at all is the transparency switch's business, not ours.
    glBlendFunc(GL_SRC_ALPHA, static_cast<GLenum>(style.blendDestination));
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, texture.glName());

    for (int i = 0; i < slotCount(); ++i) {
        const Particle* p = particle(i);
        if (!p) continue;
        glPushMatrix();
        if (style.relativeToEmitter) glTranslatef(emitterPosition.x, emitterPosition.y, emitterPosition.z);
        const float h = p->life * style.halfSizePerLife;
        const GLfloat ambient[] = {p->red, p->green, p->blue, 1.0f};
        const GLfloat diffuse[] = {0.0f, 0.0f, 0.0f, style.alphaFromLifeSquared ? p->life * p->life : p->life};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glTranslatef(p->position.x, p->position.y, p->position.z);

        // Dropping the rotation and scale of the modelview matrix turns the square to the camera.
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) m[col * 4 + row] = (col == row) ? 1.0f : 0.0f;
        glLoadMatrixf(m);

        drawTexturedSquare(h);
        glPopMatrix();
    }
    glPopAttrib();
}
