/*
 * Checks the platform layer against GLFW's key constants and an open window: key translation, the
 * call made on installing a position callback, the wheel counter and the window size. The key test
 * needs no window; the others open a GlWindow first and stop at once if that failed.
 */
#include "platform/keys.h"
#include "platform/platform.h"
#include "support/gl_window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

TEST(Platform, KeyCodesTranslateFromGlfwToTheGamesNumbers)
{
    struct Case {
        int glfw, game;
    };
    // Letters keep their upper-case ASCII codes, and keypad Enter lies 16 after Keypad0. Left
    // Super and GLFW's unknown key have no game number and give -1.
    const Case cases[] = {
        {GLFW_KEY_SPACE, key::Space},       {GLFW_KEY_A, 'A'},           {GLFW_KEY_N, 'N'},
        {GLFW_KEY_ESCAPE, key::Escape},     {GLFW_KEY_F1, key::F1},      {GLFW_KEY_F12, key::F12},
        {GLFW_KEY_F15, key::F15},           {GLFW_KEY_UP, key::Up},      {GLFW_KEY_RIGHT, key::Right},
        {GLFW_KEY_LEFT_SHIFT, key::LeftShift}, {GLFW_KEY_RIGHT_ALT, key::RightAlt},
        {GLFW_KEY_ENTER, key::Enter},       {GLFW_KEY_DELETE, key::Delete}, {GLFW_KEY_END, key::End},
        {GLFW_KEY_KP_0, key::Keypad0},      {GLFW_KEY_KP_ENTER, key::Keypad0 + 16},
        {GLFW_KEY_LEFT_SUPER, -1},          {GLFW_KEY_UNKNOWN, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::keyFromGlfw(c.glfw), c.game) << c.glfw;
}

namespace {
int callbackCalls = 0;
void countCalls(int, int) { ++callbackCalls; }
}  // namespace

TEST(Platform, PositionCallbackFiresOnceWhenInstalled)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // The counter outlives a test, so it is cleared first. The test polls no events, so the one
    // call expected comes from installing the callback.
    callbackCalls = 0;
    platform::setMousePosCallback(countCalls);
    EXPECT_EQ(callbackCalls, 1);
    platform::setMousePosCallback(nullptr);
}

TEST(Platform, WheelPositionIsResetBySetMouseWheel)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(platform::mouseWheel(), 0);
    platform::setMouseWheel(3);
    EXPECT_EQ(platform::mouseWheel(), 3);
    platform::setMouseWheel(0);
    EXPECT_EQ(platform::mouseWheel(), 0);
}

TEST(Platform, OpensTheGamesWindowSize)
{
    GlWindow window(1024, 768);
    ASSERT_TRUE(window.isOpen());
    int w = 0, h = 0;
    platform::windowSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_TRUE(platform::windowOpen());
    EXPECT_GE(platform::time(), 0.0);
}
