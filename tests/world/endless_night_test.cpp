// The endless night's wave generator: the same night for a seed, every kind of alien in the mix,
// growth without end, and a spawn list that stays short however long the night runs.
#include "world/endless_night.h"
#include "world/level.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A last day with two waves, whose places the night takes over.
struct LastDayLevel {
    LastDayLevel()
    {
        for (const Vector& at : {Vector(0, 0, 10), Vector(9, 12, 2)}) {
            auto* point = new SpawnPoint();
            point->position = at;
            point->startTime = 5.0f;
            point->count = 30;
            point->enemyType = "1";
            level.spawnPoints.push_back(point);
        }
        level.header.spawnPointCount = 2;
        level.duration = 320;
    }
    Level level;
};

struct Wave {
    float start;
    int count;
    std::string kind;
    float toughness;
    Vector place;
};

// The waves a night makes up to `seconds`, as they stand in the level when made.
std::vector<Wave> wavesOfNight(unsigned seed, float seconds)
{
    LastDayLevel day;
    EndlessNight night(day.level, seed);
    std::vector<Wave> waves;
    for (float t = 0.0f; t <= seconds; t += 5.0f) {
        night.extend(day.level, t);
        for (const SpawnPoint* p : day.level.spawnPoints)
            if (waves.empty() || p->startTime > waves.back().start)
                waves.push_back({p->startTime, p->count, p->enemyType, p->toughness, p->position});
    }
    return waves;
}

TEST(EndlessNight, TakesTheLastDaysSkyButNotItsWavesAndNeverEnds)
{
    LastDayLevel day;
    const EndlessNight night(day.level, 1);
    EXPECT_GT(day.level.duration, 1000000);
    ASSERT_FALSE(day.level.spawnPoints.empty());
    EXPECT_EQ(day.level.spawnPoints[0]->startTime, 3.0f);
    EXPECT_EQ(day.level.header.spawnPointCount, static_cast<int>(day.level.spawnPoints.size()));
    for (const SpawnPoint* p : day.level.spawnPoints) {
        EXPECT_LT(p->startTime, EndlessNight::Lookahead);
        EXPECT_EQ(p->spawned, 0);
        // From one of the day's places.
        EXPECT_TRUE(p->position.z == 10.0f || p->position.z == 2.0f) << p->position.z;
    }
}

TEST(EndlessNight, ASeedMakesTheSameNightAndAnotherSeedAnotherOrder)
{
    const auto kinds = [](const std::vector<Wave>& waves) {
        std::vector<std::string> list;
        for (const Wave& w : waves) list.push_back(w.kind);
        return list;
    };
    const std::vector<Wave> first = wavesOfNight(7, 600.0f);
    const std::vector<Wave> again = wavesOfNight(7, 600.0f);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, again[i].kind);
        EXPECT_EQ(first[i].count, again[i].count);
        EXPECT_EQ(first[i].place.x, again[i].place.x);
    }
    EXPECT_NE(kinds(first), kinds(wavesOfNight(8, 600.0f)));
}

TEST(EndlessNight, EveryKindComesAndEachGrowsInNumberAndHealth)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<Wave> waves = wavesOfNight(seed, 1800.0f);
        std::map<std::string, Wave> lastOfKind;
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const Wave& w = waves[i];
            EXPECT_GT(w.count, 0);
            EXPECT_FLOAT_EQ(w.toughness, nightToughness(w.start));
            if (i > 0) {
                EXPECT_GT(w.start, waves[i - 1].start);
                EXPECT_NE(w.kind, waves[i - 1].kind) << "at " << w.start << " s";
            }
            const auto earlier = lastOfKind.find(w.kind);
            if (earlier != lastOfKind.end()) {
                EXPECT_GE(w.count, earlier->second.count) << w.kind;
                EXPECT_GT(w.toughness, earlier->second.toughness) << w.kind;
            }
            lastOfKind[w.kind] = w;
        }
        // Every alien that a level can send, the young dragons coming with their mother.
        std::set<std::string> seen;
        for (const auto& kind : lastOfKind) seen.insert(kind.first);
        EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "4", "5", "10", "11", "21", "22"}));
        // The first minute opens with swarms only.
        for (const Wave& w : waves) {
            if (w.start < 30.0f) {
                EXPECT_TRUE(w.kind == "1" || w.kind == "2") << w.kind;
            }
        }
    }
    EXPECT_FLOAT_EQ(nightToughness(0.0f), 1.0f);
    EXPECT_GT(nightToughness(3600.0f), nightToughness(1800.0f));
}

TEST(EndlessNight, WavesThatSentEveryAlienLeaveTheList)
{
    LastDayLevel day;
    EndlessNight night(day.level, 3);
    std::size_t longest = 0;
    for (float t = 0.0f; t < 3600.0f; t += 1.0f) {
        night.extend(day.level, t);
        // What the game's spawning does: every wave that has started sends all of its aliens.
        for (SpawnPoint* p : day.level.spawnPoints)
            if (p->startTime < t) p->spawned = p->count;
        longest = std::max(longest, day.level.spawnPoints.size());
    }
    EXPECT_GT(night.wavesMade(), 300);
    EXPECT_LE(longest, static_cast<std::size_t>(EndlessNight::Lookahead / 5.0f));
    EXPECT_EQ(day.level.header.spawnPointCount, static_cast<int>(day.level.spawnPoints.size()));
}

}  // namespace
