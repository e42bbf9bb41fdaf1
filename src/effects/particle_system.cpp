#include "effects/particle_system.h"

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

namespace {

// Where a translation by v moves the origin of modelview m, summed as OpenGL sums it.
Vector translatedOrigin(const GLfloat m[16], const Vector& v)
{
    return Vector(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                  m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
}

}  // namespace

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

    // All squares in one batch: each is turned to the camera by placing it around its centre in
    // eye space (what dropping the rotation from the modelview did, square by square), and its
    // colours go in as material between begin and end, which OpenGL takes per vertex. One draw
    // of hundreds of squares, where a square each cost a software rasteriser a draw of its own.
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    if (style.relativeToEmitter) {
        const Vector emitterOrigin = translatedOrigin(modelview, emitterPosition);
        modelview[12] = emitterOrigin.x;
        modelview[13] = emitterOrigin.y;
        modelview[14] = emitterOrigin.z;
    }
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (int i = 0; i < slotCount(); ++i) {
        const Particle* p = particle(i);
        if (!p) continue;
        const float h = p->life * style.halfSizePerLife;
        const GLfloat ambient[] = {p->red, p->green, p->blue, 1.0f};
        const GLfloat diffuse[] = {0.0f, 0.0f, 0.0f, style.alphaFromLifeSquared ? p->life * p->life : p->life};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        const Vector c = translatedOrigin(modelview, p->position);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(c.x - h, c.y + h, c.z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(c.x - h, c.y - h, c.z);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(c.x + h, c.y - h, c.z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(c.x + h, c.y + h, c.z);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}
