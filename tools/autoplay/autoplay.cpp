#include "autoplay.h"

#include "audio/sound.h"
#include "combat/tower.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "effects/hit.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

// Where the spiralling aliens' clock starts; it then ticks once per simulated second.
constexpr long ClockStart = 1800000000L;
// Sound effects finish in real time, which passes far slower than play does here; stopping them
// now and then keeps them from taking every source.
constexpr int FramesBetweenSoundStops = 50;
// A player looks at the sky and acts about ten times a second of play, at any frame rate: the
// game plays in steps of 0.02 s, so every fifth step is a moment to act, and a frame of 30, 60 or
// 144 a second ends at each of them, also at 2x and 3x (60 frames at 3x play as 20 at 1x).
constexpr int StepsBetweenLooks = 5;

const Game* clockedGame = nullptr;

long simulatedClock()
{
    return ClockStart + (clockedGame ? static_cast<long>(clockedGame->levelTime) : 0L);
}

// Earlier days leave explosions and hits behind, and they draw from the generator as they age.
void clearEffects(Game& game)
{
    game.explosions.clear();
    hits().clear();
}

int aliensStillToCome(const Level& level)
{
    int count = 0;
    const int active = std::clamp(level.header.spawnPointCount, 0, static_cast<int>(level.spawnPoints.size()));
    for (int i = 0; i < active; ++i) {
        const SpawnPoint& p = *level.spawnPoints[static_cast<size_t>(i)];
        if (isEnemyType(p.enemyType.c_str())) count += std::max(0, p.count - p.spawned);
    }
    return count;
}

// "key=value" into value; false when the key differs or the value is not wholly a number.
bool readField(const std::string& field, const char* key, std::string& value)
{
    const size_t length = std::strlen(key);
    if (field.compare(0, length, key) != 0) return false;
    value = field.substr(length);
    return true;
}

bool readField(const std::string& field, const char* key, int& value)
{
    std::string text;
    if (!readField(field, key, text)) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool readField(const std::string& field, const char* key, float& value)
{
    std::string text;
    if (!readField(field, key, text) || text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

int Shop::credits() const { return counter().balance(); }

const std::vector<std::string>& Shop::offeredTypes() const { return game.level->towerTypes; }

std::span<Planet* const> Shop::planets() const { return game.level->activePlanets(); }

TowerShop& Shop::counter() const { return game; }

bool Shop::buy(int planet, const std::string& type)
{
    const std::span<Planet* const> list = planets();
    if (planet < 0 || planet >= static_cast<int>(list.size())) return false;
    if (std::find(offeredTypes().begin(), offeredTypes().end(), type) == offeredTypes().end()) return false;
    if (!counter().buy(*list[static_cast<size_t>(planet)], type)) return false;
    result.built += 1;
    result.builds.push_back({stepCount, game.levelTime, type, planet, list[static_cast<size_t>(planet)]->name});
    return true;
}

bool Shop::upgrade(int planet, int slot)
{
    const std::span<Planet* const> list = planets();
    if (planet < 0 || planet >= static_cast<int>(list.size())) return false;
    Planet& where = *list[static_cast<size_t>(planet)];
    if (!counter().upgrade(where, slot)) return false;
    const Tower& tower = *where.slots[slot];
    result.upgrades.push_back({stepCount, game.levelTime, tower.typeName, tower.level, planet, slot});
    return true;
}

bool Shop::callNextGroup()
{
    WaveCaller& caller = game;
    return caller.callNextGroup() >= 0;
}

void startCampaign() { broodCountdown = 60; }

namespace {

// Plays the day or night the game has just started until the sun falls, the day is complete or
// `limit` seconds have passed.
void playOut(Game& game, Strategy& strategy, DayResult& result, const DayOptions& options, float limit)
{
    clearEffects(game);
    for (Planet* planet : game.level->planets) planet->aim = options.aim;
    std::srand(options.seed);
    clockedGame = &game;
    setSpiralClock(simulatedClock);

    result.maxSunHealth = game.level->maxSunHealth;
    const FrameTimer frameTimer = FrameTimer::fixedFrames(1.0 / options.frameRate);
    int frame = 0;
    Shop shop(game, result, frame);
    strategy.startDay(game);
    int lastLook = -1;
    while (game.sunHealth > 0.0f && !game.levelComplete() && game.levelTime < limit) {
        // As for a player, who picks a planet in the view only on a clear screen.
        const int look = game.levelSteps / StepsBetweenLooks;
        if (look != lastLook) {
            lastLook = look;
            if (gamePhase.inPlay()) strategy.decide(shop);
        }
        game.update(frameTimer);
        ++frame;
        if (frame % FramesBetweenSoundStops == 0) soundSystem.stopAllSounds();
        if (options.afterFrame) options.afterFrame(game, frame);
    }

    setSpiralClock(nullptr);
    clockedGame = nullptr;
    const int alive = static_cast<int>(std::count_if(EnemyManager::instance().enemies().begin(),
                                                      EnemyManager::instance().enemies().end(),
                                                      [](const Enemy* e) { return !e->finished; }));
    result.won = game.sunHealth > 0.0f;
    result.sunHealth = std::max(0.0f, game.sunHealth);
    result.time = game.levelTime;
    result.kills = game.kills;
    result.spent = game.ledger.total(Ledger::Entry::Purchase);
    result.calls = game.ledger.entries(Ledger::Entry::Bonus);
    result.bonus = game.ledger.total(Ledger::Entry::Bonus);
    result.refunds = game.ledger.total(Ledger::Entry::Refund);
    result.total = game.kills + game.arrivals + alive + aliensStillToCome(*game.level);
    for (const Planet* planet : game.level->planets) {
        for (const Tower* tower : planet->slots) {
            if (!tower) continue;
            result.shots += tower->shots;
            result.hits += tower->hits;
        }
    }
}

// A fresh game state at the options' difficulty, and the result that names what is played.
DayResult startPlay(Game& game, int level, const Strategy& strategy, const DayOptions& options)
{
    DayResult result;
    result.level = level;
    result.strategy = strategy.name();
    result.mode = difficultyRow(options.difficulty).name;
    resetGameState();
    gameSpeed = options.speed;
    game.setDifficulty(options.difficulty);
    return result;
}

}  // namespace

DayResult playDay(Game& game, int level, Strategy& strategy, bool& loaded, const DayOptions& options)
{
    DayResult result = startPlay(game, level, strategy, options);
    loaded = game.goToDay(level) && game.level && !game.level->planets.empty();
    if (!loaded) return result;
    playOut(game, strategy, result, options, std::numeric_limits<float>::infinity());
    result.record = game.recordOfDay(result.won ? DayRecord::Outcome::Won : DayRecord::Outcome::Lost);
    return result;
}

DayResult playEndlessNight(Game& game, Strategy& strategy, bool& loaded, const DayOptions& options, float limit)
{
    DayResult result = startPlay(game, EndlessLevel, strategy, options);
    loaded = game.startEndlessNight(options.seed) && !game.level->planets.empty();
    if (loaded) playOut(game, strategy, result, options, limit);
    return result;
}

std::string resultLine(const DayResult& r)
{
    char line[256];
    const std::string level = r.level == EndlessLevel ? "endless" : std::to_string(r.level);
    std::snprintf(line, sizeof line,
                  "autoplay level=%s mode=%s strategy=%s outcome=%s sun=%d/%d time=%.2f built=%d spent=%d kills=%d/%d "
                  "shots=%d hits=%d upgrades=%d",
                  level.c_str(), r.mode.c_str(), r.strategy.c_str(), r.won ? "won" : "lost", static_cast<int>(std::floor(r.sunHealth)),
                  static_cast<int>(std::lround(r.maxSunHealth)), static_cast<double>(r.time), r.built, r.spent, r.kills,
                  r.total, r.shots, r.hits, static_cast<int>(r.upgrades.size()));
    char ledger[96];
    std::snprintf(ledger, sizeof ledger, " called=%d bonus=%d refunds=%d", r.calls, r.bonus, r.refunds);
    return line + std::string(ledger);
}

std::string buildLine(int level, const BuildRecord& b)
{
    char line[256];
    std::snprintf(line, sizeof line, "build level=%d step=%d time=%.2f type=%s planet=%d name=%s", level, b.step,
                  static_cast<double>(b.time), b.type.c_str(), b.planet + 1, b.planetName.c_str());
    return line;
}

std::string upgradeLine(int level, const UpgradeRecord& u)
{
    char line[256];
    std::snprintf(line, sizeof line, "upgrade level=%d step=%d time=%.2f type=%s to=%d planet=%d slot=%d", level, u.step,
                  static_cast<double>(u.time), u.type.c_str(), u.level, u.planet + 1, u.slot + 1);
    return line;
}

std::map<int, std::vector<BuildRecord>> readTrace(std::istream& in)
{
    std::map<int, std::vector<BuildRecord>> builds;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, level, step, time, type, planet;
        if (!(fields >> word >> level >> step >> time >> type >> planet) || word != "build") continue;
        BuildRecord b;
        int day = 0;
        const size_t nameAt = line.find(" name=");
        if (!readField(level, "level=", day) || !readField(step, "step=", b.step) ||
            !readField(time, "time=", b.time) || !readField(type, "type=", b.type) ||
            !readField(planet, "planet=", b.planet) || nameAt == std::string::npos)
            continue;
        if (day < 1 || b.step < 0 || b.planet < 1) continue;
        b.planet -= 1;
        b.planetName = line.substr(nameAt + 6);
        builds[day].push_back(b);
    }
    return builds;
}
