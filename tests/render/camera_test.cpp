/*
 * Checks the view mathematics from the bottom up: matrix products, the orbit camera built on them,
 * and the frustum test that reads the resulting view. Expected values are worked out by hand or
 * taken from OpenGL itself. The frustum tests load the GL matrices first and extract the planes
 * afterwards, since extractFrustum takes no arguments. The last test drives the camera with key
 * events from xdotool and compares it with a second camera turned by known angles.
 */
#include "math/vector.h"
#include "render/camera.h"
#include "render/frustum.h"
#include "render/matrix4.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Absolute, per component: a 90 degree turn in floating point leaves tiny remainders where the
// exact result is 0.
constexpr float tolerance = 1e-5f;

void expectNear(const Vector& got, const Vector& expected, const char* what)
{
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

// Takes the point by value because transform works in place; the case tables stay untouched.
Vector transformed(const Matrix4& m, Vector p)
{
    m.transform(p);
    return p;
}

void expectMatricesNear(const float* got, const float* expected, const char* what)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-4f) << what << " element " << i;
}

bool allFinite(const Matrix4& m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.values()[i])) return false;
    return true;
}

}  // namespace

TEST(Matrix4, RotationsTurnTheUnitAxesTheRightHandedWay)
{
    struct Case {
        const char* name;
        Matrix4 m;
        Vector in, out;
    };
    Matrix4 m;
    // The half turn about (1, 1, 0) by hand: with n = (0.707, 0.707, 0), p goes to 2(p.n)n - p, so
    // (1, 0, 0) becomes (1, 1, 0) - (1, 0, 0) = (0, 1, 0).
    const Case cases[] = {
        {"x 90: y to z", Matrix4().makeRotationX(90), {0, 1, 0}, {0, 0, 1}},
        {"y 90: z to x", Matrix4().makeRotationY(90), {0, 0, 1}, {1, 0, 0}},
        {"z 90: x to y", Matrix4().makeRotationZ(90), {1, 0, 0}, {0, 1, 0}},
        {"axis (0, 0, 5) is normalised", Matrix4().makeRotation(90, 0, 0, 5), {1, 0, 0}, {0, 1, 0}},
        {"about (1, 1, 0) by 180: x to y", Matrix4().makeRotation(180, 1, 1, 0), {1, 0, 0}, {0, 1, 0}},
        {"translation", Matrix4().makeTranslation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
        {"scaling", Matrix4().makeScaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
    };
    for (const Case& c : cases) expectNear(transformed(c.m, c.in), c.out, c.name);
}

TEST(Matrix4, ProductsComposeInTheOrderTheirNamesSay)
{
    Matrix4 translateThenTurn;  // M = T * R: a point is turned first, then moved
    translateThenTurn.makeTranslation(10, 0, 0);
    translateThenTurn.postMultiply(Matrix4().makeRotationZ(90));
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0). In the other order, below, it
    // moves to (11, 0, 0) first and turns to (0, 11, 0), so a swapped product cannot pass.
    expectNear(transformed(translateThenTurn, {1, 0, 0}), {10, 1, 0}, "postMultiply");

    Matrix4 same;
    same.makeTranslation(10, 0, 0);
    same.preMultiply(Matrix4().makeRotationZ(90));  // R * T: moved first, then turned
    expectNear(transformed(same, {1, 0, 0}), {0, 11, 0}, "preMultiply");

    // Two 45 degree turns make 90, so x lands on y. A product that overwrote its elements while
    // still reading them from the argument would miss this.
    Matrix4 square = Matrix4().makeRotationZ(45);
    square.postMultiply(square);  // a matrix multiplied by itself reads its old value throughout
    expectNear(transformed(square, {1, 0, 0}), {0, 1, 0}, "aliased postMultiply");
    square.makeRotationZ(45);
    square.preMultiply(square);
    expectNear(transformed(square, {1, 0, 0}), {0, 1, 0}, "aliased preMultiply");
}

TEST(Matrix4, ColumnMajorFormIsWhatOpenGLBuildsForTheSameTransform)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // Each GL call multiplies the current matrix on the right, so the same sequence written with
    // postMultiply must give the same 16 values.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glRotatef(30, 1, 1, 0);
    glRotatef(-70, 0, 0, 1);
    float fromOpenGL[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, fromOpenGL);

    Matrix4 m = Matrix4().makeTranslation(1, 2, 3);
    m.postMultiply(Matrix4().makeRotation(30, 1, 1, 0));
    m.postMultiply(Matrix4().makeRotationZ(-70));
    float ours[16];
    m.toColumnMajor(ours);
    expectMatricesNear(ours, fromOpenGL, "translate * rotate * rotateZ");
}

TEST(Camera, TurnsLikeATrackballAboutTheCurrentScreenAxes)
{
    Camera yaw;
    yaw.rotate(90, 0);  // about the screen's vertical axis: the world's x axis now points into the screen
    expectNear(transformed(yaw.rotation, {1, 0, 0}), {0, 0, -1}, "yaw 90");

    Camera pitch;
    pitch.rotate(0, 90);  // about the screen's horizontal axis
    expectNear(transformed(pitch.rotation, {0, 1, 0}), {0, 0, 1}, "pitch 90");

    // A pitch after a yaw turns about the screen's x axis, not the world's: the world x axis, which
    // the yaw pointed into the screen, now points up.
    yaw.rotate(0, 90);
    // After the yaw the world x axis is at (0, 0, -1); the pitch takes y to z and so -z to y,
    // giving (0, 1, 0).
    expectNear(transformed(yaw.rotation, {1, 0, 0}), {0, 1, 0}, "yaw then pitch");
}

TEST(Camera, TurningByNothingLeavesTheOrientationUnchangedAndValid)
{
    Camera camera;
    camera.rotate(30, -20);
    const Matrix4 before = camera.rotation;
    // A zero turn offers no direction for an axis, and normalising a zero-length axis would divide
    // by zero and spread NaN through the matrix. The comparison is exact, so even a rounding
    // change fails.
    camera.rotate(0, 0);  // A and D held together, neither W nor S
    EXPECT_TRUE(allFinite(camera.rotation));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera.rotation.values()[i], before.values()[i]) << i;
}

TEST(Camera, WheelNotchesZoomByOneInsideTheOpenRangeAndAreThenReset)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    struct Case {
        float distance;
        int notches;
        float expected;
    };
    // Distances 3 and 100 are already out of range. A step that would reach them is dropped whole,
    // not clamped: 25 - 22 = 3 leaves 25, while 25 - 21 = 4 is accepted.
    const Case cases[] = {
        {25, 3, 28}, {25, -21, 4}, {99, 1, 99}, {4, -1, 4}, {25, -22, 25}, {98, 1, 99}, {50, 0, 50},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.distance = c.distance;
        platform::setMouseWheel(c.notches);
        camera.update(0.02f);
        EXPECT_EQ(camera.distance, c.expected) << c.distance << " + " << c.notches;
        EXPECT_EQ(platform::mouseWheel(), 0);
        camera.update(0.02f);  // later steps of the same frame see no notches
        EXPECT_EQ(camera.distance, c.expected);
    }
}

TEST(Camera, ApplyLoadsTheViewAndPutsLightZeroAtTheOrbitCentre)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    Camera camera;
    camera.distance = 40;
    camera.rotate(90, 0);
    glMatrixMode(GL_MODELVIEW);
    glRotatef(12, 1, 0, 0);  // whatever was loaded before is replaced
    camera.apply();

    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // The rotation acts first and the shift second, so the orbit centre stays on the view axis 40
    // units ahead whatever the orientation.
    Matrix4 expected = Matrix4().makeTranslation(0, 0, -40);
    expected.postMultiply(camera.rotation);
    float columns[16];
    expected.toColumnMajor(columns);
    expectMatricesNear(modelview, columns, "view");

    float light[4];
    // OpenGL transforms a light position by the modelview matrix current when it is set. The world
    // origin therefore reads back as (0, 0, -40), and w = 1 makes it a positional light.
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);  // eye coordinates
    EXPECT_NEAR(light[0], 0, tolerance);
    EXPECT_NEAR(light[1], 0, tolerance);
    EXPECT_NEAR(light[2], -40, tolerance);
    EXPECT_NEAR(light[3], 1, tolerance);
}

TEST(Frustum, SpheresAreKeptUnlessCertainlyOutside)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // The game's view: 65 degrees, 824 x 768, near 1, camera 25 units from the sun.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65, 824.0 / 768.0, 1, 100000);
    glMatrixMode(GL_MODELVIEW);
    Camera camera;
    camera.apply();
    extractFrustum();
    setFrustumCulling(true);

    // Where the right edge of the view crosses the sun's depth.
    const float rightEdge = 25.0f * 824.0f / 768.0f * static_cast<float>(std::tan(32.5 * M_PI / 180.0));
    struct Case {
        const char* name;
        Vector centre;
        float radius;
        bool inside;
    };
    // The camera sits at z = 25 with its near plane at z = 24. From z = 40 a radius of 20 reaches
    // z = 20, inside the view, but a radius of 1 stops at 39. The right edge is at about x = 17.1;
    // 3 units further is about 2.5 from the slanted plane, more than the radius.
    const Case cases[] = {
        {"the sun", {0, 0, 0}, 1, true},
        {"behind the camera", {0, 0, 40}, 1, false},
        {"behind, but large enough to reach into view", {0, 0, 40}, 20, true},
        {"far off to the right", {100, 0, 0}, 1, false},
        {"far off to the left", {-100, 0, 0}, 1, false},
        {"above", {0, 100, 0}, 1, false},
        {"below", {0, -100, 0}, 1, false},
        {"beyond the far plane", {0, 0, -200000}, 1, false},
        {"centred on the right edge", {rightEdge, 0, 0}, 1, true},
        {"just beyond the right edge", {rightEdge + 3, 0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        const float result = sphereInFrustum(c.centre, c.radius);
        if (c.inside) EXPECT_GT(result, 0.0f) << c.name;
        else EXPECT_EQ(result, 0.0f) << c.name;
    }

    // With culling off every sphere gets exactly 1, even those behind the camera. The setting is
    // switched back on afterwards so that it does not carry over into later tests.
    setFrustumCulling(false);
    for (const Case& c : cases) EXPECT_EQ(sphereInFrustum(c.centre, c.radius), 1.0f) << c.name;
    setFrustumCulling(true);
}

TEST(Frustum, ASphereTouchingANearPlaneFromBehindIsOutside)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // Identity matrices: the clip box itself, near plane z = -1 facing +z.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    extractFrustum();
    setFrustumCulling(true);

    // The centre is 1 unit behind the plane z = -1, exactly the radius, and touching counts as
    // outside. At -1.999 the distance is 0.999, so a sliver reaches in and the sphere is kept.
    EXPECT_EQ(sphereInFrustum(0, 0, -2.0f, 1), 0.0f) << "one unit behind the near plane";
    EXPECT_GT(sphereInFrustum(0, 0, -1.999f, 1), 0.0f) << "0.999 behind";
    EXPECT_EQ(sphereInFrustum(2.0f, 0, 0, 1), 0.0f) << "one unit beyond the right plane";
    EXPECT_GT(sphereInFrustum(0, 0, 0, 0.5f), 0.0f);
}

namespace {

// Holds keys down in the test's own window (xdotool sends them straight to it, so no focus or
// pointer position is needed) and waits until the window has seen them.
class HeldKeys {
public:
    // Only the pointers are copied, so the key names must outlive this object; the callers pass
    // string literals. The destructor releases the keys even when a failed ASSERT leaves the test
    // early.
    HeldKeys(const char* windowTitle, std::initializer_list<const char*> keys) : title(windowTitle), keys(keys)
    {
        for (const char* key : keys) send("keydown", key);
    }
    ~HeldKeys()
    {
        for (const char* key : keys) send("keyup", key);
    }

private:
    void send(const char* action, const char* key) const
    {
        // The anchors demand the full window title, and %1 is the first window the search found.
        // The title goes unescaped into both a shell string and a pattern, so it must hold no
        // quotes or pattern characters.
        const std::string command = "xdotool search --name '^" + title + "$' " + action + " --window %1 " + key;
        EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    }
    std::string title;
    std::vector<const char*> keys;
};

// Waits until exactly `codes` of the four camera keys are down: releases of the previous case may
// still be on their way.
bool waitForKeys(std::initializer_list<int> codes)
{
    // Gives up after 500 tries of 0.01 s, about five seconds. Polling on each try is what lets the
    // key state change.
    for (int attempt = 0; attempt < 500; ++attempt) {
        platform::pollEvents();
        bool exact = true;
        for (int key : {'A', 'D', 'W', 'S'}) {
            bool wanted = false;
            for (int code : codes) wanted = wanted || code == key;
            exact = exact && platform::keyDown(key) == wanted;
        }
        if (exact) return true;
        platform::sleep(0.01);
    }
    return false;
}

}  // namespace

TEST(Camera, KeysTurnAHundredDegreesPerSecondAndOpposingKeysCancel)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    GlWindow window(200, 200, true);
    ASSERT_TRUE(window.isOpen());
    // Must come before any HeldKeys, which finds the window by this title.
    platform::setWindowTitle("camera-keys-test");

    struct Case {
        std::initializer_list<const char*> keys;
        std::initializer_list<int> codes;
        float yaw, pitch;
    };
    // At 100 degrees per second a step of 0.1 s turns 10 degrees. S and D together turn both ways
    // in one step; A and D add up to 0.
    const Case cases[] = {
        {{"d"}, {'D'}, 10, 0},
        {{"a"}, {'A'}, -10, 0},
        {{"w"}, {'W'}, 0, -10},
        {{"s", "d"}, {'S', 'D'}, 10, 10},
        {{"a", "d"}, {'A', 'D'}, 0, 0},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so its keys are released before the next case presses
        // its own.
        HeldKeys held("camera-keys-test", c.keys);
        ASSERT_TRUE(waitForKeys(c.codes)) << "the window never saw exactly these keys";
        Camera camera;
        platform::setMouseWheel(0);
        camera.update(0.1f);
        // Built with rotate alone, so this checks how keys become angles; the trackball test
        // covers what rotate does with them.
        Camera expected;
        expected.rotate(c.yaw, c.pitch);
        EXPECT_TRUE(allFinite(camera.rotation));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(camera.rotation.values()[i], expected.rotation.values()[i], 1e-5f) << c.yaw << ", " << c.pitch;
    }
}
