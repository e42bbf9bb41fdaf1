#include "world/endless_night.h"

#include "world/level.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

// One kind of alien in the night's mix: how many waves of it a round of the mix holds and from
// which round on, how many aliens a wave of it brings at the night's start and how many more per
// minute of night, and how close together they come. Swarms open the night, the armoured and the
// dragons join in later rounds. The young dragons come with their mother, never on their own.
struct NightKind {
    const char* key;
    int weight;
    int firstRound;
    float count;
    float countPerMinute;
    float interval;  // seconds between two aliens of a wave
};

namespace {

// clang-format off
const NightKind nightKinds[] = {
    // key   weight round count  +/min  interval
    {"1",    2,     0,    40.0f, 6.0f,  0.30f},  // caco
    {"2",    2,     0,    35.0f, 5.0f,  0.30f},  // cube
    {"3",    2,     1,    6.0f,  1.0f,  2.50f},  // wind serpent
    {"11",   2,     1,    30.0f, 5.0f,  0.30f},  // fighter
    {"10",   2,     1,    35.0f, 6.0f,  0.25f},  // dolphin
    {"4",    3,     1,    7.0f,  0.1f,  2.50f},  // armoured serpent
    {"21",   1,     2,    25.0f, 4.0f,  0.30f},  // green dragon
    {"22",   1,     2,    20.0f, 3.0f,  0.40f},  // azure dragon
    {"5",    1,     2,    1.0f,  0.1f,  5.00f},  // dragon, with its brood
};
// clang-format on

constexpr float FirstWaveStart = 3.0f;
constexpr float WaveSpacing = 10.0f;     // seconds from one wave's start to the next one's
constexpr float ToughnessPerMinute = 0.04f;  // the share of its health an alien gains per minute of night

float waveStart(int wave) { return FirstWaveStart + WaveSpacing * static_cast<float>(wave); }

}  // namespace

void EndlessNight::addRound()
{
    // A round is a shuffled bag of every kind the night has reached, each as often as its weight:
    // every night gets the same mix, only in its own order, so no seed is much easier than another.
    const std::size_t first = bag.size();
    for (std::size_t k = 0; k < std::size(nightKinds); ++k)
        for (int i = 0; i < nightKinds[k].weight && nightKinds[k].firstRound <= rounds; ++i) bag.push_back(static_cast<int>(k));
    ++rounds;
    // The generator's raw numbers, not a distribution: the standard fixes them, so a seed makes
    // the same night with every standard library.
    for (std::size_t i = bag.size() - 1; i > first; --i) std::swap(bag[i], bag[first + random() % (i - first + 1)]);
}

const NightKind& EndlessNight::nextKind()
{
    // Two waves of a kind in a row would bunch them up: another kind comes between, if need be
    // from the next round, before whatever this round has left.
    const auto another = [this] { return std::find_if(bag.rbegin(), bag.rend(), [this](int kind) { return kind != lastKind; }); };
    if (another() == bag.rend()) addRound();
    std::swap(*another(), bag.back());
    lastKind = bag.back();
    bag.pop_back();
    return nightKinds[lastKind];
}

float nightToughness(float seconds) { return 1.0f + ToughnessPerMinute * std::max(0.0f, seconds) / 60.0f; }

EndlessNight::EndlessNight(Level& level, unsigned seed) : random(seed)
{
    for (SpawnPoint* point : level.spawnPoints) {
        places.push_back(point->position);
        delete point;
    }
    level.spawnPoints.clear();
    if (places.empty()) places.push_back(Vector(0.0f, 0.0f, 10.0f));
    level.duration = std::numeric_limits<int>::max();
    extend(level, 0.0f);
}

bool EndlessNight::takesCall(const Level& level, float time, int aliensAlive) const
{
    const auto sending = std::count_if(level.spawnPoints.begin(), level.spawnPoints.end(), [time](const SpawnPoint* p) {
        return p->startTime <= time && p->spawned < p->count;
    });
    return roomFor(aliensAlive) && sending < MostWavesSending;
}

void EndlessNight::called(float seconds) { shift += std::max(0.0f, seconds); }

void EndlessNight::extend(Level& level, float time)
{
    std::vector<SpawnPoint*>& points = level.spawnPoints;
    for (SpawnPoint*& point : points) {
        if (point->spawned < point->count) continue;
        delete point;
        point = nullptr;
    }
    points.erase(std::remove(points.begin(), points.end(), nullptr), points.end());

    // A wave is as big and as tough as its place in the night's schedule makes it, however soon
    // calls bring it.
    for (; waveStart(waves) - shift < time + Lookahead; ++waves) {
        const NightKind& chosen = nextKind();
        const float scheduled = waveStart(waves);
        auto* point = new SpawnPoint();
        point->position = places[random() % places.size()];
        point->startTime = std::max(time, scheduled - shift);
        point->interval = chosen.interval;
        point->count = static_cast<int>(std::lround(chosen.count + chosen.countPerMinute * scheduled / 60.0f));
        point->enemyType = chosen.key;
        point->toughness = nightToughness(scheduled);
        points.push_back(point);
    }
    level.header.spawnPointCount = static_cast<int>(points.size());
}
