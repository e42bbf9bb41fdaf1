/*
 * Pins down which slot an effect gets, when it is freed and what clearing resets, using a stub
 * effect that only records its updates and draws. The tests empty slots by hand and read slot ages
 * directly, so both the order of steps and the results are fixed here.
 */
#include "effects/effect_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Remembers what the pool did to it.
struct Probe {
    explicit Probe(int id) : id(id) {}
    void update(float dt) { lived += dt; }
    void draw() { drawOrder.push_back(id); }

    int id;
    float lived = 0.0f;
    static inline std::vector<int> drawOrder;
};

}  // namespace

TEST(EffectPool, FillsTheLowestFreeSlotDropsWhenFullAndDrawsInSlotOrder)
{
    EffectPool<Probe, 3> pool(1.0f);
    EXPECT_EQ(pool.start(10)->id, 10);
    EXPECT_EQ(pool.start(11)->id, 11);
    EXPECT_EQ(pool.start(12)->id, 12);
    EXPECT_EQ(pool.start(13), nullptr) << "a full pool drops the new effect";

    pool[0].effect.reset();
    const Probe* refilled = pool.start(14);
    EXPECT_EQ(refilled, pool[0].effect.get());

    // The list is static and shared by every probe, so entries from earlier draws must go first.
    Probe::drawOrder.clear();
    pool.draw();
    EXPECT_EQ(Probe::drawOrder, (std::vector<int>{14, 11, 12}));
}

TEST(EffectPool, AnEffectLivesItsLifetimePlusOneStepAndClearResetsTheAges)
{
    EffectPool<Probe, 2> pool(1.0f);
    pool.start(1);
    // Four steps of 0.25 add up to exactly 1.0 in binary, which makes the exact comparisons
    // possible.
    for (int i = 0; i < 4; ++i) pool.update(0.25f);
    ASSERT_NE(pool[0].effect, nullptr);
    EXPECT_EQ(pool[0].age, 1.0f);
    EXPECT_EQ(pool[0].effect->lived, 1.0f);
    pool.update(0.25f);
    EXPECT_EQ(pool[0].effect, nullptr) << "freed by the first step at its lifetime, not advanced";

    pool.start(2);
    pool.update(0.75f);
    pool.clear();
    EXPECT_EQ(pool[0].effect, nullptr);
    EXPECT_EQ(pool[0].age, 0.0f) << "a stale age would end the next effect in this slot early";
    pool.start(3);
    pool.update(0.5f);
    EXPECT_NE(pool[0].effect, nullptr);
}
