#pragma once

#include "audio/sound.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_state.h"
#include "core/object_census.h"
#include "effects/hit.h"
#include "effects/particle_system.h"
#include "render/shader.h"
#include "render/texture.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>

// One wave of a hand-made level.
struct Wave {
    Vector at;
    float start;
    float interval;
    int count;
    const char* type;
};

// Adds one wave to a level, which then plays all of its spawn points.
inline SpawnPoint* addWave(Level& level, const Wave& w)
{
    auto* point = new SpawnPoint();
    point->position = w.at;
    point->startTime = w.start;
    point->interval = w.interval;
    point->count = w.count;
    point->enemyType = w.type;
    level.spawnPoints.push_back(point);
    level.header.spawnPointCount = static_cast<int>(level.spawnPoints.size());
    return point;
}

// A level without planets (its header still says two: the game must not look past the list).
inline Level* makeLevel(std::initializer_list<Wave> waves, int duration = 1000, float maxSunHealth = 1000.0f,
                        int startCredits = 100)
{
    auto* level = new Level();
    for (const Wave& w : waves) addWave(*level, w);
    level->duration = duration;
    level->maxSunHealth = maxSunHealth;
    level->startCredits = startCredits;
    return level;
}

// Fails the test when, at its end, more GL or OpenAL objects exist than at its start: what a game
// makes it must delete by the time it is shut down and destroyed. The texture cache's textures do
// not count, as they are kept for the process. A forgotten texture, list or AL buffer is freed by
// its driver with the context or device, so LeakSanitizer would never see it; this does.
class ObjectsGivenBack {
public:
    ObjectsGivenBack() : before(census()) {}
    ~ObjectsGivenBack()
    {
        EXPECT_EQ(census().growthSince(before), "") << "objects the game made and never deleted";
    }
    ObjectsGivenBack(const ObjectsGivenBack&) = delete;
    ObjectsGivenBack& operator=(const ObjectsGivenBack&) = delete;

private:
    static ObjectCensus census()
    {
        ObjectCensus now = ObjectCensus::take();
        now.textures -= cachedTextureCount();
        return now;
    }

    ObjectCensus before;
};

// A game in a scratch working folder of its own (levels are read from data/levels there), with
// the module-level switches back at their start values and frames of a chosen length. It runs in
// a window of its own, or in none for a game without a screen. Once the game is destroyed, every
// GL and OpenAL object it made must be gone.
struct GameWindowSize {
    int width, height;
};
inline void PrintTo(const GameWindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class GameFixture : public ::testing::Test {
protected:
    struct WithoutScreen {};
    explicit GameFixture(bool visibleWindow = false) : window(std::in_place, 1024, 768, visibleWindow) {}
    explicit GameFixture(GameWindowSize size) : window(std::in_place, size.width, size.height, false) {}
    explicit GameFixture(WithoutScreen) {}

    void SetUp() override
    {
        ASSERT_TRUE(!window || window->isOpen());
        objectsGivenBack.emplace();
        home = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("corvantis-game-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "data" / "levels");
        std::filesystem::current_path(folder);
        resetGameState();
        fadeValue = 0;  // in play, not fading
        std::srand(5);
        timer.start(0.0);
    }

    void TearDown() override
    {
        game.unloadLevel();
        game.explosions.clear();
        soundSystem.stopAllSounds();  // the explosions' sources, as a shutdown stops them
        hits().clear();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
        resetGameState();
    }

    void writeLevelFile(int number, Level* level)
    {
        std::ofstream out("data/levels/lvl" + std::to_string(number) + ".lvl");
        writeLevel(out, *level);
        delete level;
    }

    // Plays the level the way a level start does, without the rest of the set-up.
    void start(Level* level)
    {
        game.level = level;
        game.levelTime = 0.0f;
        game.sunHealth = level->maxSunHealth;
        game.ledger.open(level->startCredits);
    }

    void frame(double seconds = 0.02)
    {
        now += seconds;
        timer.tick(now);
        game.update(timer);
    }

    // A frame in which that key goes down.
    void pressFrame(int key, double seconds = 0.02)
    {
        FrameInput::Keys down;
        down.set(static_cast<size_t>(key));
        now += seconds;
        timer.tick(now);
        game.update(timer, FrameInput(down, {}, 0));
    }

    static std::vector<Enemy*>& enemies() { return EnemyManager::instance().enemies(); }

    std::optional<GlWindow> window;
    // Between the window and the game: it counts after the game is gone and before its context is.
    std::optional<ObjectsGivenBack> objectsGivenBack;
    Game game;
    FrameTimer timer;
    double now = 0.0;
    std::filesystem::path home;
    std::filesystem::path folder;
};

// A game in the scratch folder that also sees the generated data tree (models, textures, shaders,
// sound) and, in a window, has the shader programs compiled.
class GameWithDataFixture : public GameFixture {
protected:
    using GameFixture::GameFixture;

    void SetUp() override
    {
        GameFixture::SetUp();
        for (const char* part : {"models", "textures", "shaders", "sound"}) {
            const std::filesystem::path source = buildPath(std::string("data/") + part);
            if (std::filesystem::exists(source)) std::filesystem::create_directory_symlink(source, folder / "data" / part);
        }
        if (window) initShaders();
    }
    // Day 1 as the program starts it on screen, the fade over: the level given, with two planets
    // (the first beside the sun, the second further out behind it) and the first two tower types.
    void startOnScreen(Level* level)
    {
        std::filesystem::create_directory_symlink(buildPath("data/font"), folder / "data" / "font");
        const char* const surface = "data/textures/models/planets/planet-earth.tga";
        level->planets.push_back(new Planet(2, 0, 0, Vector(4, 0, 0), surface, "Erde"));
        level->planets.push_back(new Planet(1.5f, 0, 0, Vector(-3, 2, -6), surface, "Mars"));
        level->header.planetCount = 2;
        level->towerTypes = {"BaseTower", "MageTower"};
        writeLevelFile(1, level);
        testing::internal::CaptureStderr();
        game.init();
        testing::internal::GetCapturedStderr();
        ASSERT_NE(game.level, nullptr);
        fadeValue = 0;
    }
    void TearDown() override
    {
        game.shutdown();
        if (window) releaseShaders();
        GameFixture::TearDown();
    }
};
