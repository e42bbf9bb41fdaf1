#include "combat/projectile.h"
#include "combat_fixture.h"
#include "models/md2_model.h"
#include "render/frustum.h"

#include <GL/glew.h>

#include <cmath>
#include <initializer_list>

namespace {

using ProjectileTest = CombatTest;

}  // namespace

// The hit box is tested strictly, on each axis, around the target's current position.
TEST_F(ProjectileTest, HitsOnlyWithinHalfAUnitOnEveryAxis)
{
    struct Case {
        Vector offset;  // of the target from the projectile when the step begins
        bool hit;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},          {{0.49f, -0.49f, 0.49f}, true}, {{0.5f, 0, 0}, false},
        {{0, -0.5f, 0}, false},     {{0, 0, 0.5f}, false},          {{0.3f, 0.3f, 0.51f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        Enemy* target = spawnEnemy(Vector(0, 0, 5));
        Projectile shot("StandardBullet", Vector(0, 0, 0), target, 15, 5);
        moveEnemy(target, c.offset);  // it moved after the shot left
        shot.update(Step);
        EXPECT_EQ(shot.isFinished, c.hit);
        EXPECT_EQ(target->health, c.hit ? 995.0f : 1000.0f);
        deleteAllEnemies();
    }
}

// The test uses where the previous step left the projectile: it flies through a target that it
// passes between two steps, and hits only a target it is already near when a step begins.
TEST_F(ProjectileTest, FliesStraightAndMissesATargetThatMovedAside)
{
    Enemy* target = spawnEnemy(Vector(10, 0, 0));
    Projectile shot("Arrow", Vector(0, 0, 0), target, 15, 35);
    EXPECT_FLOAT_EQ(shot.direction.x, 1.0f);
    EXPECT_EQ(shot.scale.z, -0.01f);
    EXPECT_EQ(shot.lifetime, 5.0f);

    moveEnemy(target, Vector(10, 0.6f, 0));  // sideways, just out of the flight line
    for (int i = 0; i < 100 && !shot.isFinished; ++i) shot.update(Step);
    EXPECT_FALSE(shot.isFinished) << "it does not steer";
    EXPECT_GT(shot.position.x, 10.0f);
    EXPECT_EQ(shot.position.y, 0.0f);
    EXPECT_EQ(shot.model->position.x, shot.position.x);
    EXPECT_EQ(target->health, 1000.0f);

    Projectile second("Arrow", Vector(0, 0, 0), target, 15, 35);
    for (int i = 0; i < 100 && !second.isFinished; ++i) second.update(Step);
    EXPECT_TRUE(second.isFinished);
    EXPECT_EQ(target->health, 965.0f);
    EXPECT_LT(second.position.x, 10.0f);
}

// A bomb costs its target 1.5 times its damage and everything within 2.5 on each axis half.
TEST_F(ProjectileTest, SplashHurtsTheTargetAndItsNeighbours)
{
    Enemy* target = spawnEnemy(Vector(0, 0, 1));
    struct Neighbour {
        Vector at;
        bool finished;
        float healthAfter;
    };
    const Neighbour neighbours[] = {
        {{2.5f, 0, 1}, false, 995},       // 2.5 on one axis: inside
        {{-2.4f, 2.4f, 3.3f}, false, 995},  // inside on all three
        {{0, 2.6f, 1}, false, 1000},      // just outside
        {{0, 0, -1.7f}, false, 1000},     // 2.6 below the impact
        {{1, 1, 1}, true, 1000},          // finished: not touched
    };
    std::vector<Enemy*> others;
    for (const Neighbour& n : neighbours) {
        others.push_back(spawnEnemy(n.at));
        others.back()->finished = n.finished;
    }

    SplashProjectile bomb("SplashBomb", Vector(0, 0, 0.9f), target, 20, 10);
    EXPECT_EQ(bomb.boundingRadius, 2.5f);
    EXPECT_EQ(bomb.splashDamage, 5.0f);
    bomb.update(Step);
    EXPECT_TRUE(bomb.isFinished);
    EXPECT_EQ(target->health, 985.0f);
    for (size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(others[i]->health, neighbours[i].healthAfter);
    }
}

TEST_F(ProjectileTest, FrostFreezesTheAreaAndDamagesOnlyTheTarget)
{
    Enemy* target = spawnEnemy(Vector(0, 0, 0.2f));
    Enemy* near = spawnEnemy(Vector(2, -2, 0));
    Enemy* far = spawnEnemy(Vector(3, 0, 0));
    const float speedBefore = near->speed;

    FrostSplashProjectile shot("FreezeBullet", Vector(0, 0, 0), target, 20, 5);
    shot.update(Step);
    EXPECT_TRUE(shot.isFinished);
    EXPECT_EQ(target->health, 995.0f) << "damage once, no splash damage";
    EXPECT_GT(target->freezeTime, 0.0f);
    EXPECT_GT(near->freezeTime, 0.0f);
    EXPECT_FLOAT_EQ(near->speed, speedBefore * 0.2f);
    EXPECT_EQ(near->health, 1000.0f);
    EXPECT_LT(far->freezeTime, 0.0f);
}

// A tower keeps every kind of shot as a Projectile and steps it through that type: the step is
// what each kind makes its own.
TEST_F(ProjectileTest, EachKindOwnsItsStepBehindTheProjectileType)
{
    struct Counted : Projectile {
        using Projectile::Projectile;
        void update(float dt) override
        {
            ++steps;
            Projectile::update(dt);
        }
        int steps = 0;
    };
    Enemy* target = spawnEnemy(Vector(0, 0, 0.2f));
    Enemy* near = spawnEnemy(Vector(2, -2, 0));
    Counted counted("StandardBullet", Vector(0, 0, 0), target, 20, 5);
    SplashProjectile bomb("SplashBomb", Vector(0, 0, 0), target, 20, 10);
    for (Projectile* shot : std::initializer_list<Projectile*>{&counted, &bomb}) shot->update(Step);
    EXPECT_EQ(counted.steps, 1);
    EXPECT_EQ(near->health, 995.0f) << "the bomb's splash came through the base type";
}

// A type name outside the table gives a dud that never hits and is removed at once.
TEST_F(ProjectileTest, UnknownTypeIsADud)
{
    Enemy* target = spawnEnemy(Vector(0, 0, 0));
    SplashProjectile dud("Rocket", Vector(0, 0, 0), target, 20, 10);
    EXPECT_EQ(dud.model, nullptr);
    EXPECT_TRUE(dud.isFinished);
    dud.update(Step);
    EXPECT_EQ(target->health, 1000.0f);
    dud.draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawing must leave the matrix stack and face culling as it found them, whatever the frustum
// says; a projectile outside the view still flies and hits.
TEST_F(ProjectileTest, DrawRestoresStateAndCullingDoesNotStopFlight)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    extractFrustum();

    Enemy* target = spawnEnemy(Vector(50, 0, 0));
    for (const char* type : {"StandardBullet", "Arrow", "SplashBomb", "FreezeBullet"}) {
        SCOPED_TRACE(type);
        Projectile shot(type, Vector(40, 0, 0), target, 15, 1);
        GLint before = 0, after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        shot.draw();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        for (int i = 0; i < 100 && !shot.isFinished; ++i) shot.update(Step);
        EXPECT_TRUE(shot.isFinished);
    }
    EXPECT_EQ(target->health, 996.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
