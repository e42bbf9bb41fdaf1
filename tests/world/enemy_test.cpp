/*
 * Steps enemies through spawning, flight, hits, freezing and the release of a brood, and checks
 * facingTurn() and the enemy list separately. Time moves only through update() calls of a fixed
 * length, so durations are counted in steps. Enemies built on the stack are never added to the
 * list by these tests; the dragon is allocated on the heap and listed, and its brood joins it
 * there. The list, the hits, the random generator and broodCountdown outlive a single test, so
 * they are cleared or set where a test depends on them.
 */
#include "effects/hit.h"
#include "models/md2_model.h"
#include "support/gl_window.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Seconds per update, so fifty updates make one simulated second; the time tolerances below are
// multiples of it.
constexpr float Step = 0.02f;

// A GL context, for the one test that draws an enemy; the list is process-wide, so every test
// leaves it empty.
class Enemies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        // A fixed seed makes the random spawn directions repeat from run to run.
        std::srand(11);
    }
    void TearDown() override
    {
        // A copy, because remove() changes the list while the loop runs. Whatever is still listed
        // gets deleted, so a test may only leave enemies made with new on it.
        const std::vector<Enemy*> left = EnemyManager::instance().enemies();
        for (Enemy* enemy : left) {
            EnemyManager::instance().remove(enemy);
            delete enemy;
        }
        hits().clear();
    }

    // Steps an enemy until it finishes; returns the simulated seconds, or -1 after maxSeconds.
    static float flyUntilFinished(Enemy& enemy, float maxSeconds)
    {
        float t = 0.0f;
        while (!enemy.finished) {
            // The limit is tested before the step, so an enemy that finishes in the last step
            // still returns its time. The -1 fails a caller's lower bound.
            if (t > maxSeconds) return -1.0f;
            enemy.update(Step);
            t += Step;
        }
        return t;
    }

    GlWindow window;
};

TEST_F(Enemies, SpawnTurnsToARandomDirectionAtTheSameDistanceExceptForTheBrood)
{
    struct Case {
        const char* key;
        bool turned;
    };
    // The four keys that are not turned are the ones the big dragon releases, which have to appear
    // where it puts them.
    const Case cases[] = {{"1", true}, {"2", true}, {"3", true}, {"5", true}, {"10", true}, {"22", true},
                          {"6", false}, {"7", false}, {"8", false}, {"9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Vector spawn(0.0f, 0.0f, 10.0f);
        Enemy enemy(c.key, spawn);
        EXPECT_NEAR(enemy.position.length(), 10.0f, 1e-4f);
        EXPECT_EQ(enemy.position.x, enemy.spawnPosition.x);
        EXPECT_EQ(enemy.position.z, enemy.spawnPosition.z);
        // The caller's vector carries the turned position back (a spawn point drifts with it).
        EXPECT_EQ(spawn.x, enemy.position.x);
        EXPECT_EQ(spawn.y, enemy.position.y);
        EXPECT_EQ(spawn.z, enemy.position.z);
        if (!c.turned) {
            EXPECT_EQ(enemy.position.x, 0.0f);
            EXPECT_EQ(enemy.position.y, 0.0f);
            EXPECT_EQ(enemy.position.z, 10.0f);
        }
        EXPECT_EQ(enemy.typeKey, c.key);
        // -1 marks an enemy that is not frozen.
        EXPECT_EQ(enemy.freezeTime, -1.0f);
        EXPECT_FALSE(enemy.finished);
        ASSERT_NE(enemy.model, nullptr);
    }
}

TEST_F(Enemies, ASpawnPointOnTheZAxisOrAtTheSunStaysFinite)
{
    // Key "7" keeps its spawn position, so these exact points reach update(); a random turn would
    // move the first one off the axis. At the origin the distance is 0, and normalising it would
    // divide by zero.
    for (Vector spawn : {Vector(0.0f, 0.0f, -4.0f), Vector(0.0f, 0.0f, 0.0f)}) {
        Enemy enemy("7", spawn);
        enemy.update(Step);
        EXPECT_TRUE(std::isfinite(enemy.position.x) && std::isfinite(enemy.position.y) && std::isfinite(enemy.position.z));
    }
}

TEST_F(Enemies, FastCacoArrivesWithinTheBoxTimesAndIsNotCountedAsKilled)
{
    // Along an axis it must cover 9.5 units, along a diagonal 10 - 0.5 * sqrt(3).
    for (int seed = 1; seed <= 8; ++seed) {
        // Each seed gives another approach direction, and the flight time depends on it.
        std::srand(seed);
        Vector spawn(0.0f, 0.0f, 10.0f);
        Enemy enemy("1", spawn);
        const float t = flyUntilFinished(enemy, 20.0f);
        // Arrival is a box reaching 0.5 from the sun along each axis, and the speed is 0.9.
        // Through a corner the path is about 9.13 units or 10.15 s, and straight along an axis it
        // is 9.5 units or 10.56 s. Whole steps explain the slack.
        EXPECT_GE(t, (10.0f - 0.5f * std::sqrt(3.0f)) / 0.9f - Step);
        EXPECT_LE(t, (10.0f - 0.5f) / 0.9f + 2 * Step);
        EXPECT_FALSE(enemy.killed);
    }
}

TEST_F(Enemies, DeathIsNoticedByTheNextUpdateButArrivalWins)
{
    Vector far(0.0f, 0.0f, 10.0f);
    Enemy victim("1", far);
    // This blow takes the health to exactly 0, yet finished stays false until update() looks at
    // it.
    victim.takeHit(8.0f, Vector(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(victim.health, 0.0f);
    EXPECT_FALSE(victim.finished);
    EXPECT_NE(hits()[0].effect, nullptr) << "a blow shows a hit effect";
    victim.update(Step);
    EXPECT_TRUE(victim.finished);
    EXPECT_TRUE(victim.killed);

    // 0.4 lies inside the arrival box, so this enemy is dead and has arrived in the same update;
    // it must not count as killed.
    Vector near(0.0f, 0.0f, 0.4f);
    Enemy lucky("6", near);  // the young dragon keeps its spawn position
    lucky.takeHit(100.0f, Vector());
    lucky.update(Step);
    EXPECT_TRUE(lucky.finished);
    EXPECT_FALSE(lucky.killed);
}

TEST_F(Enemies, FreezeSlowsAndTintsForFourSecondsOnce)
{
    // Far enough out that the enemy cannot arrive while it is frozen: four seconds even at full
    // speed cover only 3.6 units.
    Vector spawn(0.0f, 0.0f, 50.0f);
    Enemy enemy("1", spawn);
    enemy.freeze();
    // A fifth of the normal 0.9.
    EXPECT_FLOAT_EQ(enemy.speed, 0.18f);
    EXPECT_FLOAT_EQ(enemy.model->ambient[0], 0.12f);
    EXPECT_FLOAT_EQ(enemy.model->ambient[2], 1.0f);

    float t = 0.0f;
    for (; t < 2.0f; t += Step) enemy.update(Step);
    enemy.freeze();  // already frozen: changes nothing
    EXPECT_FLOAT_EQ(enemy.speed, 0.18f);
    // About two seconds are left here; a freeze that started afresh would put the time back to
    // four.
    EXPECT_LT(enemy.freezeTime, 2.1f);

    int steps = 0;
    // The step cap keeps the test from hanging if the time never runs down.
    while (enemy.freezeTime > 0.0f && steps < 1000) {
        enemy.update(Step);
        ++steps;
    }
    EXPECT_NEAR(t + steps * Step, 4.0f, 2 * Step);
    EXPECT_EQ(enemy.freezeTime, -1.0f);
    EXPECT_NEAR(enemy.speed, 0.9f, 1e-5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(enemy.model->ambient[i], enemy.ambient[i]);
}

TEST_F(Enemies, AnAlienOfItsOwnColourIsTintedFromItAndThawsBackToIt)
{
    Vector spawn(0.0f, 0.0f, 50.0f);
    Enemy dolphin("10", spawn);
    float own[4];
    // Copied before the freeze, which overwrites the model's colour.
    std::copy(dolphin.model->ambient, dolphin.model->ambient + 4, own);
    // If the two colours were equal, the checks below could not tell a thaw to the model's own
    // colour from one to enemy.ambient.
    ASSERT_NE(own[1], dolphin.ambient[1]) << "the dolphin no longer has a colour of its own";
    dolphin.freeze();
    EXPECT_FLOAT_EQ(dolphin.model->ambient[0], 0.3f * own[0]);
    EXPECT_FLOAT_EQ(dolphin.model->ambient[1], 0.3f * own[1]);
    EXPECT_FLOAT_EQ(dolphin.model->ambient[2], 1.0f);
    // 201 steps are 4.02 s, one step more than the freeze lasts.
    for (int i = 0; i < 201; ++i) dolphin.update(Step);
    ASSERT_EQ(dolphin.freezeTime, -1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dolphin.model->ambient[i], own[i]) << "channel " << i;

    // Frozen again after the thaw, it thaws to its own colour again.
    dolphin.freeze();
    for (int i = 0; i < 201; ++i) dolphin.update(Step);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dolphin.model->ambient[i], own[i]) << "channel " << i;
}

TEST_F(Enemies, BigDragonReleasesItsBroodAfter61StepsThenEvery121)
{
    // The countdown is shared state, so it is set here to make the first release fall on a known
    // step.
    broodCountdown = 60;
    Vector spawn(0.0f, 0.0f, 60.0f);
    auto* dragon = new Enemy("5", spawn);
    EnemyManager::instance().add(dragon);
    std::vector<int> broodSteps;
    for (int step = 1; step <= 400; ++step) {
        const size_t before = EnemyManager::instance().enemies().size();
        dragon->update(Step);
        // Only the dragon is updated, so a change in the list's size marks a step on which it
        // released a brood.
        if (EnemyManager::instance().enemies().size() != before) broodSteps.push_back(step);
    }
    // 61 + 121 = 182 and 182 + 121 = 303; the next would be 424, past the 400 steps run.
    EXPECT_EQ(broodSteps, (std::vector<int>{61, 182, 303}));

    const std::vector<Enemy*>& all = EnemyManager::instance().enemies();
    // The dragon and three broods of four.
    ASSERT_EQ(all.size(), 13u);
    const char* keys[] = {"6", "7", "8", "9"};
    // The first brood follows the dragon in the list in key order, and stands at its spawn
    // position because none of the young has been updated.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[1 + i]->typeKey, keys[i]);
        EXPECT_EQ(all[1 + i]->position.x, dragon->spawnPosition.x);
        EXPECT_EQ(all[1 + i]->position.z, dragon->spawnPosition.z);
    }
}

TEST_F(Enemies, SpiralSlidesAtMostOneSevenHundredFiftiethOfARadianPerStep)
{
    for (const char* key : {"3", "6", "7", "8", "9"}) {
        SCOPED_TRACE(key);
        Vector spawn(3.0f, 4.0f, 6.0f);
        Enemy serpent(key, spawn);
        serpent.update(Step);
        for (int i = 0; i < 50; ++i) {
            const float radius = serpent.position.length();
            const Vector before = serpent.position;
            serpent.update(Step);
            // The sideways slide is a small arc; the inward move is the speed.
            const float cosine = before.dot(serpent.position) / (before.length() * serpent.position.length());
            // Rounding can lift the cosine just above 1, where acos would return NaN.
            const float turn = std::acos(std::fmin(1.0f, cosine));
            // The bound is half as large again as the slide itself, since acos of a float so close
            // to 1 is coarse.
            EXPECT_LE(turn, 1.5f / 750.0f);
            EXPECT_NEAR(radius - serpent.position.length(), serpent.speed * Step, 1e-3f);
        }
    }
}

TEST_F(Enemies, UnknownKeyBuildsAnInertEnemyThatIsAlreadyFinished)
{
    Vector spawn(1.0f, 2.0f, 3.0f);
    Enemy stranger("99", spawn);
    EXPECT_FALSE(isEnemyType("99"));
    // The trailing blank shows that a key must match exactly.
    EXPECT_FALSE(isEnemyType("1 "));
    EXPECT_TRUE(isEnemyType("22"));
    EXPECT_EQ(stranger.model, nullptr);
    EXPECT_TRUE(stranger.finished);
    EXPECT_FALSE(stranger.killed);
    EXPECT_EQ(stranger.reward, 0);
    EXPECT_EQ(stranger.sunDamage, 0.0f);
    EXPECT_EQ(spawn.x, 1.0f);
    // With no model to work on, these calls pass simply by returning.
    stranger.update(Step);
    stranger.freeze();
    stranger.draw(Step);
}

TEST_F(Enemies, TurnTowardsTheSunIsFiniteForEveryDirection)
{
    struct Case {
        Vector forward, direction;
    };
    // Equal and opposite directions give a zero cross product, so the axis cannot come from it;
    // the last case has no direction at all.
    const Case cases[] = {
        {Vector(0, 0, 1), Vector(0, 0, 1)},   {Vector(0, 0, 1), Vector(0, 0, -1)}, {Vector(1, 0, 0), Vector(-1, 0, 0)},
        {Vector(0, 0, 1), Vector(0.6f, 0, -0.8f)}, {Vector(1, 0, 0), Vector(0, 1, 0)}, {Vector(0, 0, 1), Vector(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const FacingTurn turn = facingTurn(c.forward, c.direction);
        ASSERT_TRUE(std::isfinite(turn.degrees));
        ASSERT_NEAR(turn.axis.length(), 1.0f, 1e-5f);
        // Without a direction there is nothing to compare the turned vector with, so only the
        // finite angle and the unit axis are checked.
        if (c.direction.length() == 0.0f) continue;
        // Rotating forward by the turn (Rodrigues) must give the flight direction.
        const float a = turn.degrees * 3.14159265f / 180.0f;
        Vector k = turn.axis, v = c.forward, kxv;
        kxv.cross(k, v);
        const float kv = k.dot(v);
        // For example, 90 degrees about z turns (1, 0, 0) into k x v = (0, 1, 0), with kv = 0
        // adding nothing.
        const Vector r(v.x * std::cos(a) + kxv.x * std::sin(a) + k.x * kv * (1 - std::cos(a)),
                       v.y * std::cos(a) + kxv.y * std::sin(a) + k.y * kv * (1 - std::cos(a)),
                       v.z * std::cos(a) + kxv.z * std::sin(a) + k.z * kv * (1 - std::cos(a)));
        EXPECT_NEAR(r.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(r.y, c.direction.y, 1e-4f);
        EXPECT_NEAR(r.z, c.direction.z, 1e-4f);
    }
}

TEST(EnemyManagerList, RemovingKeepsTheOrderAndAMissingEnemyIsOnlyReported)
{
    EnemyManager& list = EnemyManager::instance();
    // The checks compare the whole list, so it has to start empty.
    ASSERT_TRUE(list.isEmpty());
    // Only the pointers matter to the list, so stand-in addresses do.
    Enemy* const a = reinterpret_cast<Enemy*>(0x10);
    Enemy* const b = reinterpret_cast<Enemy*>(0x20);
    Enemy* const c = reinterpret_cast<Enemy*>(0x30);
    list.add(a);
    list.add(b);
    list.add(c);
    list.remove(b);
    EXPECT_EQ(list.enemies(), (std::vector<Enemy*>{a, c}));

    testing::internal::CaptureStderr();
    list.remove(b);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[assert] [enemymanager] trying to remove non-existent enemy\n");
    EXPECT_EQ(list.enemies(), (std::vector<Enemy*>{a, c}));
    // The made-up addresses must come off again: the fixture's TearDown deletes whatever it finds
    // listed.
    list.remove(a);
    list.remove(c);
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
