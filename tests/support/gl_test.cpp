/*
 * Sets the fixed OpenGL state first, then shaders and off-screen buffers for game tests.
 */
#include "support/gl_test.h"

#include "core/program.h"
#include "render/offscreen.h"
#include "render/shader.h"

void GlTest::SetUp()
{
    ASSERT_TRUE(window.isOpen());
    setFixedOpenGlState();
}

void GameGlTest::SetUp()
{
    GlTest::SetUp();
    // A fatal failure in the base SetUp() returns from that call alone, so it must be tested here.
    if (HasFatalFailure()) return;
    testing::internal::CaptureStderr();
    initShaders();
    initOffscreenBuffers();
    initMessages = testing::internal::GetCapturedStderr();
}
