#pragma once

#include "math/screen.h"
#include "support/gl_window.h"

#include <gtest/gtest.h>

#include <string>

// A test in a real window with the game's fixed OpenGL state, as the program sets it before its
// first frame.
class GlTest : public testing::Test {
protected:
    explicit GlTest(int width = screenWidth, int height = screenHeight) : window(width, height) {}

    void SetUp() override;

    GlWindow window;
};

// A GlTest with the shader programs and off-screen buffers made as at start-up; what their set-up
// said is kept for the test.
class GameGlTest : public GlTest {
protected:
    using GlTest::GlTest;

    void SetUp() override;

    std::string initMessages;
};
