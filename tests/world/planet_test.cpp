/*
 * Checks how a planet moves, manages its tower slots and places and draws its towers. Movement
 * tests call update with chosen steps and compare angles and positions with values worked out by
 * hand. Slot tests build and remove towers and then read the occupancy as a short string. Every
 * test runs with an open window from the fixture.
 */
#include "combat/tower.h"
#include "support/gl_window.h"
#include "world/planet.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float Tolerance = 1e-5f;

// A tolerance of 0 demands exactly equal components.
void expectNear(const Vector& actual, const Vector& expected, float tolerance = Tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The window is opened before a test body creates its planets and closed after they are gone,
// since they are locals of the body. If it did not open, the fatal check in SetUp keeps the body
// from running.
class PlanetTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.isOpen()); }

    GlWindow window;
};

// Covers all MaxSlots places, not just the usable ones, so towers beyond a lowered slot count stay
// visible. Towers in slots 0, 1 and 4 give "01..4.".
std::string occupiedSlots(const Planet& planet)
{
    std::string out;
    for (int slot = 0; slot < Planet::MaxSlots; ++slot)
        out += planet.slots[slot] ? char('0' + slot) : '.';
    return out;
}

}  // namespace

TEST_F(PlanetTest, ConstructorsSetUpBodyAndPosition)
{
    const Planet loaderPlanet;
    EXPECT_EQ(loaderPlanet.radius, 1.0f);
    EXPECT_EQ(loaderPlanet.spinSpeed, 1.0f);
    EXPECT_EQ(loaderPlanet.orbitSpeed, 1.0f);
    EXPECT_EQ(loaderPlanet.name, "Planet");
    EXPECT_EQ(loaderPlanet.slotCount, 6);
    EXPECT_EQ(loaderPlanet.sphere.texture.path(), "");

    const Planet built(0.5f, 0.8f, 50, Vector(5, 1, 2), "data/textures/models/planets/planet-earth.tga", "Erde");
    EXPECT_EQ(built.texturePath, "data/textures/models/planets/planet-earth.tga");
    EXPECT_EQ(built.sphere.texture.path(), built.texturePath);
    EXPECT_EQ(built.name, "Erde");
    expectNear(built.position, Vector(5, 1, 2), 0);
    EXPECT_EQ(built.sphere.radius, 0.5f);
    EXPECT_EQ(occupiedSlots(built), "......");
}

TEST_F(PlanetTest, FollowsItsEllipse)
{
    struct Case {
        float angle;
        Vector expected;
    };
    // The step places the planet at the angle it had before the step.
    for (const Case& c : {Case{0.0f, {10, 2, 2}}, Case{static_cast<float>(M_PI / 2), {2, 2, -5}},
                          Case{static_cast<float>(M_PI), {-10, -2, -2}}}) {
        SCOPED_TRACE(c.angle);
        Planet planet(1, 0.8f, 0, Vector(5, 1, 2), "p");
        planet.orbitAngle = c.angle;
        planet.update(0.02f);
        expectNear(planet.position, c.expected);
        // The angle grows by orbitSpeed times step, here 0.8 * 0.02 = 0.016.
        EXPECT_NEAR(planet.orbitAngle, c.angle + 0.016f, Tolerance);
    }
}

TEST_F(PlanetTest, AnglesAdvanceWithTimeWhateverTheStep)
{
    for (float step : {0.02f, 0.005f, 0.25f, 1.0f}) {
        SCOPED_TRACE(step);
        Planet planet(1, 0.8f, 50, Vector(5, 1, 2), "p");
        // Each step size adds up to one second: 50, 200, 4 or 1 updates. Rounding is needed
        // because a quotient just below a whole number would lose an update if cut off.
        for (int i = 0; i < static_cast<int>(std::lround(1.0f / step)); ++i)
            planet.update(step);
        // The limits are wider than Tolerance because up to 200 additions gather rounding errors.
        EXPECT_NEAR(planet.orbitAngle, 0.8f, 1e-4f);
        EXPECT_NEAR(planet.spinAngle, 50.0f, 1e-3f);
        EXPECT_NEAR(planet.animationTime, 60.0f, 1e-3f);
    }
}

TEST_F(PlanetTest, AddTowerFillsSlotsInOrderUntilNoneIsLeft)
{
    Planet planet;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(planet.addTower("BaseTower"));
    EXPECT_EQ(occupiedSlots(planet), "012345");
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(planet.slots[slot]->slotIndex, slot);
    EXPECT_EQ(planet.freeSlotCount(), 0);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(planet.addTower("MageTower"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Keine freien Slots mehr vorhanden\n");

    // Takes the tower from the highest occupied slot, here 5, and the next addTower fills that
    // gap.
    planet.removeLastTower();
    EXPECT_EQ(occupiedSlots(planet), "01234.");
    EXPECT_TRUE(planet.addTower("MageTower"));
    EXPECT_EQ(planet.towerTypeInSlot(5), "MageTower");
    EXPECT_EQ(planet.towerTypeInSlot(4), "BaseTower");

    // Removing from the middle leaves a hole and does not shift later towers, so slot 2 is the
    // only free one.
    planet.removeTower(2);
    EXPECT_EQ(planet.towerTypeInSlot(2), "");
    EXPECT_EQ(planet.freeSlotCount(), 1);
    EXPECT_TRUE(planet.addTower("FrostTower")) << "a removed slot can be built on again";
    EXPECT_EQ(planet.towerTypeInSlot(2), "FrostTower");
}

TEST_F(PlanetTest, SlotCountLimitsBuildingAndDemolishing)
{
    Planet planet;
    // Built while slot 4 is still usable. Lowering the count to 3 afterwards neither removes this
    // tower nor counts it, so three slots are free.
    ASSERT_TRUE(planet.buildTowerInSlot(4, 1, 0, 0, "BaseTower"));
    planet.setSlotCount(3);
    EXPECT_EQ(planet.freeSlotCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(planet.addTower("BaseTower"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(planet.addTower("BaseTower"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(occupiedSlots(planet), "012.4.");

    // Demolishing looks at the usable slots only, from the highest down.
    planet.removeLastTower();
    EXPECT_EQ(occupiedSlots(planet), "01..4.");
    // Two towers are left in usable slots but three calls follow: the last finds nothing to remove
    // and must leave slot 4 alone.
    planet.removeLastTower();
    planet.removeLastTower();
    planet.removeLastTower();
    EXPECT_EQ(occupiedSlots(planet), "....4.");
}

TEST_F(PlanetTest, BuildTowerInSlotRefusesTakenAndUnusableSlots)
{
    Planet planet;
    // With a count of 4 the usable slots are 0 to 3, so 3 is the last one accepted and 4 the first
    // refused.
    planet.setSlotCount(4);
    EXPECT_TRUE(planet.buildTowerInSlot(3, 0, 0, -1, "BaseTower"));
    EXPECT_FALSE(planet.buildTowerInSlot(3, 0, 0, -1, "MageTower")) << "taken";
    EXPECT_FALSE(planet.buildTowerInSlot(4, 1, 0, 0, "BaseTower")) << "beyond the slot count";
    EXPECT_FALSE(planet.buildTowerInSlot(-1, 0, 1, 0, "BaseTower"));
    EXPECT_EQ(planet.towerTypeInSlot(3), "BaseTower");
    planet.setSlotCount(9);
    EXPECT_EQ(planet.slotCount, 6) << "never more slots than the planet has";
    EXPECT_FALSE(planet.buildTowerInSlot(6, 0, 1, 0, "BaseTower"));
}

// Until its planet's next update a new tower stands at the creation direction, spin ignored.
TEST_F(PlanetTest, NewTowerStandsInItsCreationDirection)
{
    // The position starts at the orbit vector (5, 1, 2) and update is not called, so a tower
    // stands at that point plus radius 0.5 times its direction. Slot 0 points along +y and gives
    // (5, 1.5, 2).
    Planet planet(0.5f, 0.8f, 50, Vector(5, 1, 2), "p");
    planet.spinAngle = 30;
    struct Case {
        int slot;
        Vector expected;
    };
    // The cases must stay in slot order, because addTower picks the lowest free slot itself. Slots
    // 4 and 5 lie at +x and -x here, while update places them at -x and +x.
    for (const Case& c : {Case{0, {5, 1.5f, 2}}, Case{1, {5, 0.5f, 2}}, Case{2, {5, 1, 2.5f}}, Case{3, {5, 1, 1.5f}},
                          Case{4, {5.5f, 1, 2}}, Case{5, {4.5f, 1, 2}}}) {
        ASSERT_TRUE(planet.addTower("BaseTower"));
        SCOPED_TRACE(c.slot);
        expectNear(planet.slots[c.slot]->position, c.expected);
    }
}

// The firing point lies the tower's height offset above the surface, in the slot's direction.
TEST_F(PlanetTest, UpdatePlacesTowersAtTheirSlots)
{
    // Without orbit or spin the planet stays at the origin, so each distance is just radius plus
    // height offset, 1 + 0.5 = 1.5.
    Planet planet(1, 0, 0, Vector(0, 0, 0), "p");
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(planet.addTower("BaseTower"));  // height offset 0.5 on radius 1
    planet.update(0.02f);
    const Vector expected[] = {{0, 1.5f, 0}, {0, -1.5f, 0}, {0, 0, 1.5f}, {0, 0, -1.5f}, {-1.5f, 0, 0}, {1.5f, 0, 0}};
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        expectNear(planet.slots[slot]->position, expected[slot]);
    }
}

TEST_F(PlanetTest, TowersTurnWithTheSpinAndTravelWithThePlanet)
{
    // Half a turn about (1, 1, 0) takes +Y to +X and -X to -Y.
    Planet planet(1, 0.8f, 180, Vector(5, 1, 2), "p");
    ASSERT_TRUE(planet.buildTowerInSlot(0, 0, 1, 0, "MageTower"));  // height offset 1
    ASSERT_TRUE(planet.buildTowerInSlot(4, 1, 0, 0, "MageTower"));
    // One second at 180 per second gives the half turn. The planet is placed by its orbit angle
    // before the step, 0, hence (10, 2, 2), but the towers use the spin after it. They stand 1 + 1
    // = 2 from the centre: slot 0 at (12, 2, 2) and slot 4 at (10, 0, 2).
    planet.update(1.0f);
    EXPECT_NEAR(planet.spinAngle, 180.0f, Tolerance);
    expectNear(planet.position, Vector(10, 2, 2));
    expectNear(planet.slots[0]->position, Vector(12, 2, 2));
    expectNear(planet.slots[4]->position, Vector(10, 0, 2));
}

// Each tower pops the matrix its planet pushed for it; drawing must leave the stack balanced.
TEST_F(PlanetTest, DrawLeavesTheModelviewStackBalanced)
{
    Planet planet(1, 0.8f, 50, Vector(5, 1, 2), "p");
    planet.addTower("BaseTower");
    // Occupied slots with gaps between them show that empty slots leave no matrix behind either.
    planet.buildTowerInSlot(3, 0, 0, -1, "LaserTower");
    planet.buildTowerInSlot(5, -1, 0, 0, "FrostTower");
    planet.update(0.02f);
    glMatrixMode(GL_MODELVIEW);
    GLint before = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    planet.draw(0.02f);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, before);
    // The depth alone could hide a pop at the bottom of the stack, which OpenGL reports as an
    // error while leaving the depth as it was.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
