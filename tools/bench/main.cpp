// What a frame and a simulation step of the game cost on this machine, side by side with the floors
// no drawing of the same scene can beat here. Prints a table for people and `name value unit` lines
// for scripts. `--smoke` runs every path briefly, to show that it still runs; `--frames N` sets the
// frames measured per scene and draw configuration, `--runs N` how many times each figure is
// measured (the median of the runs is reported), `--music S` how long the music plays under load,
// `--only PARTS` which parts run (floors, scenes, sizes, spheres, sky, bars, night, sim, music; all by
// default), `--screenshots PREFIX` where the comparisons of pixel-changing switches write their
// still frames.
#include "floors.h"
#include "frames.h"
#include "scenes.h"

#include "audio/sound.h"
#include "core/draw_stages.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_state.h"
#include "core/program.h"
#include "core/state_machine.h"
#include "platform/platform.h"
#include "platform/program_path.h"
#include "render/draw_mode.h"
#include "render/frustum.h"
#include "render/shader.h"
#include "render/view_picture.h"
#include "world/enemy_manager.h"
#include "world/sphere.h"

#include <AL/alc.h>
#include <GL/glew.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

Sound soundSystem(44100, 16, 2);

namespace {

const char* const LoadMusicPath = "data/sound/song4.mp3";  // what level 4 plays

struct Settings {
    bool smoke = false;
    int frames = 12;     // measured frames per scene and draw configuration
    int runs = 3;
    int simSteps = 50;   // measured simulation steps per run
    double musicSeconds = 60.0;
    std::string only;  // comma-separated parts to run; empty runs them all
    std::string screenshots;  // path prefix for the still frames the switch comparisons write

    bool wants(const char* part) const
    {
        return only.empty() || ("," + only + ",").find("," + std::string(part) + ",") != std::string::npos;
    }
};

// Seconds since the kernel started this process (10 ms steps), so the start-up figure includes the
// dynamic linking and the sound system built before main; negative when /proc cannot tell.
double secondsSinceProcessStart()
{
    std::ifstream statFile("/proc/self/stat"), uptimeFile("/proc/uptime");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    double uptime = 0.0;
    const size_t nameEnd = stat.rfind(')');
    if (!(uptimeFile >> uptime) || nameEnd == std::string::npos) return -1.0;
    // The start time is the 22nd field; the name (field 2) may hold spaces, so count after it.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    const long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? uptime - std::atof(field.c_str()) / static_cast<double>(ticks) : -1.0;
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

struct Scene {
    const char* name;
    std::function<void(Game&)> build;
    bool playOn;
    bool batchedFloor;  // compared with the batched floor rather than the empty frame
};

// Music streamed while the stress scene is drawn as fast as it goes. The music thread reports each
// underrun on standard error, so that is caught in a file for the time and its lines counted.
struct MusicFigures {
    bool device = false;
    int underruns = 0;
    int frames = 0;
};

MusicFigures measureMusicUnderLoad(Game& game, double seconds)
{
    MusicFigures figures;
    if (!alcGetCurrentContext()) return figures;
    figures.device = true;
    buildStress(game, StressEnemies);
    applyConfig({DrawMode::Immediate, false, true});

    std::fflush(stderr);
    const int savedStderr = dup(2);
    std::FILE* log = std::tmpfile();
    if (savedStderr < 0 || !log) return figures;
    dup2(fileno(log), 2);
    soundSystem.playMusic(LoadMusicPath, false);
    const double t0 = platform::time();
    while (platform::time() - t0 < seconds) {
        game.draw(stepTimer());
        ++figures.frames;
    }
    soundSystem.stopMusic();
    std::fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);

    std::rewind(log);
    char line[512];
    while (std::fgets(line, sizeof line, log))
        if (std::strstr(line, "Buffer underrun!")) ++figures.underruns;
    std::fclose(log);
    return figures;
}

// Resizes the window and waits until the framebuffer has followed (a few frames at most).
bool resizeTo(int width, int height)
{
    platform::setWindowSize(width, height);
    for (int i = 0; i < 100; ++i) {
        platform::swapBuffers();
        const ScreenMapping& screen = platform::screen();
        if (screen.framebufferWidth() == width && screen.framebufferHeight() == height) return true;
        platform::sleep(0.01);
    }
    return false;
}

// The table for people, and one `name value unit` line per figure for scripts, printed last.
class Report {
public:
    void record(const std::string& name, double value, const char* unit)
    {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s %.4f %s", name.c_str(), value, unit);
        lines.emplace_back(buffer);
    }
    void printLines() const
    {
        for (const std::string& line : lines) std::puts(line.c_str());
    }

private:
    std::vector<std::string> lines;
};

bool parseSettings(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--smoke")) {
            settings.smoke = true;
            settings.frames = 2;
            settings.runs = 1;
            settings.simSteps = 5;
            settings.musicSeconds = 3.0;
        } else if (!std::strcmp(argv[i], "--frames") && hasValue) {
            settings.frames = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--runs") && hasValue) {
            settings.runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--screenshots") && hasValue) {
            settings.screenshots = argv[++i];
        } else if (!std::strcmp(argv[i], "--only") && hasValue) {
            settings.only = argv[++i];
        } else if (!std::strcmp(argv[i], "--music") && hasValue) {
            settings.musicSeconds = std::max(0.0, std::atof(argv[++i]));
        } else {
            return false;
        }
    }
    return true;
}

// The start-up figures, measured the way the program starts: window, fixed state, shaders, the
// intro's first frame; then what Space does: the intro goes, the game loads and draws its first frame.
struct StartUpFigures {
    double toIntroFrame;      // from the process start; negative when /proc cannot tell
    double spaceToGameFrame;
};

StartUpFigures startGame(StateMachine& machine, double startedBeforeMain, double mainEntered)
{
    FrameTimer timer;
    timer.start(platform::time());
    machine.createState();
    timer.tick(platform::time());
    machine.draw(timer);
    const double firstIntroFrame = platform::time();
    machine.destroyState();
    machine.state = StateMachine::GameState;
    machine.createState();
    timer.tick(platform::time());
    machine.draw(timer);
    const double firstGameFrame = platform::time();
    return {startedBeforeMain < 0.0 ? -1.0 : startedBeforeMain + firstIntroFrame - mainEntered,
            firstGameFrame - firstIntroFrame};
}

void printHeader(const Settings& settings)
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("Corvantis benchmark%s: llvmpipe threads %s, %d frames per configuration, %d run(s)\n",
                settings.smoke ? " (smoke)" : "", threads ? threads : "default", settings.frames, settings.runs);
    std::printf("%-22s %-22s %6s %9s %9s %9s %7s\n", "scene", "draw", "frames", "median ms", "p95 ms",
                "world ms", "x floor");
}

// The floors, measured on the stress scene's own camera and primitives. Returns the batched floor.
double measureFloors(Game& game, const Settings& settings, Report& report)
{
    buildStress(game, StressEnemies);
    const PrimitiveCounts counts = prepareBatchedFloor(game);
    std::vector<double> emptyRuns, batchedRuns;
    for (int r = 0; r < settings.runs; ++r) {
        emptyRuns.push_back(median(measureFloor(drawEmptyFrame, settings.frames)));
        batchedRuns.push_back(median(measureFloor(drawBatchedFrame, settings.frames)));
    }
    const double emptyFloor = median(emptyRuns);
    const double batchedFloor = median(batchedRuns);
    std::printf("%-22s %-22s %6d %9.2f\n", "floor-empty", "clear+swap", settings.frames * settings.runs,
                emptyFloor * 1e3);
    std::printf("%-22s %-22s %6d %9.2f   (%d quads, %d enemy + %d planet triangles)\n", "floor-batched",
                "one array per kind", settings.frames * settings.runs, batchedFloor * 1e3, counts.particleQuads,
                counts.enemyTriangles, counts.planetTriangles);
    report.record("floor_empty_frame", emptyFloor * 1e3, "ms");
    report.record("floor_batched_peak", batchedFloor * 1e3, "ms");
    return batchedFloor;
}

// Every scene in every draw configuration (only the first in a smoke run).
void measureScenes(Game& game, const Settings& settings, double batchedFloor, Report& report)
{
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

    for (const Scene& scene : scenes) {
        for (const DrawConfig& config : configs) {
            std::vector<double> medians, p95s, worlds, ratios;
            for (int r = 0; r < settings.runs; ++r) {
                scene.build(game);
                applyConfig(config);
                const FrameFigures f = measureFrames(game, settings.frames, scene.playOn);
                medians.push_back(median(f.frames));
                p95s.push_back(percentile95(f.frames));
                worlds.push_back(median(f.worldDraw));
                // The machine's pace drifts over minutes, so a level scene is compared with empty
                // frames drawn right beside it; the stress floor is too slow to redraw each time.
                const double floor = scene.batchedFloor ? batchedFloor : median(measureFloor(drawEmptyFrame, settings.frames));
                ratios.push_back(medians.back() / floor);
            }
            const double m = median(medians);
            const double ratio = median(ratios);
            std::printf("%-22s %-22s %6d %9.2f %9.2f %9.2f %7.2f\n", scene.name, configName(config).c_str(),
                        settings.frames * settings.runs, m * 1e3, median(p95s) * 1e3, median(worlds) * 1e3, ratio);
            const std::string key = std::string(scene.name) + "_" + configName(config);
            report.record(key + "_median", m * 1e3, "ms");
            report.record(key + "_p95", median(p95s) * 1e3, "ms");
            report.record(key + "_world", median(worlds) * 1e3, "ms");
            report.record(key + "_ratio", ratio, "x");
        }
        std::fflush(stdout);
    }
    applyConfig({DrawMode::Immediate, false, true});
}

// Seconds each stage of a frame took, every stage finished before the next starts: what the frame
// costs where, not what it costs as a whole (finishing each stage takes away the overlap).
struct StageClock {
    double lastEnd = 0.0;
    double seconds[static_cast<int>(DrawStage::Count)] = {};
};
StageClock stageClock;

void stageEndedNow(DrawStage stage)
{
    glFinish();
    const double now = platform::time();
    stageClock.seconds[static_cast<int>(stage)] += now - stageClock.lastEnd;
    stageClock.lastEnd = now;
}

// Level 4 at 60 s at the game's own size and on a full-HD screen (the full-screen program's
// framebuffer there), each beside its empty frame and its own batched floor (sky, sun, planets,
// enemies and effects of the same frame), then stage by stage. The sizes alternate run by run, so
// that both meet the same pace of the machine.
void measureScreenSizes(Game& game, const Settings& settings, Report& report)
{
    constexpr int StageCount = static_cast<int>(DrawStage::Count);
    struct ScreenRow {
        int width, height;
        std::vector<double> medians, p95s, worlds, ratios, floors, floorRatios;
        std::vector<double> stages[StageCount];
    };
    ScreenRow screenRows[] = {{1024, 768, {}, {}, {}, {}, {}, {}, {}}, {1920, 1080, {}, {}, {}, {}, {}, {}, {}}};
    for (int r = 0; r < settings.runs; ++r) {
        for (ScreenRow& row : screenRows) {
            if (!resizeTo(row.width, row.height)) continue;
            startLevel4(game);
            advance(game, 60.0f);
            prepareBatchedFloor(game, true);
            const FrameFigures f = measureFrames(game, settings.frames, true, true);
            row.medians.push_back(median(f.frames));
            row.p95s.push_back(percentile95(f.frames));
            row.worlds.push_back(median(f.worldDraw));
            row.ratios.push_back(median(f.ratiosToEmpty));
            row.floors.push_back(median(measureFloor(drawBatchedFrame, settings.frames)));
            row.floorRatios.push_back(row.medians.back() / row.floors.back());

            drawStageEnded = stageEndedNow;
            std::vector<double> stages[StageCount];
            for (int i = 0; i < settings.frames; ++i) {
                stageClock = StageClock();
                glFinish();
                stageClock.lastEnd = platform::time();
                game.draw(stepTimer());
                for (int k = 0; k < StageCount; ++k) stages[k].push_back(stageClock.seconds[k]);
                game.update(stepTimer());
            }
            drawStageEnded = nullptr;
            for (int k = 0; k < StageCount; ++k) row.stages[k].push_back(median(stages[k]));
        }
    }
    resizeTo(1024, 768);
    for (const ScreenRow& row : screenRows) {
        const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
        if (row.medians.empty()) {
            std::printf("%-22s %-22s %6s\n", ("level4-60s@" + size).c_str(), "immediate", "window not resized");
            continue;
        }
        std::printf("%-22s %-22s %6d %9.2f %9.2f %9.2f %7.2f\n", ("level4-60s@" + size).c_str(), "immediate",
                    int(row.medians.size()) * settings.frames, median(row.medians) * 1e3, median(row.p95s) * 1e3,
                    median(row.worlds) * 1e3, median(row.ratios));
        std::printf("%-22s %-22s %6d %9.2f %9s %9s %7.2f   (frame / level floor)\n", ("level-floor@" + size).c_str(),
                    "sky+sun+one array/kind", int(row.floors.size()) * settings.frames, median(row.floors) * 1e3, "",
                    "", median(row.floorRatios));
        report.record("level4-60s_" + size + "_median", median(row.medians) * 1e3, "ms");
        report.record("level4-60s_" + size + "_ratio", median(row.ratios), "x");
        report.record("level4-60s_" + size + "_level_floor", median(row.floors) * 1e3, "ms");
        report.record("level4-60s_" + size + "_level_floor_ratio", median(row.floorRatios), "x");
    }

    std::printf("\n%-22s %12s %12s   (each stage finished before the next)\n", "level4-60s by stage", "1024x768 ms",
                "1920x1080 ms");
    double totals[2] = {};
    for (int k = 0; k < StageCount; ++k) {
        const char* name = drawStageName(static_cast<DrawStage>(k));
        std::printf("%-22s", name);
        for (int i = 0; i < 2; ++i) {
            const ScreenRow& row = screenRows[i];
            const double ms = median(row.stages[k]) * 1e3;
            totals[i] += ms;
            std::printf(" %12.2f", ms);
            std::string key = std::string("stage_") + std::to_string(row.width) + "x" + std::to_string(row.height) + "_" + name;
            std::replace(key.begin(), key.end(), ' ', '_');
            report.record(key, ms, "ms");
        }
        std::printf("\n");
    }
    std::printf("%-22s %12.2f %12.2f\n", "sum", totals[0], totals[1]);
    std::fflush(stdout);
}

// A frame read back from the back buffer, which Mesa's swap leaves as it was: RGB, bottom row first.
std::vector<unsigned char> frameDrawnStill(Game& game, int width, int height)
{
    static const FrameTimer still = FrameTimer::fixedFrames(0.0);  // nothing animates between two of them
    game.draw(still);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void writePpm(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = height - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(&pixels[static_cast<size_t>(y) * width * 3]), width * 3);
}

// A switch that changes pixels where a player cannot tell, for a cheaper frame: on against off on
// level 4 at 60 s at both screen sizes, frames alternating one way and the other, and one still
// frame each way compared pixel by pixel (written as PPM files when a prefix is given).
struct PictureSwitch {
    const char* title;  // the table's heading
    const char* key;    // in the report's names and the screenshots' file names
    const char* onName;
    const char* offName;
    bool* on;
};

// Spheres cut for their size on screen (and drawn without back faces) against the full 50 x 20
// cut; the sky copied from a picture painted once per view against the sky's faces drawn anew.
const PictureSwitch pictureSwitches[] = {
    {"spheres fitted", "spheres", "fitted", "full", &Sphere::fitToScreen},
    {"sky kept", "sky", "kept", "drawn", &ViewPicture::enabled},
};

void measurePictureSwitch(Game& game, const Settings& settings, Report& report, const PictureSwitch& s)
{
    std::printf("\n%-22s %9s %9s %7s %9s %9s\n", s.title, (std::string(s.onName) + " ms").c_str(),
                (std::string(s.offName) + " ms").c_str(), "on/off", "max diff", "pixels");
    for (const std::array<int, 2>& size : {std::array<int, 2>{1024, 768}, std::array<int, 2>{1920, 1080}}) {
        const int width = size[0], height = size[1];
        if (!resizeTo(width, height)) continue;
        std::vector<double> on, off;
        int largest = 0, differing = 0;
        for (int r = 0; r < settings.runs; ++r) {
            startLevel4(game);
            advance(game, 60.0f);
            if (r == 0) {
                *s.on = true;
                const std::vector<unsigned char> a = frameDrawnStill(game, width, height);
                *s.on = false;
                const std::vector<unsigned char> b = frameDrawnStill(game, width, height);
                for (size_t i = 0; i < a.size(); i += 3) {
                    int d = 0;
                    for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i + c] - b[i + c]));
                    largest = std::max(largest, d);
                    differing += d > 0;
                }
                if (!settings.screenshots.empty()) {
                    const std::string name = settings.screenshots + s.key + "-" + std::to_string(width) + "x" +
                                             std::to_string(height);
                    writePpm(name + "-" + s.onName + ".ppm", a, width, height);
                    writePpm(name + "-" + s.offName + ".ppm", b, width, height);
                }
            }
            game.draw(stepTimer());
            for (int i = 0; i < 2 * settings.frames; ++i) {
                *s.on = i % 2 == 0;
                const double t0 = platform::time();
                game.draw(stepTimer());
                (*s.on ? on : off).push_back(platform::time() - t0);
                if (i % 2 == 1) game.update(stepTimer());
            }
            *s.on = true;
        }
        const std::string label = "level4-60s@" + std::to_string(width) + "x" + std::to_string(height);
        const double ratio = median(on) / median(off);
        std::printf("%-22s %9.2f %9.2f %7.3f %9d %9d\n", label.c_str(), median(on) * 1e3, median(off) * 1e3, ratio,
                    largest, differing);
        report.record(label + "_" + s.key + "_" + s.onName + "_ratio", ratio, "x");
        report.record(label + "_" + s.key + "_largest_difference", largest, "levels");
        report.record(label + "_" + s.key + "_differing_pixels", differing, "pixels");
    }
    resizeTo(1024, 768);
    std::fflush(stdout);
}

// Health bars over every alien of the stress scene, each one hurt, against the same frames without
// them. The two kinds of frame alternate, so the machine's drift touches both alike.
void measureHealthBars(Game& game, const Settings& settings, Report& report)
{
    std::printf("\n%-22s %9s %9s %9s %7s\n", "health bars", "enemies", "on ms", "off ms", "on/off");
    for (int enemies : {StressEnemies, 400}) {
        buildStress(game, enemies);
        hurtEveryEnemy();
        std::vector<double> on, off;
        game.draw(stepTimer());
        for (int i = 0; i < 2 * settings.frames * settings.runs; ++i) {
            healthBarsVisible = i % 2 == 0;
            const double t0 = platform::time();
            game.draw(stepTimer());
            (healthBarsVisible ? on : off).push_back(platform::time() - t0);
        }
        healthBarsVisible = true;
        const double ratio = median(on) / median(off);
        std::printf("%-22s %9d %9.2f %9.2f %7.3f\n", "stress", enemies, median(on) * 1e3, median(off) * 1e3, ratio);
        const std::string key = "stress_health_bars_" + std::to_string(enemies);
        report.record(key + "_on", median(on) * 1e3, "ms");
        report.record(key + "_off", median(off) * 1e3, "ms");
        report.record(key + "_ratio", ratio, "x");
    }
    std::fflush(stdout);
}

// A frame of the endless night after an hour of game time (its sky as full as the night lets it
// be) against a frame of day 8 at 90 s, each with the same ten towers and each beside its empty
// frame; day 8 is measured before and after the night, whose hour takes a while to play. A smoke
// run plays a minute of night.
void measureNight(Game& game, const Settings& settings, Report& report)
{
    constexpr int Day = 8;
    constexpr float DaySeconds = 90.0f;
    const float nightSeconds = settings.smoke ? 60.0f : 3600.0f;
    const int frames = settings.frames * settings.runs;
    const auto dayFrames = [&] {
        startDay(game, Day);
        advance(game, DaySeconds);
        return measureFrames(game, frames, true, true);
    };
    FrameFigures day = dayFrames();
    startNightPlayedFor(game, nightSeconds);
    const std::size_t aliens = EnemyManager::instance().enemies().size();
    const FrameFigures night = measureFrames(game, frames, true, true);
    const FrameFigures dayAgain = dayFrames();
    day.frames.insert(day.frames.end(), dayAgain.frames.begin(), dayAgain.frames.end());
    day.ratiosToEmpty.insert(day.ratiosToEmpty.end(), dayAgain.ratiosToEmpty.begin(), dayAgain.ratiosToEmpty.end());
    const double ratio = median(night.ratiosToEmpty) / median(day.ratiosToEmpty);
    std::printf("\n%-22s %9s %9s %9s %9s\n", "night against day 8", "ms", "to empty", "aliens", "ratio");
    std::printf("%-22s %9.2f %9.2f %9s %9s\n", "day8-90s", median(day.frames) * 1e3, median(day.ratiosToEmpty), "", "");
    std::printf("%-22s %9.2f %9.2f %9zu %9.3f\n", settings.smoke ? "night-60s" : "night-3600s", median(night.frames) * 1e3,
                median(night.ratiosToEmpty), aliens, ratio);
    report.record("day8_90s_median", median(day.frames) * 1e3, "ms");
    report.record("night_median", median(night.frames) * 1e3, "ms");
    report.record("night_aliens", static_cast<double>(aliens), "count");
    report.record("night_to_day8_ratio", ratio, "x");
    std::fflush(stdout);
}

// Seconds of each step. A function of its own, never inlined, so that a profiler can be told to
// count in it alone (valgrind --tool=callgrind --toggle-collect='*timedSteps*').
[[gnu::noinline]] std::vector<double> timedSteps(Game& game, int count)
{
    std::vector<double> steps;
    for (int i = 0; i < count; ++i) {
        const double t0 = platform::time();
        game.update(stepTimer());
        steps.push_back(platform::time() - t0);
    }
    return steps;
}

// The simulation alone: one full step with everything of the peak moving, then how it grows.
void measureSimulation(Game& game, const Settings& settings, Report& report)
{
    std::printf("\n%-22s %9s %9s\n", "simulation step", "enemies", "median ms");
    for (int enemies : {50, 100, 200, 400}) {
        std::vector<double> runMedians;
        size_t live = 0;
        for (int r = 0; r < settings.runs; ++r) {
            buildStress(game, enemies);
            live = EnemyManager::instance().enemies().size();
            runMedians.push_back(median(timedSteps(game, settings.simSteps)));
        }
        const double m = median(runMedians);
        std::printf("%-22s %9zu %9.3f\n", enemies == StressEnemies ? "step (peak)" : "step", live, m * 1e3);
        report.record("sim_step_" + std::to_string(enemies) + "_enemies", m * 1e3, "ms");
    }
}

void reportStartUp(const StartUpFigures& startUp, Report& report)
{
    std::printf("\n%-30s %9.3f s\n%-30s %9.3f s\n", "process start to intro frame", startUp.toIntroFrame,
                "Space to first game frame", startUp.spaceToGameFrame);
    report.record("startup_to_intro_frame", startUp.toIntroFrame, "s");
    report.record("startup_space_to_game_frame", startUp.spaceToGameFrame, "s");
}

void reportMusicUnderLoad(Game& game, const Settings& settings, Report& report)
{
    const MusicFigures music = measureMusicUnderLoad(game, settings.musicSeconds);
    if (music.device) {
        std::printf("%-30s %9d in %.0f s (%d stress frames drawn)\n\n", "music underruns under load", music.underruns,
                    settings.musicSeconds, music.frames);
        report.record("music_underruns", music.underruns, "count");
    } else {
        std::printf("%-30s %9s\n\n", "music underruns under load", "no audio device");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const double startedBeforeMain = secondsSinceProcessStart();
    const double mainEntered = platform::time();
    programPath = argv[0];
    Settings settings;
    if (!parseSettings(argc, argv, settings)) {
        std::fprintf(stderr, "usage: %s [--smoke] [--frames N] [--runs N] [--music SECONDS] [--only PARTS] [--screenshots PREFIX]\nPARTS: comma-separated from floors, scenes, sizes, spheres, sky, bars, night, sim, music\n", argv[0]);
        return 2;
    }
    if (!openGameWindow(platform::WindowHints())) return 1;
    platform::setSwapInterval(1);
    static StateMachine* const machine = new StateMachine();
    const StartUpFigures startUp = startGame(*machine, startedBeforeMain, mainEntered);
    Game& game = *machine->game;

    printHeader(settings);
    Report report;
    const double batchedFloor = settings.wants("floors") || settings.wants("scenes") ? measureFloors(game, settings, report) : 0.0;
    if (settings.wants("scenes")) measureScenes(game, settings, batchedFloor, report);
    if (settings.wants("sizes")) measureScreenSizes(game, settings, report);
    if (settings.wants("spheres")) measurePictureSwitch(game, settings, report, pictureSwitches[0]);
    if (settings.wants("sky")) measurePictureSwitch(game, settings, report, pictureSwitches[1]);
    if (settings.wants("bars")) measureHealthBars(game, settings, report);
    if (settings.wants("night")) measureNight(game, settings, report);
    if (settings.wants("sim")) measureSimulation(game, settings, report);
    reportStartUp(startUp, report);
    if (settings.wants("music")) reportMusicUnderLoad(game, settings, report);
    std::fflush(stdout);
    report.printLines();

    clearEffectsAndHits(game);
    machine->destroyState();
    releaseShaders();
    platform::terminate();
    return 0;
}
