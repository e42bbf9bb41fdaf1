// How a tower picks and changes its target in each aim mode: one table of small scenes, each played
// step by step with the same tower in every mode.
#include "combat/projectile.h"
#include "combat/tower.h"
#include "combat_fixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using AimTest = CombatTest;

// The tower stands at (20, 0, 0) with a base tower's reach of 9; the sun is at the origin, so the
// alien nearest the tower, the one nearest the sun and the strongest can all differ.
const Vector TowerAt(20, 0, 0);

struct Scene {
    Enemy* a = nullptr;  // 7 from the tower, 27 from the sun, the strongest (500)
    Enemy* b = nullptr;  // the nearest: 2 from the tower, 22 from the sun (100)
    Enemy* c = nullptr;  // 6 from the tower, 14 from the sun (200)
    Enemy* d = nullptr;  // comes later
};

// One step of a scene: what happens to the aliens before the tower's update, and the target each
// mode (in the table's order: hold, sun, strongest, range) has after it, 'a' to 'd'.
struct Beat {
    const char* what;
    std::function<void(Scene&)> happen;
    std::array<char, 4> expected;
};

Enemy* named(const Scene& s, char name)
{
    switch (name) {
    case 'a': return s.a;
    case 'b': return s.b;
    case 'c': return s.c;
    case 'd': return s.d;
    default: return nullptr;
    }
}

}  // namespace

TEST_F(AimTest, EachModePicksAndSwitchesAsItSays)
{
    const std::vector<Beat> beats = {
        {"three in range: the first pick", [](Scene&) {}, {'b', 'c', 'a', 'b'}},
        {"nothing changes: every mode keeps its target", [](Scene&) {}, {'b', 'c', 'a', 'b'}},
        {"the nearest leaves the range", [](Scene& s) { moveEnemy(s.b, Vector(40, 0, 0)); }, {'b', 'c', 'a', 'c'}},
        {"a strong one comes nearest the sun",
         [](Scene& s) { s.d = spawnEnemy(Vector(12.5f, 0, 0), 900.0f); }, {'b', 'd', 'd', 'c'}},
        {"another as strong, nearer the sun, does not win the strongest's place",
         [](Scene& s) { s.a->health = 900.0f; moveEnemy(s.a, Vector(11.2f, 1, 0)); }, {'b', 'a', 'd', 'c'}},
        {"all but one finished: whose target went picks the one left at once",
         [](Scene& s) { s.b->finished = true; s.c->finished = true; s.d->finished = true; }, {'a', 'a', 'a', 'a'}},
        {"it leaves the range with none to turn to: every mode keeps it", [](Scene& s) { moveEnemy(s.a, Vector(40, 5, 0)); },
         {'a', 'a', 'a', 'a'}},
    };

    for (const AimModeRow& mode : aimModeTable()) {
        SCOPED_TRACE(mode.key);
        const int column = static_cast<int>(&mode - aimModeTable().data());
        Tower tower("BaseTower", TowerAt, 1.0f, 0);
        tower.setPosition(TowerAt);
        tower.aim = mode.mode;
        Scene s;
        s.a = spawnEnemy(Vector(27, 0, 0), 500.0f);
        s.b = spawnEnemy(Vector(22, 0, 0), 100.0f);
        s.c = spawnEnemy(Vector(14, 0, 0), 200.0f);
        for (const Beat& beat : beats) {
            SCOPED_TRACE(beat.what);
            beat.happen(s);
            tower.update(Step);
            EXPECT_EQ(tower.target, named(s, beat.expected[static_cast<size_t>(column)]));
            // A shot in flight keeps the alien it was fired at, but never one that is finished:
            // the game deletes it at the end of the step.
            for (const auto& shot : tower.projectiles)
                EXPECT_TRUE(shot->target == nullptr || !shot->target->finished);
        }
        tower.projectiles.clear();
        deleteAllEnemies();
    }
}

TEST_F(AimTest, ModesCycleThroughTheTableAndKeysFindThem)
{
    AimMode mode = AimMode::Hold;
    std::vector<AimMode> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(mode);
        mode = nextAimMode(mode);
    }
    EXPECT_EQ(seen, (std::vector<AimMode>{AimMode::Hold, AimMode::NearestSun, AimMode::Strongest, AimMode::StayInRange,
                                          AimMode::Hold}));
    ASSERT_NE(findAimMode("strongest"), nullptr);
    EXPECT_EQ(findAimMode("strongest")->mode, AimMode::Strongest);
    EXPECT_EQ(findAimMode("Strongest"), nullptr);
    EXPECT_EQ(findAimMode(""), nullptr);
}

TEST_F(AimTest, EveryModeLandsItsShotsAsWellAsHold)
{
    // One base tower and eight aliens standing round it, a little apart in health, for ten seconds:
    // a mode that turns between them must not lose the shots already on their way.
    const int steps = static_cast<int>(10.0f / Step);
    float holdShare = 0.0f;
    for (const AimModeRow& mode : aimModeTable()) {
        SCOPED_TRACE(mode.key);
        Tower tower("BaseTower", TowerAt, 1.0f, 0);
        tower.setPosition(TowerAt);
        tower.aim = mode.mode;
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785f;
            spawnEnemy(TowerAt + Vector(6.0f * std::cos(angle), 6.0f * std::sin(angle), 0.0f),
                       300.0f + 10.0f * static_cast<float>(i));
        }
        for (int i = 0; i < steps; ++i) tower.update(Step);
        ASSERT_GT(tower.shots, 40);
        const float share = static_cast<float>(tower.hits) / static_cast<float>(tower.shots);
        if (mode.mode == AimMode::Hold) holdShare = share;
        EXPECT_GE(share, 0.9f * holdShare) << tower.hits << " hits of " << tower.shots << " shots";
        tower.projectiles.clear();
        deleteAllEnemies();
    }
}
