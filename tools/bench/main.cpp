// What a frame and a simulation step of the game cost on this machine, side by side with the floors
// no drawing of the same scene can beat here. Prints a table for people and `name value unit` lines
// for scripts. `--smoke` runs every path briefly, to show that it still runs; `--frames N` sets the
// frames measured per scene and draw configuration, `--runs N` how many times each figure is
// measured (the median of the runs is reported).
#include "floors.h"

#include "audio/sound.h"
#include "combat/hit.h"
#include "combat/particle_system.h"
#include "core/draw_mode.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_state.h"
#include "core/program.h"
#include "platform/platform.h"
#include "render/frustum.h"
#include "render/shader.h"
#include "ui/mygui.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

const char* programPath = "";
Sound soundSystem(44100, 16, 2);

namespace {

constexpr float Step = 0.02f;            // the game's longest simulation step
constexpr unsigned FixedSeed = 20261213u;
constexpr int StressEnemies = 200;
constexpr int StressExplosions = 64;
constexpr int StressHits = 1000;
const char* const TowerTypes[] = {"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower"};

struct Settings {
    bool smoke = false;
    int frames = 30;     // measured frames per scene and draw configuration
    int runs = 3;
    int simSteps = 50;   // measured simulation steps per run
};

double median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile95(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

// A timer whose delta is always one full step, so every frame advances the scene alike.
const FrameTimer& stepTimer()
{
    static FrameTimer timer = [] {
        FrameTimer t;
        t.start(0.0);
        t.tick(Step);
        return t;
    }();
    return timer;
}

void advance(Game& game, float seconds)
{
    for (float t = 0.0f; t < seconds; t += Step) game.update(stepTimer());
}

void clearEffectsAndHits(Game& game)
{
    for (ParticleSystem*& effect : game.effects) {
        delete effect;
        effect = nullptr;
    }
    for (HitSlot& slot : hitList()) slot.hit.reset();
}

// Level 4 from its start, with health and credits fresh and no fade, then ten towers of mixed types
// built on its planets the way the build button does.
void startLevel4(Game& game)
{
    std::srand(FixedSeed);
    clearEffectsAndHits(game);
    levelNumber = 4;
    if (game.loadLevel()) {
        std::fputs("[Error] level 4 is missing from data/levels\n", stderr);
        std::exit(1);
    }
    game.levelTime = 0.0f;
    game.sunHealth = game.level->maxSunHealth;
    game.sun.setHealthRatio(1.0f);
    game.credits = game.level->startCredits;
    gui->setPlanets(game.level->planets);
    gui->setTowerTypes(game.level->towerTypes);
    paused = false;
    helpVisible = false;
    fadeValue = 0;
    int built = 0;
    for (int round = 0; round < 6 && built < 10; ++round)
        for (Planet* planet : game.level->planets)
            if (built < 10 && planet->addTower(TowerTypes[built % 5])) ++built;
}

// The peak beyond level 4: its planets and towers, plus enemies on the way in from the spawn points,
// explosions and hits, all under way.
void buildStress(Game& game, int enemies)
{
    startLevel4(game);
    advance(game, 1.0f);
    std::vector<SpawnPoint*>& points = game.level->spawnPoints;
    for (int i = 0; i < enemies; ++i) {
        const SpawnPoint& point = *points[static_cast<size_t>(i) % points.size()];
        const float f = 0.2f + 0.6f * static_cast<float>(i % 17) / 17.0f;
        Vector at(point.position.x * f, point.position.y * f, point.position.z * f);
        EnemyManager::instance().add(new Enemy(point.enemyType.c_str(), at));
    }
    const std::vector<Enemy*>& list = EnemyManager::instance().enemies();
    for (int i = 0; i < StressExplosions && i < Game::MaxEffects; ++i) {
        game.effects[i] = new ParticleSystem(list[static_cast<size_t>(i) % list.size()]->position, ParticleTexturePath, false);
        for (int k = 0; k < 10; ++k) game.effects[i]->update(Step);
    }
    for (int i = 0; i < StressHits; ++i)
        spawnHit(list[static_cast<size_t>(i) % list.size()]->position, Vector(0.0f, 1.0f, 0.0f));
    for (int k = 0; k < 5; ++k) updateHits(Step);
}

struct DrawConfig {
    int mode;
    bool displayLists;
    bool culling;
};

std::string configName(const DrawConfig& c)
{
    static const char* const modes[] = {"immediate", "arrays", "buffers"};
    return std::string(modes[c.mode]) + (c.displayLists ? "+lists" : "") + (c.culling ? "" : "-nocull");
}

void applyConfig(const DrawConfig& c)
{
    DrawMode::instance().mode = c.mode;
    DrawMode::instance().displayLists = c.displayLists;
    setFrustumCulling(c.culling);
}

// Frame times (draw through swap) in seconds; between frames the scene plays on by one step unless
// it is held still.
struct FrameFigures {
    std::vector<double> frames;
    std::vector<double> worldDraw;
};

FrameFigures measureFrames(Game& game, int count, bool playOn)
{
    FrameFigures f;
    game.draw(stepTimer());  // warm-up: textures and lists are made on first use
    for (int i = 0; i < count; ++i) {
        const double t0 = platform::time();
        game.draw(stepTimer());
        f.frames.push_back(platform::time() - t0);
        f.worldDraw.push_back(worldDrawTime);
        if (playOn) game.update(stepTimer());
    }
    return f;
}

std::vector<double> measureFloor(const std::function<void()>& drawFrame, int count)
{
    drawFrame();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const double t0 = platform::time();
        drawFrame();
        times.push_back(platform::time() - t0);
    }
    return times;
}

struct Scene {
    const char* name;
    std::function<void(Game&)> build;
    bool playOn;
    bool batchedFloor;  // compared with the batched floor rather than the empty frame
};

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv)
{
    programPath = argv[0];
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--smoke")) {
            settings.smoke = true;
            settings.frames = 2;
            settings.runs = 1;
            settings.simSteps = 5;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            settings.frames = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            settings.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--smoke] [--frames N] [--runs N]\n", argv[0]);
            return 2;
        }
    }

    const double processStart = wallSeconds();
    platform::init();
    platform::WindowHints hints;
    if (!platform::openWindow(hints)) {
        std::fputs("[Error] Couldn't open GLFW window!\n", stderr);
        return 1;
    }
    platform::setSwapInterval(1);
    setFixedOpenGlState();
    initShaders();
    const double windowReady = wallSeconds();

    // Straight into the game, as after the intro's Space.
    static Game* const game = new Game();
    const double gameStart = wallSeconds();
    game->init();
    fadeValue = 0;
    game->draw(stepTimer());
    const double firstGameFrame = wallSeconds();

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("Corvantis benchmark%s: llvmpipe threads %s, %d frames per configuration, %d run(s)\n",
                settings.smoke ? " (smoke)" : "", threads ? threads : "default", settings.frames, settings.runs);
    std::printf("%-22s %-22s %6s %9s %9s %9s %7s\n", "scene", "draw", "frames", "median ms", "p95 ms",
                "world ms", "x floor");

    const std::vector<Scene> scenes = {
        {"level4-60s", [](Game& g) { startLevel4(g); advance(g, 60.0f); }, true, false},
        {"level4-burst-119s", [](Game& g) { startLevel4(g); advance(g, 119.0f); }, true, false},
        {"stress", [](Game& g) { buildStress(g, StressEnemies); }, false, true},
    };
    std::vector<DrawConfig> configs;
    for (int mode = 0; mode < 3; ++mode)
        for (bool lists : {false, true})
            for (bool culling : {true, false}) configs.push_back({mode, lists, culling});
    if (settings.smoke) configs.resize(1);

    std::vector<std::string> lines;
    auto record = [&](const std::string& name, double value, const char* unit) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s %.4f %s", name.c_str(), value, unit);
        lines.push_back(buffer);
    };

    // Floors first, measured on the stress scene's own camera and primitives.
    buildStress(*game, StressEnemies);
    const PrimitiveCounts counts = countPrimitives(*game);
    prepareBatchedFloor(*game);
    std::vector<double> emptyRuns, batchedRuns;
    for (int r = 0; r < settings.runs; ++r) {
        emptyRuns.push_back(median(measureFloor(drawEmptyFrame, settings.frames)));
        batchedRuns.push_back(median(measureFloor(drawBatchedFrame, settings.frames)));
    }
    const double emptyFloor = median(emptyRuns);
    const double batchedFloor = median(batchedRuns);
    std::printf("%-22s %-22s %6d %9.2f %9s %9s %7s\n", "floor-empty", "clear+swap", settings.frames,
                emptyFloor * 1e3, "", "", "");
    std::printf("%-22s %-22s %6d %9.2f %9s %9s %7s   (%d quads, %d+%d triangles)\n", "floor-batched",
                "one array per kind", settings.frames, batchedFloor * 1e3, "", "", "", counts.particleQuads,
                counts.enemyTriangles, counts.planetTriangles);
    record("floor_empty_frame", emptyFloor * 1e3, "ms");
    record("floor_batched_peak", batchedFloor * 1e3, "ms");

    for (const Scene& scene : scenes) {
        for (const DrawConfig& config : configs) {
            std::vector<double> medians, p95s, worlds;
            for (int r = 0; r < settings.runs; ++r) {
                scene.build(*game);
                applyConfig(config);
                const FrameFigures f = measureFrames(*game, settings.frames, scene.playOn);
                medians.push_back(median(f.frames));
                p95s.push_back(percentile95(f.frames));
                worlds.push_back(median(f.worldDraw));
            }
            const double m = median(medians);
            const double floor = scene.batchedFloor ? batchedFloor : emptyFloor;
            std::printf("%-22s %-22s %6d %9.2f %9.2f %9.2f %7.2f\n", scene.name, configName(config).c_str(),
                        settings.frames * settings.runs, m * 1e3, median(p95s) * 1e3, median(worlds) * 1e3, m / floor);
            const std::string key = std::string(scene.name) + "_" + configName(config);
            record(key + "_median", m * 1e3, "ms");
            record(key + "_p95", median(p95s) * 1e3, "ms");
            record(key + "_world", median(worlds) * 1e3, "ms");
            record(key + "_ratio", m / floor, "x");
        }
        std::fflush(stdout);
    }
    applyConfig({DrawMode::Immediate, false, true});

    // The simulation alone: one full step with everything of the peak moving, then how it grows.
    std::printf("\n%-22s %9s %9s\n", "simulation step", "enemies", "median ms");
    for (int enemies : {50, 100, 200, 400}) {
        std::vector<double> runMedians;
        size_t live = 0;
        for (int r = 0; r < settings.runs; ++r) {
            buildStress(*game, enemies);
            live = EnemyManager::instance().enemies().size();
            std::vector<double> steps;
            for (int i = 0; i < settings.simSteps; ++i) {
                const double t0 = platform::time();
                game->update(stepTimer());
                steps.push_back(platform::time() - t0);
            }
            runMedians.push_back(median(steps));
        }
        const double m = median(runMedians);
        std::printf("%-22s %9zu %9.3f\n", enemies == StressEnemies ? "step (peak)" : "step", live, m * 1e3);
        record("sim_step_" + std::to_string(enemies) + "_enemies", m * 1e3, "ms");
    }

    std::printf("\n%-22s %9.3f s\n%-22s %9.3f s\n\n", "start to window", windowReady - processStart,
                "game init to frame", firstGameFrame - gameStart);
    record("startup_window", windowReady - processStart, "s");
    record("startup_game_first_frame", firstGameFrame - gameStart, "s");
    for (const std::string& line : lines) std::puts(line.c_str());

    game->unloadLevel();
    clearEffectsAndHits(*game);
    game->shutdown();
    releaseShaders();
    platform::terminate();
    return 0;
}
