#include "floors.h"

#include "combat/hit.h"
#include "core/game.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int GuiPanelWidth = 200;   // the game draws its world left of the GUI panel
constexpr int SphereSlices = 50;     // the game's planet tessellation
constexpr int SphereStacks = 20;
constexpr float ParticleHalfSize = 0.15f;
constexpr float EnemyTriangleSize = 0.3f;

std::vector<float> particleVertices;  // x, y, z per corner, four corners per quad
std::vector<float> enemyVertices;     // three corners per triangle
std::vector<float> planetVertices;

// The game's world viewport, projection and camera, then the clear it starts each frame with.
void beginWorldFrame()
{
    int w = 0, h = 0;
    platform::windowSize(w, h);
    h = std::max(h, 1);
    platform::setViewport(0, 0, w - GuiPanelWidth, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65.0, static_cast<double>(w - GuiPanelWidth) / h, 1.0, 100000.0);
    glMatrixMode(GL_MODELVIEW);
    camera.apply();
}

void addParticleQuads(const ParticleSystem& system, bool relativeToEmitter)
{
    for (int i = 0; i < system.slotCount(); ++i) {
        const Particle* p = system.particle(i);
        if (!p || p->life <= 0.0f) continue;
        Vector c = p->position;
        if (relativeToEmitter) {
            c.x += system.emitter().x;
            c.y += system.emitter().y;
            c.z += system.emitter().z;
        }
        const float s = ParticleHalfSize;
        const float corners[4][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        for (const auto& k : corners) particleVertices.insert(particleVertices.end(), {c.x + k[0], c.y + k[1], c.z});
    }
}

void addEnemyTriangles(const Enemy& enemy, int triangles)
{
    const Vector& c = enemy.position;
    const float s = EnemyTriangleSize;
    for (int i = 0; i < triangles; ++i)
        enemyVertices.insert(enemyVertices.end(), {c.x - s, c.y, c.z, c.x + s, c.y, c.z, c.x, c.y + s, c.z});
}

void addSphere(const Vector& c, float r)
{
    auto point = [&](int slice, int stack) {
        const float theta = 6.2831853f * static_cast<float>(slice) / SphereSlices;
        const float phi = 3.1415927f * static_cast<float>(stack) / SphereStacks;
        planetVertices.insert(planetVertices.end(), {c.x + r * std::sin(phi) * std::cos(theta), c.y + r * std::cos(phi),
                                                     c.z + r * std::sin(phi) * std::sin(theta)});
    };
    for (int i = 0; i < SphereSlices; ++i) {
        for (int j = 0; j < SphereStacks; ++j) {
            point(i, j), point(i + 1, j), point(i + 1, j + 1);
            point(i, j), point(i + 1, j + 1), point(i, j + 1);
        }
    }
}

int modelTriangles(const Enemy& enemy)
{
    return enemy.model && enemy.model->data ? static_cast<int>(enemy.model->data->triangles.size()) : 0;
}

// The game draws only the planets its level header counts.
int activePlanetCount(const Game& game)
{
    if (!game.level) return 0;
    return std::clamp(game.level->header.planetCount, 0, static_cast<int>(game.level->planets.size()));
}

void drawArray(const std::vector<float>& vertices, GLenum primitive)
{
    if (vertices.empty()) return;
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size() / 3));
}

}  // namespace

void drawEmptyFrame()
{
    beginWorldFrame();
    platform::swapBuffers();
}

PrimitiveCounts countPrimitives(const Game& game)
{
    PrimitiveCounts counts;
    auto liveParticles = [](const ParticleSystem& system) {
        int n = 0;
        for (int i = 0; i < system.slotCount(); ++i)
            if (system.particle(i) && system.particle(i)->life > 0.0f) ++n;
        return n;
    };
    for (const ParticleSystem* effect : game.effects)
        if (effect) counts.particleQuads += liveParticles(*effect);
    for (const HitSlot& slot : hitList())
        if (slot.hit) counts.particleQuads += liveParticles(*slot.hit);
    for (const Enemy* enemy : EnemyManager::instance().enemies())
        if (!enemy->finished) counts.enemyTriangles += modelTriangles(*enemy);
    if (game.level) counts.planetTriangles = activePlanetCount(game) * SphereSlices * SphereStacks * 2;
    return counts;
}

void prepareBatchedFloor(const Game& game)
{
    particleVertices.clear();
    enemyVertices.clear();
    planetVertices.clear();
    for (const ParticleSystem* effect : game.effects)
        if (effect) addParticleQuads(*effect, false);
    for (const HitSlot& slot : hitList())
        if (slot.hit) addParticleQuads(*slot.hit, true);
    for (const Enemy* enemy : EnemyManager::instance().enemies())
        if (!enemy->finished) addEnemyTriangles(*enemy, modelTriangles(*enemy));
    for (int i = 0; i < activePlanetCount(game); ++i)
        addSphere(game.level->planets[i]->position, game.level->planets[i]->radius);
}

void drawBatchedFrame()
{
    beginWorldFrame();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glColor3f(0.6f, 0.6f, 0.6f);
    drawArray(planetVertices, GL_TRIANGLES);
    drawArray(enemyVertices, GL_TRIANGLES);
    // Particles are blended additively over the world, as the game draws them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glColor4f(1.0f, 0.6f, 0.1f, 0.5f);
    drawArray(particleVertices, GL_QUADS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    platform::swapBuffers();
}
