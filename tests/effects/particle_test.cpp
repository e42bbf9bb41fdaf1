/*
 * Steps explosions, looping fires and hits through fixed time slices and checks lives, positions,
 * slot use and finally the drawn pixels. Time is passed in by hand, so 50 updates of 0.02 stand
 * for one second and nothing depends on the real clock. The hit list is shared by the whole
 * program, and the fixture empties it around each of its tests. Effects draw their randomness from
 * a counted generator of their own, which can be restarted to repeat a cloud.
 */
#include "core/program.h"
#include "effects/hit.h"
#include "effects/particle_system.h"
#include "support/gl_window.h"
#include "support/pixels.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class Particles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        hits().clear();
        std::srand(7);
    }
    // The window is a member and outlives this call, so the hits go while it is still there.
    void TearDown() override
    {
        hits().clear();
    }

    // A dead particle is a null slot, so the slot count stays fixed while this number falls.
    static int liveParticles(const ParticleSystem& system)
    {
        int n = 0;
        for (int i = 0; i < system.slotCount(); ++i) n += system.particle(i) != nullptr;
        return n;
    }

    static int busyHitSlots()
    {
        int n = 0;
        for (const HitPool::Slot& slot : hits()) n += slot.effect != nullptr;
        return n;
    }

    GlWindow window;
};

TEST_F(Particles, ExplosionRespawnsAtTheEmitterFirstThenBurnsOut)
{
    const Vector emitter(1.0f, -2.0f, 3.0f);
    ParticleSystem explosion(emitter, ParticleTexturePath, false);
    ASSERT_EQ(explosion.slotCount(), ParticleSystem::MaxParticles);
    // Slots start out filled with particles of life 0, not empty, which is why they can be
    // dereferenced before any update.
    for (int i = 0; i < explosion.slotCount(); ++i) EXPECT_EQ(explosion.particle(i)->life, 0.0f);

    // The first update only respawns: every particle sits on the emitter with a fresh life.
    explosion.update(0.02f);
    ASSERT_EQ(liveParticles(explosion), ParticleSystem::MaxParticles);
    for (int i = 0; i < explosion.slotCount(); ++i) {
        const Particle& p = *explosion.particle(i);
        EXPECT_EQ(p.position.x, emitter.x);
        EXPECT_EQ(p.position.y, emitter.y);
        EXPECT_EQ(p.position.z, emitter.z);
        EXPECT_GE(p.life, 0.0f);
        EXPECT_LT(p.life, 1.0f);
        EXPECT_GE(p.green, 0.5f);
        EXPECT_LT(p.green, 1.0f);
        EXPECT_LT(std::fabs(p.velocity.x), 1.0f);
    }

    // Life below 1 burns at half speed, so two seconds see nearly all of them out (one respawned
    // with life 0 gets a second go); a dead particle stays dead.
    int previous = liveParticles(explosion);
    // 200 steps of 0.02 make 4 s: room for a life of just under 2 s and for the second go of a
    // particle respawned with life 0.
    for (int step = 0; step < 200; ++step) {
        explosion.update(0.02f);
        const int now = liveParticles(explosion);
        EXPECT_LE(now, previous);
        previous = now;
    }
    EXPECT_EQ(liveParticles(explosion), 0);
}

TEST_F(Particles, NoTwoExplosionsAreAlikeAndNoneDrawsFromTheAliensGenerator)
{
    // Collects only the survivors, so two clouds can differ in length as well as in coordinates.
    auto cloudAfterASecond = [](ParticleSystem& explosion) {
        std::vector<float> coordinates;
        for (int step = 0; step < 50; ++step) explosion.update(0.02f);
        for (int i = 0; i < explosion.slotCount(); ++i)
            if (const Particle* p = explosion.particle(i)) coordinates.insert(coordinates.end(), {p->position.x, p->position.y, p->position.z});
        return coordinates;
    };
    std::srand(7);
    // Peeks at the first number after seed 7, then seeds again to rewind. Had any effect below
    // called rand(), the later comparison would meet a number from further along the sequence.
    const int aliensNextDraw = std::rand();
    std::srand(7);
    EffectRandom::restartCount();
    ParticleSystem first(Vector(), ParticleTexturePath, false);
    ParticleSystem second(Vector(), ParticleTexturePath, false);
    const std::vector<float> firstCloud = cloudAfterASecond(first);
    EXPECT_NE(firstCloud, cloudAfterASecond(second)) << "two explosions in a row must not move alike";
    Hit hit(Vector(), ParticleTexturePath, false, Vector(1.0f, 0.0f, 0.0f));
    for (int step = 0; step < 20; ++step) hit.update(0.02f);

    EXPECT_EQ(std::rand(), aliensNextDraw) << "however many particles came and went, the aliens' turns stay as they were";

    // Gives the next explosion the same place after a restart that the first one had. Without this
    // it would come out as yet another cloud, as the second did.
    EffectRandom::restartCount();
    ParticleSystem again(Vector(), ParticleTexturePath, false);
    EXPECT_EQ(firstCloud, cloudAfterASecond(again)) << "counted from the start again, the same explosion";
}

// Needs no window, hence no fixture. The fixed seed makes the counts the same on each run, so the
// tolerance can't fail by chance.
TEST(EffectRandomNumbers, CoverTheirWholeRangeEvenlyAndNothingBeyond)
{
    EffectRandom random(12345u);
    for (int range : {1, 2, 10, 20, 50, 100}) {
        SCOPED_TRACE(range);
        constexpr int PerValue = 400;
        std::vector<int> counts(static_cast<std::size_t>(range), 0);
        for (int i = 0; i < PerValue * range; ++i) {
            const int n = random.below(range);
            // The bounds are asserted, not just expected, because the number is used as an index
            // straight afterwards.
            ASSERT_GE(n, 0);
            ASSERT_LT(n, range);
            ++counts[static_cast<std::size_t>(n)];
        }
        // Three at a time, each of the three spread alike.
        std::vector<int> axisCounts(3 * static_cast<std::size_t>(range), 0);
        for (int i = 0; i < PerValue * range; ++i) {
            const std::array<int, 3> three = random.threeBelow(range);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                ASSERT_GE(three[axis], 0);
                ASSERT_LT(three[axis], range);
                // One block of counters per axis: with range 10, a 3 on axis 2 lands at index 23.
                ++axisCounts[axis * static_cast<std::size_t>(range) + static_cast<std::size_t>(three[axis])];
            }
        }
        counts.insert(counts.end(), axisCounts.begin(), axisCounts.end());
        for (int count : counts) {
            // Each value is due 400 times, alone or per axis, and may come 301 to 499 times. Range
            // 1 gives exactly 400.
            EXPECT_GT(count, PerValue * 3 / 4);
            EXPECT_LT(count, PerValue * 5 / 4);
        }
    }
}

TEST_F(Particles, LoopingExplosionKeepsRespawningItsParticles)
{
    ParticleSystem fire(Vector(), ParticleTexturePath, true);
    // These 6 s are longer than the 4 s in which an explosion without looping is completely gone,
    // so a full house here means respawning.
    for (int step = 0; step < 300; ++step) fire.update(0.02f);
    EXPECT_EQ(liveParticles(fire), ParticleSystem::MaxParticles);
}

TEST_F(Particles, HitFliesAlongItsDirectionAndDiesAfterOneSecond)
{
    struct Case {
        Vector direction;
        bool moves;
    };
    // A laser step without a direction gives ten motionless squares that just shrink.
    const Case cases[] = {{Vector(0.0f, 0.0f, 0.0f), false}, {Vector(1.0f, 0.0f, 0.0f), true}, {Vector(0.0f, -0.6f, 0.8f), true}};
    for (const Case& c : cases) {
        Hit hit(Vector(5.0f, 5.0f, 5.0f), ParticleTexturePath, false, c.direction);
        ASSERT_EQ(hit.slotCount(), Hit::ParticleCount);
        for (int i = 0; i < hit.slotCount(); ++i) {
            const Particle& p = *hit.particle(i);
            EXPECT_EQ(p.life, 1.0f);
            EXPECT_FLOAT_EQ(p.red, 0.33f);
            // One random speed per particle between 1 and 2 times the direction, on every axis.
            const float speed = c.moves ? p.velocity.length() / c.direction.length() : 1.0f;
            // The motionless case puts in a speed of 1, since dividing by a direction of length 0
            // would give no usable number.
            EXPECT_GE(speed, 1.0f);
            EXPECT_LT(speed, 2.0f);
        }
        // 25 steps of 0.02 are half a second, and life falls from 1 to 0.5: unlike an explosion's
        // particles, these burn at full speed.
        for (int step = 0; step < 25; ++step) hit.update(0.02f);
        for (int i = 0; i < hit.slotCount(); ++i) {
            const Particle& p = *hit.particle(i);
            // Positions are offsets from the emitter and move only the way the blow went.
            const float offset[] = {p.position.x, p.position.y, p.position.z};
            const float blow[] = {c.direction.x, c.direction.y, c.direction.z};
            for (int axis = 0; axis < 3; ++axis) {
                if (blow[axis] == 0.0f) {
                    EXPECT_EQ(offset[axis], 0.0f);
                } else {
                    // The product is positive only when both signs agree, so a blow of -0.6
                    // demands a negative offset.
                    EXPECT_GT(offset[axis] * blow[axis], 0.0f);
                }
            }
            EXPECT_NEAR(p.life, 0.5f, 1e-4f);
        }
        // One step more than the remaining half second needs, because 0.02 is not exact in binary
        // and rounding could leave a sliver of life after 25.
        for (int step = 0; step < 26; ++step) hit.update(0.02f);
        EXPECT_EQ(liveParticles(hit), 0);
    }
}

TEST_F(Particles, HitListTakesTheLowestFreeSlotAndDropsHitsWhenFull)
{
    for (int i = 0; i < HitPool::Size; ++i) spawnHit(Vector(), Vector(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(busyHitSlots(), HitPool::Size);
    const Hit* last = hits()[HitPool::Size - 1].effect.get();
    spawnHit(Vector(), Vector());  // silently dropped
    // The same pointer in the last slot shows that the extra hit replaced nothing there.
    EXPECT_EQ(hits()[HitPool::Size - 1].effect.get(), last);

    hits()[17].effect.reset();
    // The emitter at x = 9 marks this hit, as all the others sit at the origin.
    spawnHit(Vector(9.0f, 0.0f, 0.0f), Vector());
    ASSERT_NE(hits()[17].effect, nullptr);
    EXPECT_EQ(hits()[17].effect->emitter().x, 9.0f);
    EXPECT_EQ(hits()[17].age, 0.0f);
}

TEST_F(Particles, HitIsDeletedByTheFirstUpdateAfterItsAgeReachesOneSecond)
{
    spawnHit(Vector(), Vector());
    // The list was emptied in the set-up, so the hit is in slot 0. Four quarters reach an age of
    // exactly 1, which it survives; the fifth step frees it.
    for (int i = 0; i < 4; ++i) hits().update(0.25f);
    ASSERT_NE(hits()[0].effect, nullptr);
    EXPECT_EQ(hits()[0].age, 1.0f);
    hits().update(0.25f);
    EXPECT_EQ(hits()[0].effect, nullptr);
    EXPECT_EQ(busyHitSlots(), 0);
}

TEST_F(Particles, DrawingBlendsWithoutTouchingDepthOrLeavingStateBehind)
{
    setFixedOpenGlState();
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The origin, where both effects sit, lands in the middle of the 64 by 64 view, at the pixel
    // read back below.
    glOrtho(-1.0, 1.0, -1.0, 1.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);

    struct Case {
        const char* name;
        bool explosion;
    };
    for (const Case c : {Case{"hit", false}, Case{"explosion", true}}) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ParticleSystem explosion(Vector(), ParticleTexturePath, false);
        Hit hit(Vector(), ParticleTexturePath, false, Vector());
        // An explosion has only lifeless particles until its first update puts them on the
        // emitter; a hit is born with life 1 and can be drawn at once.
        explosion.update(0.02f);
        ParticleSystem& effect = c.explosion ? explosion : static_cast<ParticleSystem&>(hit);
        effect.draw();

        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint blendDst = 0;
        GLboolean depthWrites = GL_FALSE;
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_EQ(blendDst, GL_ONE_MINUS_SRC_ALPHA);
        // A depth mask left off would also keep the next pass's glClear from resetting the depth
        // buffer.
        EXPECT_EQ(depthWrites, GL_TRUE);

        const Rgba centre = pixelAt(32, 32);
        float depth = 0.0f;
        glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_GT(centre[0], 0) << "something is drawn over the emitter";
        // Ten dark-red squares stay red; four hundred added up burn towards white.
        if (!c.explosion) {
            EXPECT_GT(centre[0], centre[2]);
        }
        // The buffer was cleared to 1, and a square at z = 0 would have left 0.5 here had it
        // written depth.
        EXPECT_EQ(depth, 1.0f) << "effects never write depth";
    }
}

}  // namespace
