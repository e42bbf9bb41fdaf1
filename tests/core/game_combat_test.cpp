#include "game_fixture.h"
#include "math/screen.h"
#include "support/pixels.h"

#include "combat/laser.h"
#include "combat/projectile.h"
#include "combat/tower.h"
#include "render/camera.h"
#include "render/shader.h"
#include "support/paths.h"
#include "world/planet.h"

#include <GL/glew.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// A level played with the generated models, textures and shaders.
class GameCombat : public GameWithDataFixture {
protected:

    // What the GUI's build button does: pay only for a tower that could be built.
    bool buy(Planet& planet, const char* typeName)
    {
        if (towerCost(typeName) > game.balance()) return false;
        if (!planet.addTower(typeName)) return false;
        game.ledger.record(Ledger::Entry::Purchase, towerCost(typeName));
        return true;
    }

    // The shot kinds in flight from the level's towers, and "LaserRay" while a ray burns.
    std::set<std::string> shotsInFlight() const
    {
        std::set<std::string> kinds;
        for (const Planet* planet : game.level->planets)
            for (const Tower* tower : planet->slots)
                if (tower)
                    for (const auto& shot : tower->projectiles) kinds.insert(shot->typeName);
        if (!Laser::instance().rays().empty()) kinds.insert("LaserRay");
        return kinds;
    }

    // Writes the frame just drawn when CORVANTIS_SCREENSHOT_DIR names a folder.
    void saveFrame(const char* name) { ScreenFrame().save(name); }
};

}  // namespace

// Towers bought the way the GUI buys them shoot down a wave of aliens, and the kills pay.
TEST_F(GameCombat, TowersBoughtWithCreditsKillEnemiesAndEarnCredits)
{
    Level* level = makeLevel({{{0, 0, 12}, 0.5f, 0.4f, 40, "1"}, {{12, 0, 0}, 1.0f, 0.7f, 20, "2"}}, 1000, 1000, 700);
    level->planets.push_back(new Planet(2, 0, 20, Vector(3, 0, 0), "data/textures/models/planets/planet-earth.tga", "Erde"));
    level->header.planetCount = 1;
    level->header.spawnPointCount = 2;
    writeLevelFile(1, level);
    testing::internal::CaptureStderr();
    game.init();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(game.level, nullptr);
    ASSERT_EQ(game.balance(), 700);
    fadeValue = 0;

    Planet& planet = *game.level->planets[0];
    for (const char* type : {"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower"})
        ASSERT_TRUE(buy(planet, type)) << type;
    EXPECT_EQ(game.balance(), 700 - 545);
    EXPECT_FALSE(buy(planet, "SplashTower")) << "180 credits are not there";
    EXPECT_EQ(game.balance(), 155);

    std::set<std::string> seen;
    bool pictured = false;
    for (int i = 0; i < 1500; ++i) {  // 30 s
        frame(0.02);
        const std::set<std::string> now = shotsInFlight();
        seen.insert(now.begin(), now.end());
        if (!pictured && now.size() == 5) {
            game.draw(timer);
            saveFrame("combat-all-shots");
            const float distance = camera.distance;
            camera.distance = 10.0f;  // near enough to tell the shots apart
            game.draw(timer);
            saveFrame("combat-close-up");
            camera.distance = distance;
            pictured = true;
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Arrow", "FreezeBullet", "LaserRay", "SplashBomb", "StandardBullet"}));
    EXPECT_GT(game.balance(), 155 + 3 * 10) << "at least ten kills paid for";
}

namespace {

// What a day leaves behind: the score and every alien still flying.
struct DayOutcome {
    int credits = 0;
    float sunHealth = 0.0f;
    float levelTime = 0.0f;
    std::vector<Vector> aliens;
};

class GameSpeed : public GameCombat {
protected:
    // Plays 30 s of a seeded day with three towers at the given speed, in frames of 0.02 s, in
    // a game of its own so that nothing carries over from the day before.
    DayOutcome playDay(int speed)
    {
        Game day;
        testing::internal::CaptureStderr();
        day.init();
        testing::internal::GetCapturedStderr();
        fadeValue = 0;
        Planet& planet = *day.level->planets[0];
        for (const char* type : {"BaseTower", "FrostTower", "LaserTower"}) EXPECT_TRUE(planet.addTower(type)) << type;
        std::srand(11);
        broodCountdown = 60;
        gameSpeed = speed;
        FrameTimer clock;
        clock.start(0.0);
        for (int i = 1; i <= 1500 / speed; ++i) {
            clock.tick(0.02 * i);
            day.update(clock);
        }

        DayOutcome outcome{day.balance(), day.sunHealth, day.levelTime, {}};
        for (const Enemy* enemy : enemies()) outcome.aliens.push_back(enemy->position);
        day.unloadLevel();
        day.shutdown();
        hits().clear();
        return outcome;
    }
};

}  // namespace

// Twice or three times as fast is the same day, only sooner: the same kills, the same damage to the
// sun, every alien at the same place. (Only aliens that fly straight: spiralling ones reseed from
// the wall clock, so not even two days at 1x would match.)
TEST_F(GameSpeed, AFasterDayPlaysOutExactlyAsAtOneX)
{
    Level* level = makeLevel({{{0, 0, 12}, 0.5f, 0.4f, 40, "1"}, {{12, 0, 0}, 1.0f, 0.7f, 20, "2"},
                              {{0, 20, 0}, 2.0f, 1.5f, 12, "11"}},
                             1000, 5000, 700);
    level->planets.push_back(new Planet(2, 0.2f, 20, Vector(3, 0, 0), "data/textures/models/planets/planet-earth.tga", "Erde"));
    level->header.planetCount = 1;
    level->header.spawnPointCount = 3;
    writeLevelFile(1, level);

    const DayOutcome once = playDay(1);
    EXPECT_GT(once.credits, 700) << "towers killed aliens";
    EXPECT_LT(once.sunHealth, 5000.0f) << "some reached the sun";
    EXPECT_NEAR(once.levelTime, 30.0f, 0.01f) << "no level change on the way";
    EXPECT_FALSE(once.aliens.empty());
    for (int speed : {3, 2}) {
        SCOPED_TRACE(speed);
        const DayOutcome fast = playDay(speed);
        EXPECT_EQ(fast.levelTime, once.levelTime);
        EXPECT_EQ(fast.credits, once.credits);
        EXPECT_EQ(fast.sunHealth, once.sunHealth);
        ASSERT_EQ(fast.aliens.size(), once.aliens.size());
        for (size_t i = 0; i < once.aliens.size(); ++i) {
            EXPECT_EQ(fast.aliens[i].x, once.aliens[i].x);
            EXPECT_EQ(fast.aliens[i].y, once.aliens[i].y);
            EXPECT_EQ(fast.aliens[i].z, once.aliens[i].z);
        }
    }
}
