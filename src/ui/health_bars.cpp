#include "ui/health_bars.h"

#include "world/enemy.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace {

// Sizes per unit of distance from the eye, so a bar keeps its size on screen however far away
// its alien flies (about 36 x 5 pixels in a 768 pixel high view): readable, never a wall.
constexpr float BarWidth = 0.06f;
constexpr float BarHeight = 0.009f;
constexpr float Border = 0.0025f;
constexpr float ScreenLift = 0.02f;
// Bigger aliens carry their bar higher above their centre, in world units per unit of model scale.
constexpr float LiftPerScale = 40.0f;

const unsigned char Backing[4] = {50, 50, 66, 255};

// Full health is green, half is yellow, none is red.
void healthColour(float share, unsigned char rgba[4])
{
    rgba[0] = static_cast<unsigned char>(255.0f * std::min(1.0f, 2.0f * (1.0f - share)));
    rgba[1] = static_cast<unsigned char>(220.0f * std::min(1.0f, 2.0f * share));
    rgba[2] = 0;
    rgba[3] = 255;
}

}  // namespace

void HealthBars::addQuad(const float centre[3], const float right[3], const float up[3], float left, float width,
                         float bottom, float height, const unsigned char rgba[4])
{
    const float xs[4] = {left, left + width, left + width, left};
    const float ys[4] = {bottom, bottom, bottom + height, bottom + height};
    for (int corner = 0; corner < 4; ++corner) {
        for (int axis = 0; axis < 3; ++axis)
            corners.push_back(centre[axis] + xs[corner] * right[axis] + ys[corner] * up[axis]);
        colours.insert(colours.end(), rgba, rgba + 4);
    }
}

void HealthBars::draw(const std::vector<Enemy*>& enemies)
{
    corners.clear();
    colours.clear();

    // The camera's right and up axes in world coordinates are the rows of the modelview's rotation.
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    const float right[3] = {view[0], view[4], view[8]};
    const float up[3] = {view[1], view[5], view[9]};
    const float back[3] = {view[2], view[6], view[10]};
    float eye[3];
    for (int axis = 0; axis < 3; ++axis)
        eye[axis] = -(right[axis] * view[12] + up[axis] * view[13] + back[axis] * view[14]);

    for (const Enemy* enemy : enemies) {
        if (enemy->finished) continue;
        const float share = enemy->healthShare();
        if (share >= 1.0f) continue;
        const float centre[3] = {enemy->position.x, enemy->position.y, enemy->position.z};
        const float dx = centre[0] - eye[0], dy = centre[1] - eye[1], dz = centre[2] - eye[2];
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float width = BarWidth * distance, height = BarHeight * distance, border = Border * distance;
        const float lift = ScreenLift * distance + LiftPerScale * enemy->scale.x;
        unsigned char fill[4];
        healthColour(share, fill);
        addQuad(centre, right, up, -width / 2.0f - border, width + 2 * border, lift - border, height + 2 * border,
                Backing);
        addQuad(centre, right, up, -width / 2.0f, width * share, lift, height, fill);
    }
    if (corners.empty()) return;

    // Flat colour, tested against the world's depth but leaving it alone, so a bar never hides
    // another bar and the blended effects drawn later still see the world behind them.
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 3));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glPopClientAttrib();
    glPopAttrib();
}
