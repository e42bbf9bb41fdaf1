#include "combat/projectile.h"
#include "combat/tower.h"
#include "combat_fixture.h"
#include "models/md2_model.h"
#include "models/model_manager.h"

#include <GL/glew.h>

#include <cmath>
#include <memory>

namespace {

using TowerTest = CombatTest;

std::unique_ptr<Tower> buildTower(const char* typeName, const Vector& at = Vector(0, 0, 0))
{
    auto tower = std::make_unique<Tower>(typeName, at, 1.0f, 0);
    tower->setPosition(at);
    return tower;
}

}  // namespace

TEST_F(TowerTest, PricesByTypeName)
{
    struct Case {
        const char* name;
        int price;
    };
    for (const Case& c : {Case{"BaseTower", 50}, Case{"MageTower", 120}, Case{"FrostTower", 95},
                          Case{"SplashTower", 180}, Case{"LaserTower", 100}, Case{"splashtower", 0},
                          Case{"", 0}, Case{"SplashTower ", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(towerCost(c.name), c.price);
    }
}

// Each type gets its model, weapon and a size that follows the planet it stands on.
TEST_F(TowerTest, TypeNameChoosesModelWeaponAndSize)
{
    struct Case {
        const char* name;
        const char* model;
        AttackKind kind;
        const char* fires;
        float scale, height, reload, speed, damage, range;
    };
    const Case cases[] = {
        {"BaseTower", "tower_generator", AttackKind::Projectile, "StandardBullet", 0.004f, 0.5f, 0.2f, 15, 5, 9},
        {"MageTower", "tower_mage", AttackKind::Projectile, "Arrow", 0.004f, 1.0f, 0.6f, 15, 35, 15},
        {"FrostTower", "frost", AttackKind::FrostSplash, "FreezeBullet", 0.004f, 1.2f, 3.5f, 20, 5, 10},
        {"SplashTower", "corruptedmoonwell", AttackKind::Splash, "SplashBomb", 0.0045f, 1.0f, 0.6f, 20, 10, 15},
        {"LaserTower", "obelisk", AttackKind::Laser, "LaserRay", 0.0045f, 1.2f, 3.0f, 0, 0.2f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tower tower(c.name, Vector(1, 2, 3), 2.0f, 4);
        ASSERT_NE(tower.model, nullptr);
        const auto withName = ModelManager::instance().findModels(c.model);
        ASSERT_EQ(withName.size(), 1u);
        EXPECT_EQ(withName[0], tower.model);
        EXPECT_EQ(tower.model->position.y, 2.0f);
        EXPECT_EQ(tower.attackKind, c.kind);
        EXPECT_EQ(tower.projectileTypeName, c.fires);
        EXPECT_FLOAT_EQ(tower.scale.x, 2 * c.scale);
        EXPECT_FLOAT_EQ(tower.scale.z, 2 * c.scale);
        EXPECT_FLOAT_EQ(tower.heightOffset, 2 * c.height);
        EXPECT_FLOAT_EQ(tower.reloadTime, c.reload);
        EXPECT_FLOAT_EQ(tower.projectileSpeed, c.speed);
        EXPECT_FLOAT_EQ(tower.damage, c.damage);
        EXPECT_FLOAT_EQ(tower.range, c.range);
        EXPECT_EQ(tower.slotIndex, 4);
        EXPECT_EQ(tower.cooldown, 0.0f);
        EXPECT_EQ(tower.target, nullptr);
    }
    EXPECT_TRUE(ModelManager::instance().findModels("obelisk").empty()) << "the tower released its model";
}

// A level file may offer a tower type we do not know; building it must not fire, crash or leak.
TEST_F(TowerTest, UnknownTypeBuildsAnInertTower)
{
    Enemy* enemy = spawnEnemy(Vector(0, 0, 0));
    testing::internal::CaptureStderr();
    auto tower = buildTower("RocketTower");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[tower] unknown tower type \"RocketTower\": built without a weapon\n");
    EXPECT_FALSE(tower->isArmed());
    EXPECT_EQ(tower->model, nullptr);
    EXPECT_EQ(tower->attackKind, AttackKind::None);
    EXPECT_EQ(tower->scale.x, 0.0f);
    EXPECT_EQ(tower->typeName, "RocketTower");
    for (int i = 0; i < 100; ++i) tower->update(Step);
    EXPECT_EQ(tower->target, nullptr) << "not even an enemy standing on it is targeted";
    EXPECT_EQ(enemy->health, 1000.0f);

    glMatrixMode(GL_MODELVIEW);
    GLint before = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    glPushMatrix();
    tower->draw(Step);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, before) << "it still pops its planet's matrix";
}

// The nearest living enemy within range wins, range inclusive; on equal distance the later one.
TEST_F(TowerTest, SelectsTheNearestLivingEnemyInRange)
{
    struct Case {
        const char* what;
        std::vector<Vector> enemies;  // in list order; BaseTower range 9 from the origin
        std::vector<bool> finished;
        int expected;  // index into enemies, -1 for none
    };
    const Case cases[] = {
        {"none in range", {{9.01f, 0, 0}, {0, -10, 0}}, {false, false}, -1},
        {"exactly at range", {{0, 0, 9}}, {false}, 0},
        {"nearest wins", {{5, 0, 0}, {0, 3, 0}, {0, 0, 4}}, {false, false, false}, 1},
        {"tie goes to the later", {{0, 4, 0}, {4, 0, 0}, {0, 0, -4}, {6, 0, 0}}, {false, false, false, false}, 2},
        {"finished are skipped", {{1, 0, 0}, {0, 8, 0}}, {true, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Enemy*> enemies;
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            enemies.push_back(spawnEnemy(c.enemies[i]));
            enemies.back()->finished = c.finished[i];
        }
        auto tower = buildTower("BaseTower");
        tower->update(Step);
        EXPECT_EQ(tower->target, c.expected < 0 ? nullptr : enemies[c.expected]);
        EXPECT_TRUE(tower->projectiles.empty()) << "the step that finds a target does not fire";
        deleteAllEnemies();
    }
}

TEST_F(TowerTest, FiresFromTheStepAfterFindingATargetOnItsReloadTime)
{
    Enemy* enemy = spawnEnemy(Vector(0, 0, 20));
    auto tower = buildTower("BaseTower");
    for (int i = 0; i < 5; ++i) tower->update(Step);
    EXPECT_EQ(tower->target, nullptr) << "keeps searching while nothing is in range";

    moveEnemy(enemy, Vector(0, 0, 8.9f));
    tower->update(Step);
    ASSERT_EQ(tower->target, enemy);
    EXPECT_EQ(tower->projectiles.size(), 0u);
    tower->update(Step);
    ASSERT_EQ(tower->projectiles.size(), 1u) << "fires in the next step";
    EXPECT_FLOAT_EQ(tower->cooldown, 0.2f);
    // Fired in the same step it was updated: one step of 15 units per second towards +z.
    EXPECT_NEAR(tower->projectiles[0]->position.z, 15 * Step, 1e-5f);

    // The next shot leaves once the 0.2 s reload has run down (float steps may need one more).
    int steps = 0;
    while (tower->projectiles.size() < 2 && steps < 100) {
        tower->update(Step);
        ++steps;
    }
    EXPECT_NEAR(steps * Step, 0.2f, Step + 1e-6f);
}

// The cooldown keeps falling while the target is out of range, so the tower fires the moment it
// comes back; and it does not swap its target for a nearer one in the meantime.
TEST_F(TowerTest, KeepsItsTargetAndIsReadyWhenItComesBackIntoRange)
{
    Enemy* first = spawnEnemy(Vector(0, 5, 0));
    auto tower = buildTower("MageTower");
    tower->update(Step);  // finds it
    tower->update(Step);  // fires, cooldown 0.6
    ASSERT_EQ(tower->projectiles.size(), 1u);

    moveEnemy(first, Vector(0, 30, 0));
    Enemy* nearer = spawnEnemy(Vector(1, 0, 0));
    for (int i = 0; i < 100; ++i) tower->update(Step);
    EXPECT_EQ(tower->target, first);
    EXPECT_LT(tower->cooldown, -1.0f);
    EXPECT_EQ(nearer->health, 1000.0f);

    const size_t before = tower->projectiles.size();
    moveEnemy(first, Vector(0, 15, 0));
    tower->update(Step);
    EXPECT_EQ(tower->projectiles.size(), before + 1) << "fires in the first step back in range";
    EXPECT_FLOAT_EQ(tower->cooldown, 0.6f);
}

// Shots at a target that dies fly on without it and vanish after their lifetime, hurting nobody.
TEST_F(TowerTest, ShotsAtAFinishedTargetExpireWithoutEffect)
{
    struct Case {
        const char* tower;
        float lifetime;
    };
    for (const Case& c : {Case{"BaseTower", 4.0f}, Case{"MageTower", 5.0f}}) {
        SCOPED_TRACE(c.tower);
        Enemy* target = spawnEnemy(Vector(0, 0, 8));
        auto tower = buildTower(c.tower);
        tower->update(Step);
        tower->update(Step);
        ASSERT_EQ(tower->projectiles.size(), 1u);
        const Projectile* shot = tower->projectiles[0].get();

        target->finished = true;
        tower->update(Step);  // sees it finished: drops it and its shots' target
        EXPECT_EQ(tower->target, nullptr);
        ASSERT_EQ(tower->projectiles.size(), 1u);
        EXPECT_EQ(shot->target, nullptr);
        removeEnemy(target);  // what the game does in the same step

        // Something now stands in the shot's path, beyond the tower's range; it must not be hit.
        Enemy* bystander = spawnEnemy(Vector(0, 0, 20));
        float flown = 2 * Step;
        while (!tower->projectiles.empty() && flown < 10) {
            tower->update(Step);
            flown += Step;
        }
        EXPECT_NEAR(flown, c.lifetime, 2 * Step);
        EXPECT_EQ(bystander->health, 1000.0f);
        deleteAllEnemies();
    }
}

TEST_F(TowerTest, LaserTowerHandsItsShotsToTheLaser)
{
    Enemy* enemy = spawnEnemy(Vector(0, 0, 10));
    auto tower = buildTower("LaserTower");
    tower->update(Step);
    tower->update(Step);
    EXPECT_TRUE(tower->projectiles.empty());
    ASSERT_EQ(Laser::instance().rays().size(), 1u);
    const Ray& ray = Laser::instance().rays()[0];
    EXPECT_EQ(ray.tower, tower.get());
    EXPECT_EQ(ray.enemy, enemy);
    EXPECT_FLOAT_EQ(ray.damage, 0.2f);
    EXPECT_FLOAT_EQ(ray.timeLeft, 2.5f);

    // The next ray follows three seconds later; the first burns out after 2.5 s, leaving half a
    // second without one.
    Laser::instance().update(Step);
    int steps = 0;  // since the first shot
    int stepsWithoutRay = 0;
    while (steps < 200) {
        tower->update(Step);
        ++steps;
        if (!Laser::instance().rays().empty() && Laser::instance().rays().back().timeLeft == 2.5f) break;
        Laser::instance().update(Step);
        if (Laser::instance().rays().empty()) ++stepsWithoutRay;
    }
    EXPECT_NEAR(steps * Step, 3.0f, Step + 1e-5f);
    EXPECT_NEAR(stepsWithoutRay * Step, 0.5f, 2 * Step);
}

// Demolition deletes the projectiles in flight with their models.
TEST_F(TowerTest, DestructorReleasesModelsOfTowerAndShots)
{
    spawnEnemy(Vector(0, 0, 14));
    auto tower = buildTower("SplashTower");
    for (int i = 0; i < 34; ++i) tower->update(Step);  // two bombs in flight
    ASSERT_GE(tower->projectiles.size(), 1u);
    EXPECT_EQ(ModelManager::instance().findModels("missile").size(), tower->projectiles.size());
    tower.reset();
    EXPECT_TRUE(ModelManager::instance().findModels("missile").empty());
    EXPECT_TRUE(ModelManager::instance().findModels("corruptedmoonwell").empty());
}

// Every type's three levels: what an upgrade costs and what the tower does after it.
TEST_F(TowerTest, LevelsGiveTheirFiguresAndCostMoreEachStep)
{
    struct Figures {
        int price;
        float damage, reload, range;
    };
    struct Case {
        const char* name;
        Figures levels[3];
    };
    const Case cases[] = {
        {"BaseTower", {{50, 5, 0.2f, 9}, {75, 9, 0.17f, 10}, {125, 16, 0.14f, 11}}},
        {"MageTower", {{120, 35, 0.6f, 15}, {180, 63, 0.51f, 16.5f}, {305, 112, 0.42f, 18}}},
        {"FrostTower", {{95, 5, 3.5f, 10}, {145, 9, 3.0f, 11}, {245, 16, 2.45f, 12}}},
        {"SplashTower", {{180, 10, 0.6f, 15}, {270, 18, 0.51f, 16.5f}, {460, 32, 0.42f, 18}}},
        {"LaserTower", {{100, 0.2f, 3.0f, 10}, {150, 0.36f, 2.55f, 11}, {255, 0.64f, 2.1f, 12}}},
    };
    ASSERT_EQ(towerTypeTable().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tower tower(c.name, Vector(0, 0, 0), 1.0f, 0);
        for (int level = 1; level <= TowerType::MaxLevel; ++level) {
            SCOPED_TRACE(level);
            const Figures& want = c.levels[level - 1];
            if (level > 1) {
                ASSERT_NE(tower.nextLevel(), nullptr);
                EXPECT_EQ(tower.nextLevel()->price, want.price);
                ASSERT_TRUE(tower.upgrade());
                EXPECT_EQ(tower.upgradePaid, want.price);
                // The genre's rule: an upgrade is dearer than the step below and than a new tower.
                EXPECT_GT(want.price, c.levels[level - 2].price);
                EXPECT_GT(want.price, c.levels[0].price);
                // And it is worth more damage per second than the step below.
                EXPECT_GT(want.damage / want.reload, c.levels[level - 2].damage / c.levels[level - 2].reload);
            }
            EXPECT_EQ(tower.level, level);
            EXPECT_FLOAT_EQ(tower.damage, want.damage);
            EXPECT_FLOAT_EQ(tower.reloadTime, want.reload);
            EXPECT_FLOAT_EQ(tower.range, want.range);
        }
        EXPECT_EQ(tower.nextLevel(), nullptr);
        EXPECT_FALSE(tower.upgrade()) << "there is no fourth level";
        ASSERT_TRUE(tower.downgrade());
        EXPECT_EQ(tower.level, 2);
        EXPECT_FLOAT_EQ(tower.damage, c.levels[1].damage);
        ASSERT_TRUE(tower.downgrade());
        EXPECT_FALSE(tower.downgrade()) << "level 1 is the bottom";
        EXPECT_FLOAT_EQ(tower.range, c.levels[0].range);
    }
    const Tower inert("Catapult", Vector(0, 0, 0), 1.0f, 0);
    EXPECT_EQ(inert.nextLevel(), nullptr);
}

// The figures of their own: a level-3 bomb reaches farther, a level-3 frost holds longer, a
// level-3 ray burns longer than at level 1.
TEST_F(TowerTest, HigherLevelsCarryTheirOwnSplashFreezeAndRayFigures)
{
    Enemy* target = spawnEnemy(Vector(3, 0, 0));
    for (const char* name : {"SplashTower", "FrostTower", "LaserTower"}) {
        SCOPED_TRACE(name);
        float figure[2] = {};
        for (int pass = 0; pass < 2; ++pass) {
            auto tower = buildTower(name);
            if (pass == 1) {
                tower->upgrade();
                tower->upgrade();
            }
            tower->update(Step);  // picks the target
            tower->update(Step);  // fires
            ASSERT_EQ(tower->shots, 1);
            if (std::string(name) == "LaserTower") {
                ASSERT_EQ(Laser::instance().rays().size(), 1u);
                figure[pass] = Laser::instance().rays().front().timeLeft;
            } else {
                ASSERT_EQ(tower->projectiles.size(), 1u);
                const auto* shot = dynamic_cast<const SplashProjectile*>(tower->projectiles.front().get());
                ASSERT_NE(shot, nullptr);
                figure[pass] = shot->splashSize;
                if (const auto* frost = dynamic_cast<const FrostSplashProjectile*>(shot))
                    figure[pass] += frost->freezeSeconds;
            }
        }
        EXPECT_GT(figure[1], figure[0] + 0.5f);
    }
    removeEnemy(target);
}
