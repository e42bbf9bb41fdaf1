#pragma once

#include "combat/aim_mode.h"
#include "world/day_record.h"
#include "world/difficulty.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

class Game;
class Planet;
class TowerShop;

// Plays whole days through the game's own update, frame by frame, the way a player with a fixed
// habit would, and reports how the day ended. Nothing is drawn, so the game may be one without a
// screen (Game::initWithoutScreen), which needs neither a window nor an OpenGL context; a game
// from Game::init can be drawn after each frame.
//
// A day starts as the game starts it (Game::goToDay: the fade and the pictures, during which a
// player cannot pick a planet), and ends by the game's own rules: the sun destroyed, or the day
// complete. It is repeatable: it starts from a fixed seed of the C library's generator, with the
// effects of earlier days cleared and the spiralling aliens' clock running on simulated time. The
// dragons' brood countdown goes on from day to day as in the game; startCampaign puts it back to
// its program-start value.

// One tower bought during a day.
struct BuildRecord {
    int step = 0;        // frames since the day started, counted before the purchase
    float time = 0.0f;   // level time of that step
    std::string type;
    int planet = 0;      // index into the level's planets
    std::string planetName;
};

// One level bought for a standing tower during a day.
struct UpgradeRecord {
    int step = 0;
    float time = 0.0f;
    std::string type;
    int level = 0;       // the level it rose to
    int planet = 0;      // index into the level's planets
    int slot = 0;
};

// The level number results give the endless night.
constexpr int EndlessLevel = 0;

struct DayResult {
    int level = 0;                // the day, or EndlessLevel
    std::string mode = "normal";  // the difficulty's name
    std::string strategy;
    bool won = false;
    float sunHealth = 0.0f;     // what was left, never below 0
    float maxSunHealth = 0.0f;
    float time = 0.0f;          // level time when the day was won or lost
    int built = 0;
    int kills = 0;
    int total = 0;              // every alien of the day: finished, alive, and still to come
    // The game's ledger as the day ended.
    int spent = 0;              // every purchase
    int calls = 0;              // spawn groups called in early
    int bonus = 0;              // credits those calls earned
    int refunds = 0;            // credits undone purchases gave back
    int shots = 0;              // fired by the towers standing at the end
    int hits = 0;               // of those, the ones that struck their target
    std::vector<BuildRecord> builds;
    std::vector<UpgradeRecord> upgrades;
    DayRecord record;           // the game's own record of the day, as a report shows it
};

// The strategy's hands: buys towers for it through the game's shop, as the build button does, and
// keeps the record.
class Shop {
public:
    Shop(Game& game, DayResult& result, const int& step) : game(game), result(result), stepCount(step) {}

    Game& currentGame() const { return game; }
    int step() const { return stepCount; }  // frames since the day started
    int credits() const;
    const std::vector<std::string>& offeredTypes() const;
    std::span<Planet* const> planets() const;  // the planets the GUI offers: those in play
    // True when the tower was built and paid for.
    bool buy(int planet, const std::string& type);
    // True when the tower in that slot rose a level and it was paid for.
    bool upgrade(int planet, int slot);
    // Calls the next spawn group in now, as the E key does; true when one was called.
    bool callNextGroup();

private:
    TowerShop& counter() const;

    Game& game;
    DayResult& result;
    const int& stepCount;
};

// A habit of play: ten times a second of play, while the screen is clear, it may buy towers.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual const char* name() const = 0;
    virtual void startDay(const Game& /*game*/) {}
    virtual void decide(Shop& shop) = 0;
};

// What playDay runs after every frame and its purchases, so that the replay can draw; may be empty.
using StepHook = std::function<void(Game&, int frame)>;

// The seed of the C library's generator at the start of every day, unless another is asked for.
constexpr unsigned DefaultDaySeed = 20261214u;
// Frames a second of a player's display, unless another rate is asked for.
constexpr double DefaultFrameRate = 60.0;

struct DayOptions {
    unsigned seed = DefaultDaySeed;  // other seeds send the aliens in from other sides
    double frameRate = DefaultFrameRate;
    AimMode aim = AimMode::Hold;     // every planet's towers aim so, as if the player chose it on each
    Difficulty difficulty = Difficulty::Normal;
    // The game's speed (F): 1, 2 or 3. The fade, the pictures and the looks move with the steps,
    // so a day ends the same at every speed.
    int speed = 1;
    StepHook afterFrame;
};

// What a fresh program start leaves behind for the days to come: the brood countdown.
void startCampaign();

// Goes to day `level` and plays it with the strategy until the sun is destroyed or the day is
// complete. Returns false in `loaded` when the level file is missing or unreadable; the result is
// then empty. A curve that holds for one seed only is luck.
DayResult playDay(Game& game, int level, Strategy& strategy, bool& loaded, const DayOptions& options = {});

// Starts the endless night (Game::startEndlessNight, its waves made from the options' seed) and
// plays it with the strategy until the sun falls, at most `limit` seconds of night: a night that
// lasts that long counts as won. The result's time and kills are the night's score.
DayResult playEndlessNight(Game& game, Strategy& strategy, bool& loaded, const DayOptions& options = {},
                           float limit = 3600.0f);

// "autoplay level=N mode=DIFFICULTY strategy=NAME outcome=won|lost sun=H/MAX time=SECONDS built=COUNT
// spent=CREDITS kills=K/TOTAL shots=FIRED hits=STRUCK upgrades=COUNT called=CALLS bonus=CREDITS
// refunds=CREDITS": shots and hits of the towers standing at the end, the last four from the game's
// ledger. The endless night's line says "level=endless".
std::string resultLine(const DayResult& result);
// "build level=N step=FRAME time=SECONDS type=TYPE planet=INDEX name=NAME", the planet counted from 1.
std::string buildLine(int level, const BuildRecord& build);
// "upgrade level=N step=FRAME time=SECONDS type=TYPE to=LEVEL planet=INDEX slot=SLOT", both counted from 1.
std::string upgradeLine(int level, const UpgradeRecord& upgrade);
// The purchases of a trace by level: its well-formed "build ..." lines; everything else is skipped.
std::map<int, std::vector<BuildRecord>> readTrace(std::istream& in);
