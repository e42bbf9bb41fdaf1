// The game left running for hours, in minutes: plays the whole game again and again at its highest
// speed through the real update and drawing, the planner building as credits come in, and records
// what the process holds at the end of every day and every game:
//   corvantis-soak [--hours H] [--loops N] [--days N] [--frame SECONDS] [--night-hours H]
// --hours plays whole games until that much game time has passed (default 2), --loops plays that
// many games instead, --days ends each game after that day (default: the last day there is),
// --night-hours plays the endless night after each game's days for that much game time, the sun
// held up so the night lasts (a row every tenth of it: its growth is measured from the first
// tenth on, once the night's sky has filled),
// --frame sets the length of a frame (default 0.08 s, a slow machine's pace; every step stays
// 0.02 s; at 3x a frame plays at most a quarter second, so longer frames play no faster). Run it from build/, where data/ lies, under a display. It fails (exit status 1) when
// anything counted at the end of a game is higher after a later game than after the first: open
// files, GL textures, buffers, display lists, framebuffers and renderbuffers, OpenAL sources and
// buffers, and resident memory beyond a small allowance for the allocator.
#include "strategies.h"

#include "audio/sound.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "core/object_census.h"
#include "core/program.h"
#include "platform/platform.h"
#include "render/shader.h"
#include "world/enemy_manager.h"
#include "world/level.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

// Play runs many times faster than sound: OpenAL Soft's null device takes effects and music without
// a sound card and without writing anything, unless the caller chose a device.
static const bool silentSound = setenv("ALSOFT_DRIVERS", "null", 0) == 0;
Sound soundSystem(44100, 16, 2);

namespace {

constexpr int HighestSpeed = 3;
// Resident memory may move by this much between games without counting as growth: the allocator's
// pages are trimmed before each reading, but not every page comes back.
constexpr double RssAllowanceMb = 4.0;

struct Options {
    double hours = 2.0;
    int loops = 0;          // 0: as many as the hours take
    int lastDay = 0;        // 0: the game's own last day
    double frameSeconds = 0.08;
    double nightHours = 0.0;  // 0: no night
};

// What the process holds at one moment.
struct Holdings {
    double rssMb = 0.0;
    int files = 0;
    ObjectCensus objects;
};

// Memory in use, not what the C library's allocator keeps for later: free pages go back first.
double residentMb()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int openFiles()
{
    int n = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++n;
    return n - 1;  // the listing's own
}

Holdings holdings()
{
    Holdings h;
    h.rssMb = residentMb();
    h.files = openFiles();
    h.objects = ObjectCensus::take();
    return h;
}

struct Row {
    int loop = 0;
    std::string what;     // "day N won", "day N lost", "day N skipped", "night", "game over"
    double gameHours = 0.0;
    Holdings held;
};

void printHeader()
{
    std::printf("%4s  %-12s %7s %7s %5s %8s %7s %5s %4s %4s %6s %6s\n", "loop", "when", "game h", "RSS MB", "files",
                "textures", "buffers", "lists", "fbos", "rbos", "AL src", "AL buf");
}

void printRow(const Row& r)
{
    const Holdings& h = r.held;
    const ObjectCensus& o = h.objects;
    std::printf("%4d  %-12s %7.2f %7.1f %5d %8d %7d %5d %4d %4d %6d %6d\n", r.loop, r.what.c_str(), r.gameHours,
                h.rssMb, h.files, o.textures, o.buffers, o.lists, o.framebuffers, o.renderbuffers, o.alSources,
                o.alBuffers);
    std::fflush(stdout);
}

bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        char* end = nullptr;
        const double value = std::strtod(argv[i + 1], &end);
        if (*end || !(value > 0.0)) return false;
        if (arg == "--hours") o.hours = value;
        else if (arg == "--loops") o.loops = static_cast<int>(value);
        else if (arg == "--days") o.lastDay = static_cast<int>(value);
        else if (arg == "--frame") o.frameSeconds = value;
        else if (arg == "--night-hours") o.nightHours = value;
        else return false;
    }
    return argc % 2 == 1;
}

// A new kind of alien's card holds play until a key or a click: the soak reads it at once, as a
// player would.
void dismissCards()
{
    if (gamePhase.takes(Input::Dismiss)) gamePhase.aliens.dismiss();
}

constexpr unsigned NightSeed = 20261215u;
constexpr int NightRows = 10;

// The endless night, played for options.nightHours of game time with the sun held up, a row every
// tenth of it. Returns the game time played; false in `flat` when a row after the first grew
// beyond the first's.
double playNight(Game& game, Strategy& planner, Shop& shop, const Options& options, int loop, double hoursBefore,
                 std::vector<Row>& rows, bool& flat)
{
    if (!game.startEndlessNight(NightSeed)) return 0.0;
    FrameTimer timer = FrameTimer::fixedFrames(options.frameSeconds);
    planner.startDay(game);
    const double seconds = options.nightHours * 3600.0;
    double nextRow = seconds / NightRows;
    std::size_t firstIndex = 0;  // of the night's first row; 0 before it
    while (game.levelTime < seconds && game.night) {
        game.sunHealth = game.level->maxSunHealth;  // a soak of the night, not of its end
        dismissCards();
        if (gamePhase.inPlay()) planner.decide(shop);
        game.draw(timer);
        game.update(timer);
        if (game.levelTime < nextRow) continue;
        nextRow += seconds / NightRows;
        // Sources count while their explosions play: only those left over after a stop are held.
        soundSystem.stopAllSounds();
        char what[32];
        std::snprintf(what, sizeof what, "night %zu al", EnemyManager::instance().enemies().size());
        rows.push_back({loop, what, hoursBefore + game.levelTime / 3600.0, holdings()});
        printRow(rows.back());
        if (firstIndex == 0) {
            firstIndex = rows.size() - 1;
            continue;
        }
        const Row& firstRow = rows[firstIndex];
        const std::string grown = rows.back().held.objects.growthSince(firstRow.held.objects);
        if (!grown.empty() || rows.back().held.rssMb > firstRow.held.rssMb + RssAllowanceMb) {
            std::printf("soak: the night grew since its first row: %s RSS %.1f -> %.1f MB\n", grown.c_str(),
                        firstRow.held.rssMb, rows.back().held.rssMb);
            flat = false;
        }
    }
    return game.levelTime;
}

// One whole game, from Game::init to Game::shutdown, as the state machine runs it, with the planner
// at the shop. Appends a row at the end of every day (told apart by the game's own count of days
// ended, whatever the allocator does with the levels); returns the game time played.
double playGame(int loop, const Options& options, double hoursBefore, std::vector<Row>& rows, bool& nightFlat)
{
    auto owned = std::make_unique<Game>();
    Game& game = *owned;
    game.init();
    gameSpeed = HighestSpeed;
    FrameTimer timer = FrameTimer::fixedFrames(options.frameSeconds);

    std::unique_ptr<Strategy> planner = makeStrategy("planner");
    DayResult day;
    int step = 0;
    Shop shop(game, day, step);
    int daysSeen = game.daysEnded();
    planner->startDay(game);

    double played = 0.0;
    while (!gamePhase.frozen()) {
        dismissCards();
        if (game.level && !game.level->planets.empty()) planner->decide(shop);
        const int stepsBefore = game.levelSteps;
        game.draw(timer);
        game.update(timer);
        // The steps played, not the frame's length times the speed: a frame plays a quarter second at most.
        played += Game::StepSeconds * (game.levelSteps >= stepsBefore ? game.levelSteps - stepsBefore : game.levelSteps);
        ++step;
        if (game.daysEnded() == daysSeen || !game.lastDay()) continue;

        // A day ended: the next one is loaded, or the same one again after the sun was lost.
        daysSeen = game.daysEnded();
        const DayRecord& ended = *game.lastDay();
        const bool lost = ended.outcome == DayRecord::Outcome::Lost;
        rows.push_back({loop, "day " + std::to_string(ended.day) + " " + outcomeName(ended.outcome),
                        hoursBefore + played / 3600.0, holdings()});
        printRow(rows.back());
        if (options.lastDay > 0 && ended.day >= options.lastDay && !lost) break;
        // A day the planner cannot win is skipped with N, as a player would, or the game never ends.
        if (lost) skipLevelRequested = true;
        day = DayResult();
        step = 0;
        if (game.level && !gamePhase.frozen()) planner->startDay(game);
    }
    if (options.nightHours > 0.0) {
        day = DayResult();
        step = 0;
        played += playNight(game, *planner, shop, options, loop, hoursBefore + played / 3600.0, rows, nightFlat);
    }
    game.shutdown();
    owned.reset();  // the sun's spheres go with the game
    rows.push_back({loop, "game over", hoursBefore + played / 3600.0, holdings()});
    printRow(rows.back());
    return played;
}

// Every count at the end of a later game against the end of the first; false when one grew.
bool nothingGrew(const std::vector<Row>& rows)
{
    const Row* first = nullptr;
    bool flat = true;
    for (const Row& r : rows) {
        if (r.what != "game over") continue;
        if (!first) {
            first = &r;
            continue;
        }
        if (r.held.files > first->held.files) {
            std::printf("soak: open files grew from %d after game 1 to %d after game %d\n", first->held.files,
                        r.held.files, r.loop);
            flat = false;
        }
        const std::string grown = r.held.objects.growthSince(first->held.objects);
        if (!grown.empty()) {
            std::printf("soak: after game %d against game 1: %s\n", r.loop, grown.c_str());
            flat = false;
        }
        if (r.held.rssMb > first->held.rssMb + RssAllowanceMb) {
            std::printf("soak: resident memory grew from %.1f MB after game 1 to %.1f MB after game %d\n",
                        first->held.rssMb, r.held.rssMb, r.loop);
            flat = false;
        }
    }
    return flat;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--hours H] [--loops N] [--days N] [--frame SECONDS] [--night-hours H]\n", argv[0]);
        return 2;
    }
    platform::WindowHints hidden;
    hidden.visible = false;
    if (!openGameWindow(hidden)) return 1;

    std::vector<Row> rows;
    printHeader();
    rows.push_back({0, "start", 0.0, holdings()});
    printRow(rows.back());
    double seconds = 0.0;
    bool nightFlat = true;
    for (int loop = 1; options.loops > 0 ? loop <= options.loops : seconds < options.hours * 3600.0; ++loop) {
        seconds += playGame(loop, options, seconds / 3600.0, rows, nightFlat);
    }
    const bool flat = nothingGrew(rows) && nightFlat;
    std::printf("soak: %.2f hours of game time in %zu games: %s\n", seconds / 3600.0,
                static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.what == "game over"; })),
                flat ? "nothing grew after the first game" : "GREW");
    releaseShaders();
    platform::terminate();
    (void)silentSound;
    return flat ? 0 : 1;
}
