#include "world/sun.h"
#include "render/textured_square.h"

#include "render/texture.h"

#include <GL/glew.h>

#include <cmath>
#include <initializer_list>

namespace {
const char* const sunTexture = "data/textures/models/planets/sun.tga";
const char* const coronaTexturePath = "data/textures/models/planets/corona.tga";

// One turn at most is taken off per step, so a huge step can leave an angle above 360.
float advanceAngle(float angle, float degrees)
{
    angle += degrees;
    if (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}
}  // namespace

Sun::Sun()
{
    core.setTexture(sunTexture);
    innerShell.setTexture(sunTexture);
    outerShell.setTexture(sunTexture);
    core.setRadius(2.0f);
    innerShell.setRadius(2.03f);
    outerShell.setRadius(2.04f);
    const float outerAmbient[] = {1.0f, 1.0f, 1.0f, 0.5f};
    const float innerAmbient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float coreAmbient[] = {0.8f, 0.8f, 0.8f, 1.0f};
    outerShell.setAmbient(outerAmbient);
    innerShell.setAmbient(innerAmbient);
    core.setAmbient(coreAmbient);
    coronaTexture = TextureFile(coronaTexturePath);
}

void Sun::update(float dt)
{
    coreAngle = advanceAngle(coreAngle, 50.0f * dt);
    outerShellAngle = advanceAngle(outerShellAngle, 51.0f * dt);
    time += dt;
}

void Sun::draw(float dt)
{
    glPushMatrix();
    glRotatef(coreAngle, 1, 0, 1);
    core.draw(dt);
    glPopMatrix();

    // The shells are added on top of the core with their front faces culled, so only their far
    // insides glow around it.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glBlendFunc(GL_ONE, GL_ONE);

    glPushMatrix();
    glRotatef(innerShellAngle, 1, 0, -1);
    innerShell.draw(dt);
    glPopMatrix();

    glPushMatrix();
    glRotatef(outerShellAngle, 0, -1, -1);
    outerShell.draw(dt);
    glPopMatrix();

    glPopAttrib();
}

float Sun::coronaHalfSize() const
{
    // The lower the health, the larger the corona and the faster its pulse.
    const float s = 1.1f - healthRatio;
    const float pulse = static_cast<float>((std::sin(10.0 * time * s) + 1.0) * 0.5);
    return s * pulse + 3.0f;
}

void Sun::coronaColour(float rgba[4]) const
{
    // Orange-yellow at full health, red at none.
    rgba[0] = 1.0f;
    rgba[1] = 0.75f * healthRatio;
    rgba[2] = 0.0f;
    rgba[3] = 1.0f;
}

void Sun::drawCorona()
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();

    // Keep the translation to the sun, drop the rotation: the quad faces the viewer.
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int i : {1, 2, 4, 6, 8, 9})
        modelview[i] = 0.0f;
    modelview[0] = modelview[5] = modelview[10] = 1.0f;
    glLoadMatrixf(modelview);

    glDepthMask(GL_FALSE);
    float ambient[4];
    coronaColour(ambient);
    const float black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);

    const float h = coronaHalfSize();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, coronaTexture.glName());
    drawTexturedSquare(h);

    glPopMatrix();
    glPopAttrib();
}
