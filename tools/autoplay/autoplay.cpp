#include "autoplay.h"

#include "audio/sound.h"
#include "core/frame_timer.h"
#include "core/game.h"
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
#include <sstream>

namespace {

constexpr float Step = 0.02f;            // one frame is one simulation step of the game's length
// Where the spiralling aliens' clock starts; it then ticks once per simulated second.
constexpr long ClockStart = 1800000000L;
// Sound effects finish in real time, which passes far slower than play does here; stopping them
// now and then keeps them from taking every source.
constexpr int StepsBetweenSoundStops = 50;

const Game* clockedGame = nullptr;

long simulatedClock()
{
    return ClockStart + (clockedGame ? static_cast<long>(clockedGame->levelTime) : 0L);
}

const FrameTimer& stepTimer()
{
    static const FrameTimer timer = FrameTimer::fixedFrames(Step);
    return timer;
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

bool dayComplete(const Game& game)
{
    return game.levelTime >= static_cast<float>(game.level->duration) && EnemyManager::instance().isEmpty();
}

}  // namespace

int Shop::credits() const { return counter().balance(); }

const std::vector<std::string>& Shop::offeredTypes() const { return game.level->towerTypes; }

const std::vector<Planet*>& Shop::planets() const { return game.level->planets; }

TowerShop& Shop::counter() const { return game; }

bool Shop::buy(int planet, const std::string& type)
{
    const std::vector<Planet*>& list = planets();
    if (planet < 0 || planet >= static_cast<int>(list.size())) return false;
    if (std::find(offeredTypes().begin(), offeredTypes().end(), type) == offeredTypes().end()) return false;
    const int before = credits();
    if (!counter().buy(*list[static_cast<size_t>(planet)], type)) return false;
    result.built += 1;
    result.spent += before - credits();
    result.builds.push_back({stepCount, game.levelTime, type, planet, list[static_cast<size_t>(planet)]->name});
    return true;
}

DayResult playDay(Game& game, int level, Strategy& strategy, bool& loaded, unsigned seed, const StepHook& afterStep)
{
    DayResult result;
    result.level = level;
    result.strategy = strategy.name();

    resetGameState();
    levelNumber = level;
    loaded = !game.loadLevel() && game.level && !game.level->planets.empty();
    if (!loaded) return result;
    game.startLevel();
    fadeValue = 0;
    clearEffects(game);
    broodCountdown = 60;
    std::srand(seed);
    clockedGame = &game;
    setSpiralClock(simulatedClock);

    result.maxSunHealth = game.level->maxSunHealth;
    int step = 0;
    Shop shop(game, result, step);
    strategy.startDay(game);
    strategy.decide(shop);
    int arrived = 0;
    while (game.sunHealth > 0.0f && !dayComplete(game)) {
        game.update(stepTimer());
        ++step;
        // A finished alien stays in the list for exactly one step, so each is counted once here.
        for (const Enemy* enemy : EnemyManager::instance().enemies()) {
            if (!enemy->finished) continue;
            if (enemy->killed) ++result.kills;
            else ++arrived;
        }
        if (step % StepsBetweenSoundStops == 0) soundSystem.stopAllSounds();
        strategy.decide(shop);
        if (afterStep) afterStep(game, step);
    }

    setSpiralClock(nullptr);
    clockedGame = nullptr;
    // The aliens that were finished in the last step still count towards the day's total.
    const int alive = static_cast<int>(std::count_if(EnemyManager::instance().enemies().begin(),
                                                      EnemyManager::instance().enemies().end(),
                                                      [](const Enemy* e) { return !e->finished; }));
    result.won = game.sunHealth > 0.0f;
    result.sunHealth = std::max(0.0f, game.sunHealth);
    result.time = game.levelTime;
    result.total = result.kills + arrived + alive + aliensStillToCome(*game.level);
    return result;
}

std::string resultLine(const DayResult& r)
{
    char line[256];
    std::snprintf(line, sizeof line, "autoplay level=%d strategy=%s outcome=%s sun=%d/%d time=%.2f built=%d spent=%d kills=%d/%d",
                  r.level, r.strategy.c_str(), r.won ? "won" : "lost", static_cast<int>(std::floor(r.sunHealth)),
                  static_cast<int>(std::lround(r.maxSunHealth)), static_cast<double>(r.time), r.built, r.spent, r.kills,
                  r.total);
    return line;
}

std::string buildLine(int level, const BuildRecord& b)
{
    char line[256];
    std::snprintf(line, sizeof line, "build level=%d step=%d time=%.2f type=%s planet=%d name=%s", level, b.step,
                  static_cast<double>(b.time), b.type.c_str(), b.planet + 1, b.planetName.c_str());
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
