#pragma once

#include "core/program.h"
#include "render/offscreen.h"
#include "render/shader.h"
#include "support/gl_window.h"

#include <gtest/gtest.h>

#include <string>

// The game's window in its fixed OpenGL state, with the shader programs and off-screen buffers
// made as at start-up; what their set-up said is kept for the test.
class GameGlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        setFixedOpenGlState();
        testing::internal::CaptureStderr();
        initShaders();
        initOffscreenBuffers();
        initMessages = testing::internal::GetCapturedStderr();
    }

    GlWindow window;
    std::string initMessages;
};
