// Plays the game's days with set strategies, to measure the difficulty curve:
//   corvantis-autoplay [--level N|endless]... [--mode NAME]... [--strategy NAME]... [--trace] [--seed N]
//                      [--frame-rate HZ] [--speed 1|2|3] [--aim MODE] [--record FILE]
//   corvantis-autoplay --replay TRACEFILE [--level N]... [--mode NAME] [--seed N] [--frame-rate HZ] [--speed 1|2|3]
// Without --level every day is played, without --strategy every strategy, without --mode Normal
// only (casual, normal, veteran: the difficulties). Each strategy plays its
// days in order, as one campaign (the dragons' brood countdown goes on from day to day). Each day
// prints one "autoplay ..." line, then a table follows. --trace adds a "build ..." line per tower
// bought; --replay plays those purchases again in a visible window, drawing the game as it goes,
// so a day can be watched (at the frame rate it was traced at). --seed plays the days with another
// seed than the one every run uses by default; --frame-rate plays with the frames of a display
// of that rate (60 by default); --speed plays at the game's speed 1x, 2x or 3x (F), fade and
// pictures included, and ends every day as at 1x; --aim has every planet's towers aim so (hold by default). --record
// writes the game's record of every day played (aliens by kind, the sun's health second by second,
// towers and their damage), as the build does for the planner's table that reports and medals
// compare with. `--level endless` plays the endless night after the days asked for (alone when no
// day is), until the sun falls; --seed also seeds its waves; it has no trace to replay. Run it from
// build/, where data/ lies. Only --replay needs a
// display: the days are played by a game without its screen, which needs no window and no OpenGL.
#include "autoplay.h"
#include "strategies.h"

#include "audio/sound.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/program.h"
#include "platform/platform.h"
#include "world/campaign.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Play passes far faster than sound could: OpenAL Soft's null device takes the effects and the
// music without a sound card and without writing anything.
static const bool silentSound = setenv("ALSOFT_DRIVERS", "null", 1) == 0;
Sound soundSystem(44100, 16, 2);

namespace {

constexpr double ReplayDrawSeconds = 0.1;  // of play between two frames drawn

struct Options {
    std::vector<int> levels;
    bool endless = false;
    std::vector<std::string> strategies;
    std::vector<Difficulty> modes;
    bool trace = false;
    std::string recordFile;
    unsigned seed = DefaultDaySeed;
    double frameRate = DefaultFrameRate;
    int speed = 1;
    AimMode aim = AimMode::Hold;
    std::string replayFile;
};

bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--level" && hasValue && std::string(argv[i + 1]) == "endless") {
            o.endless = true;
            ++i;
        } else if (arg == "--level" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end || n < 1 || n > LastDay) return false;
            o.levels.push_back(static_cast<int>(n));
        } else if (arg == "--strategy" && hasValue) {
            if (!makeStrategy(argv[++i])) return false;
            o.strategies.push_back(argv[i]);
        } else if (arg == "--mode" && hasValue) {
            const DifficultyRow* row = findDifficulty(argv[++i]);
            if (!row) return false;
            o.modes.push_back(row->difficulty);
        } else if (arg == "--record" && hasValue) {
            o.recordFile = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(argv[++i], &end, 10);
            if (*end || n > 0xffffffffUL) return false;
            o.seed = static_cast<unsigned>(n);
        } else if (arg == "--frame-rate" && hasValue) {
            char* end = nullptr;
            const double hz = std::strtod(argv[++i], &end);
            if (*end || !(hz >= 1.0 && hz <= 1000.0)) return false;
            o.frameRate = hz;
        } else if (arg == "--speed" && hasValue) {
            const std::string speed = argv[++i];
            if (speed != "1" && speed != "2" && speed != "3") return false;
            o.speed = speed[0] - '0';
        } else if (arg == "--aim" && hasValue) {
            const AimModeRow* row = findAimMode(argv[++i]);
            if (!row) return false;
            o.aim = row->mode;
        } else if (arg == "--replay" && hasValue) {
            o.replayFile = argv[++i];
        } else {
            return false;
        }
    }
    if (o.endless && !o.replayFile.empty()) return false;
    if (o.strategies.empty()) o.strategies = strategyNames();
    if (o.modes.empty()) o.modes.push_back(Difficulty::Normal);
    return true;
}

void printTable(const std::vector<DayResult>& results)
{
    std::printf("\n%-5s %-8s %-14s %-7s %11s %8s %6s %7s %11s %6s\n", "day", "mode", "strategy", "outcome", "sun left",
                "time", "built", "spent", "kills", "bonus");
    for (const DayResult& r : results) {
        char sun[32], kills[32];
        std::snprintf(sun, sizeof sun, "%d/%d", static_cast<int>(r.sunHealth), static_cast<int>(r.maxSunHealth));
        std::snprintf(kills, sizeof kills, "%d/%d", r.kills, r.total);
        const std::string day = r.level == EndlessLevel ? "night" : std::to_string(r.level);
        std::printf("%-5s %-8s %-14s %-7s %11s %8.1f %6d %7d %11s %6d\n", day.c_str(), r.mode.c_str(), r.strategy.c_str(),
                    r.won ? "won" : "lost", sun, static_cast<double>(r.time), r.built, r.spent, kills, r.bonus);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--level N|endless]... [--mode casual|normal|veteran]...\n"
                     "          [--strategy idle|beginner|planner|planner-calls|beginner-calls|planner-upgrades]... [--trace]\n"
                     "          [--seed N] [--frame-rate HZ] [--speed 1|2|3] [--aim hold|sun|strongest|range] [--record FILE]\n"
                     "       %s --replay TRACEFILE [--level N]... [--mode NAME] [--seed N] [--frame-rate HZ] [--speed 1|2|3]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const bool replay = !options.replayFile.empty();
    std::map<int, std::vector<BuildRecord>> traced;
    if (replay) {
        std::ifstream in(options.replayFile);
        traced = readTrace(in);
        if (!in.eof()) {
            std::fprintf(stderr, "[Error] cannot read the trace %s\n", options.replayFile.c_str());
            return 1;
        }
        if (options.levels.empty())
            for (const auto& day : traced) options.levels.push_back(day.first);
    }
    if (replay && !openGameWindow(platform::WindowHints())) return 1;

    Game game;
    if (replay)
        game.init();
    else
        game.initWithoutScreen();
    soundSystem.stopMusic();

    std::vector<int> days = options.levels;
    if (days.empty() && !options.endless)
        for (int day = 1; day <= LastDay; ++day) days.push_back(day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    std::vector<DayResult> results;
    DayOptions dayOptions;
    dayOptions.seed = options.seed;
    dayOptions.frameRate = options.frameRate;
    dayOptions.speed = options.speed;
    dayOptions.aim = options.aim;
    const std::vector<std::string> strategies = replay ? std::vector<std::string>{"replay"} : options.strategies;
    for (Difficulty mode : options.modes) {
        for (const std::string& name : strategies) {
            dayOptions.difficulty = mode;
            startCampaign();
            for (int day : days) {
                bool loaded = false;
                if (replay) {
                    ReplayStrategy strategy(traced[day]);
                    const FrameTimer drawTimer = FrameTimer::fixedFrames(1.0 / options.frameRate);
                    const double started = platform::time();
                    float drawnAt = -1.0f;
                    dayOptions.afterFrame = [&](Game& g, int) {
                        if (g.levelTime - drawnAt < ReplayDrawSeconds) return;
                        drawnAt = g.levelTime;
                        g.draw(drawTimer);
                        // No faster than play: a fast machine would show a day in seconds.
                        const double ahead = g.levelTime - (platform::time() - started);
                        if (ahead > 0.0) platform::sleep(ahead);
                    };
                    results.push_back(playDay(game, day, strategy, loaded, dayOptions));
                } else {
                    results.push_back(playDay(game, day, *makeStrategy(name), loaded, dayOptions));
                }
                if (!loaded) {
                    std::fprintf(stderr, "[Error] there is no playable level %d\n", day);
                    return 1;
                }
                if (options.trace) {
                    for (const BuildRecord& b : results.back().builds) std::printf("%s\n", buildLine(day, b).c_str());
                    for (const UpgradeRecord& u : results.back().upgrades)
                        std::printf("%s\n", upgradeLine(day, u).c_str());
                }
                std::printf("%s\n", resultLine(results.back()).c_str());
                std::fflush(stdout);
            }
            if (options.endless) {
                bool loaded = false;
                results.push_back(playEndlessNight(game, *makeStrategy(name), loaded, dayOptions));
                if (!loaded) {
                    std::fprintf(stderr, "[Error] there is no playable level %d for the endless night\n", LastDay);
                    return 1;
                }
                std::printf("%s\n", resultLine(results.back()).c_str());
                std::fflush(stdout);
            }
        }
    }
    if (!options.recordFile.empty()) {
        std::ofstream out(options.recordFile);
        for (const DayResult& r : results)
            if (r.level != EndlessLevel) writeDayRecord(out, r.record);
        if (!out.flush()) {
            std::fprintf(stderr, "[Error] cannot write %s\n", options.recordFile.c_str());
            return 1;
        }
    }
    // The table by day, the strategies of a day together, the endless night last.
    const auto order = [](const DayResult& r) { return r.level == EndlessLevel ? LastDay + 1 : r.level; };
    std::stable_sort(results.begin(), results.end(), [&](const DayResult& a, const DayResult& b) { return order(a) < order(b); });
    printTable(results);
    game.unloadLevel();
    game.shutdown();
    platform::terminate();
    (void)silentSound;
    return 0;
}
