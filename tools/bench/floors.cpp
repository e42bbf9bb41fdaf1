/*
 * Draws a game's current scene with few draw calls, as a frame to time against an empty one.
 * prepareBatchedFloor walks the planets, the sun, the aliens and the particles once, does the
 * matrix work on the CPU and gathers eye-space vertices in batches held by file-level variables.
 * drawBatchedFrame then sends those same batches as often as it is called, so the preparation must
 * come first. The camera is baked into the vertices: if it moves, or the game goes on, the batches
 * show the old moment until they are prepared again. drawEmptyFrame uses none of them.
 */
#include "floors.h"

#include "effects/hit.h"
#include "effects/particle_system.h"
#include "core/game.h"
#include "core/game_state.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/frustum.h"
#include "render/shader.h"
#include "render/texture.h"
#include "render/world_projection.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/skybox.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int SphereSlices = 50;    // the game's planet tessellation
constexpr int SphereStacks = 20;
// Half the side of a particle's square per unit of its life, and how its alpha follows the life.
constexpr float ExplosionHalfSizePerLife = 0.35f;
constexpr float HitHalfSizePerLife = 0.33f;

// A column-major modelview matrix as OpenGL keeps it.
struct EyeTransform {
    GLfloat m[16];

    // The point counts as having w = 1, so the translation in m[12] to m[14] is added; direction
    // leaves it out, since a normal has no place.
    Vector point(float x, float y, float z) const
    {
        return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                m[2] * x + m[6] * y + m[10] * z + m[14]};
    }
    Vector direction(float x, float y, float z) const
    {
        return {m[0] * x + m[4] * y + m[8] * z, m[1] * x + m[5] * y + m[9] * z, m[2] * x + m[6] * y + m[10] * z};
    }
};

EyeTransform currentModelview()
{
    EyeTransform t;
    glGetFloatv(GL_MODELVIEW_MATRIX, t.m);
    return t;
}

// Eye-space vertices that share one texture.
struct VertexBatch {
    // Planets and aliens get theirs from batchFor; the sun's and the particles' batches have it
    // set by the code that fills them.
    unsigned int texture = 0;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texCoords;
    // Four floats per vertex where used. add does not fill them, so addSquares appends one colour
    // after each add to keep the arrays in step.
    std::vector<float> colours;  // particles only

    void add(const Vector& p, const Vector& n, float s, float t)
    {
        positions.insert(positions.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        texCoords.insert(texCoords.end(), {s, t});
    }
    int vertexCount() const { return static_cast<int>(positions.size() / 3); }

    void draw(GLenum primitive) const
    {
        if (positions.empty()) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        // Stride 0 means tightly packed. The pointers lead straight into the vectors, so these
        // must stay unchanged until glDrawArrays has read them, and no array buffer may be bound,
        // or GL would take the addresses for offsets into it.
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        if (!colours.empty()) glColorPointer(4, GL_FLOAT, 0, colours.data());
        glDrawArrays(primitive, 0, vertexCount());
    }
};

std::vector<VertexBatch> planetBatches;
std::vector<VertexBatch> enemyBatches;
VertexBatch sunCore;
VertexBatch sunShells;  // both glow shells, added with their front faces culled
bool floorHasSkyAndSun = false;
VertexBatch explosionSquares;  // added to the picture
VertexBatch hitSquares;        // blended over it

// Finds the texture's batch or starts one. The reference holds only until another batch is added
// to the same vector, which may move them all, so fetch it anew for each object.
VertexBatch& batchFor(std::vector<VertexBatch>& batches, unsigned int texture)
{
    for (VertexBatch& batch : batches)
        if (batch.texture == texture) return batch;
    batches.push_back({});
    batches.back().texture = texture;
    return batches.back();
}

// The game's world viewport and projection, then the clear it starts each frame with and its camera.
void beginWorldFrame()
{
    applyWorldProjection();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves the view in the modelview matrix, where prepareBatchedFloor reads it.
    camera.apply();
}

// Camera-facing squares: the square's centre goes to eye space and its corners stay square there.
void addSquares(const ParticleSystem& system, bool relativeToEmitter, float halfSizePerLife, bool alphaFromLifeSquared,
                const EyeTransform& view, VertexBatch& batch)
{
    // Hit particles are stored relative to their emitter, explosion particles in world
    // coordinates; the offset brings both to world space before the view is applied.
    const Vector offset = relativeToEmitter ? system.emitter() : Vector(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < system.slotCount(); ++i) {
        const Particle* p = system.particle(i);
        if (!p) continue;
        const Vector c = view.point(p->position.x + offset.x, p->position.y + offset.y, p->position.z + offset.z);
        // A particle shrinks as it fades: at life 0.5 an explosion square has a half side of 0.175
        // and alpha 0.25, a hit square 0.165 and alpha 0.5.
        const float h = p->life * halfSizePerLife;
        const float alpha = alphaFromLifeSquared ? p->life * p->life : p->life;
        const float corners[4][4] = {{-h, h, 0, 0}, {-h, -h, 0, 1}, {h, -h, 1, 1}, {h, h, 1, 0}};
        for (const auto& k : corners) {
            batch.add(Vector(c.x + k[0], c.y + k[1], c.z), Vector(0.0f, 0.0f, 1.0f), k[2], k[3]);
            batch.colours.insert(batch.colours.end(), {p->red, p->green, p->blue, alpha});
        }
    }
}

void addEnemy(const Enemy& enemy, const EyeTransform& view)
{
    const Md2ModelData& data = *enemy.model->data;
    // Tests against the planes extractFrustum took, so that call has to come before any object is
    // added.
    if (sphereInFrustum(enemy.position, enemy.model->boundingSphere().radius) == 0.0f) return;
    const FacingTurn turn = facingTurn(enemy.forward, enemy.direction);
    // The GL matrix stack does the multiplication here: vertices are scaled first, then turned,
    // then moved, then seen from the camera. This overwrites the modelview matrix, which the
    // caller pushes and pops around it.
    glLoadMatrixf(view.m);
    glTranslatef(enemy.position.x, enemy.position.y, enemy.position.z);
    glRotatef(turn.degrees, turn.axis.x, turn.axis.y, turn.axis.z);
    glScalef(enemy.scale.x, enemy.scale.y, enemy.scale.z);
    const EyeTransform model = currentModelview();
    VertexBatch& batch = batchFor(enemyBatches, data.skin.glName());
    // Positions and normals take three floats a vertex, texture coordinates two; the vertices are
    // already laid out triangle by triangle, without an index.
    for (size_t v = 0; v * 3 < data.trianglePositions.size(); ++v) {
        const float* p = &data.trianglePositions[v * 3];
        const float* n = &data.triangleNormals[v * 3];
        batch.add(model.point(p[0], p[1], p[2]), model.direction(n[0], n[1], n[2]), data.triangleTexCoords[v * 2],
                  data.triangleTexCoords[v * 2 + 1]);
    }
}

// A sphere as the quadric tessellates it: slices around z, stacks from pole to pole, texture
// coordinates running with both.
void addSphere(const Vector& centre, float r, const EyeTransform& view, VertexBatch& batch)
{
    if (sphereInFrustum(centre, r) == 0.0f) return;
    auto vertex = [&](int slice, int stack) {
        // Slice 50 falls on the same place as slice 0 but has s = 1 instead of 0, so the last
        // strip doesn't run the whole texture backwards.
        const float theta = 6.2831853f * static_cast<float>(slice) / SphereSlices;
        const float phi = 3.1415927f * static_cast<float>(stack) / SphereStacks;
        const Vector n(std::sin(phi) * std::sin(theta), std::sin(phi) * std::cos(theta), std::cos(phi));
        batch.add(view.point(centre.x + r * n.x, centre.y + r * n.y, centre.z + r * n.z),
                  view.direction(n.x, n.y, n.z), static_cast<float>(slice) / SphereSlices,
                  1.0f - static_cast<float>(stack) / SphereStacks);
    };
    // Two triangles per cell make 50 * 20 * 2 = 2000 a sphere, the flat ones at the poles
    // included. Seen from outside they run counterclockwise, GL's default front face; the culling
    // of the sun's shells depends on that order.
    for (int i = 0; i < SphereSlices; ++i) {
        for (int j = 0; j < SphereStacks; ++j) {
            vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1);
            vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1);
        }
    }
}

void addSun(const Sun& sun, const EyeTransform& view)
{
    const Vector origin(0.0f, 0.0f, 0.0f);
    sunCore.texture = sun.core.texture.glName();
    // Both shells share one batch and so are drawn with the inner shell's texture.
    sunShells.texture = sun.innerShell.texture.glName();
    addSphere(origin, sun.core.radius, view, sunCore);
    addSphere(origin, sun.innerShell.radius, view, sunShells);
    addSphere(origin, sun.outerShell.radius, view, sunShells);
}

// The game draws only the planets its level header counts.
int activePlanetCount(const Game& game)
{
    if (!game.level) return 0;
    // The clamp keeps the index within the planets loaded: a header count of 9 with 5 planets
    // gives 5, a negative one 0.
    return std::clamp(game.level->header.planetCount, 0, static_cast<int>(game.level->planets.size()));
}

int triangleCount(const std::vector<VertexBatch>& batches)
{
    int vertices = 0;
    for (const VertexBatch& batch : batches) vertices += batch.vertexCount();
    return vertices / 3;
}

}  // namespace

void drawEmptyFrame()
{
    beginWorldFrame();
    platform::swapBuffers();
}

PrimitiveCounts prepareBatchedFloor(const Game& game, bool withSkyAndSun)
{
    // Everything is emptied first, or a second call would stack its vertices on the last one's.
    planetBatches.clear();
    enemyBatches.clear();
    sunCore = {};
    sunShells = {};
    // Without a skybox the flag stays false, which guards the pointer in drawBatchedFrame; the sun
    // is still added, as its batches are simply empty when not wanted.
    floorHasSkyAndSun = withSkyAndSun && skybox;
    explosionSquares = {};
    hitSquares = {};

    beginWorldFrame();
    extractFrustum();
    const EyeTransform view = currentModelview();
    glPushMatrix();
    for (int i = 0; i < activePlanetCount(game); ++i) {
        const Planet& planet = *game.level->planets[i];
        addSphere(planet.position, planet.radius, view, batchFor(planetBatches, planet.sphere.texture.glName()));
    }
    if (withSkyAndSun) addSun(game.sun, view);
    for (const Enemy* enemy : EnemyManager::instance().enemies())
        if (!enemy->finished && enemy->model && enemy->model->data) addEnemy(*enemy, view);
    glPopMatrix();
    for (const auto& slot : game.explosions)
        if (slot.effect) addSquares(*slot.effect, false, ExplosionHalfSizePerLife, true, view, explosionSquares);
    for (const auto& slot : hits())
        if (slot.effect) addSquares(*slot.effect, true, HitHalfSizePerLife, false, view, hitSquares);
    explosionSquares.texture = hitSquares.texture = loadTexture(ParticleTexturePath);

    PrimitiveCounts counts;
    counts.particleQuads = (explosionSquares.vertexCount() + hitSquares.vertexCount()) / 4;
    counts.enemyTriangles = triangleCount(enemyBatches);
    counts.planetTriangles = triangleCount(planetBatches);
    // Counts what is submitted, before culling: with the core and both shells in view, 6000
    // triangles.
    counts.sunTriangles = (sunCore.vertexCount() + sunShells.vertexCount()) / 3;
    return counts;
}

void drawBatchedFrame()
{
    beginWorldFrame();
    if (floorHasSkyAndSun) skybox->draw(0.0f);  // already one textured square per face
    glLoadIdentity();  // the batches are in eye space already; the light stays where the camera put it
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // The sun lit by the fixed pipeline as the game draws it, its shells' far insides added on top.
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    sunCore.draw(GL_TRIANGLES);
    if (!sunShells.positions.empty()) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glBlendFunc(GL_ONE, GL_ONE);
        sunShells.draw(GL_TRIANGLES);
        glCullFace(GL_BACK);
        glDisable(GL_CULL_FACE);
    }

    // Only planets and aliens go through this shader; the sun before it and the particles after it
    // use the fixed pipeline.
    useProgram("phong");
    for (const VertexBatch& batch : planetBatches) batch.draw(GL_TRIANGLES);
    for (const VertexBatch& batch : enemyBatches) batch.draw(GL_TRIANGLES);
    useProgram(nullptr);

    // Particles over the opaque world, without writing depth, in their own colours.
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glEnableClientState(GL_COLOR_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Explosions add up the same in whatever order they come; the hits are then blended over them
    // in slot order, unsorted.
    explosionSquares.draw(GL_QUADS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hitSquares.draw(GL_QUADS);
    glDisableClientState(GL_COLOR_ARRAY);
    // Must be on again before the next frame, because glClear leaves the depth buffer alone while
    // depth writes are masked.
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);

    glBindTexture(GL_TEXTURE_2D, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    platform::swapBuffers();
}
