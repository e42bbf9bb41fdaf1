// The render-option keys, pressed for real through the X server (XTEST) on a visible window.
#include "core/game_state.h"
#include "core/render_options.h"
#include "platform/keys.h"
#include "render/draw_mode.h"
#include "render/frustum.h"
#include "render/texture.h"
#include "support/x_input.h"
#include "ui/gui_fixture.h"

#include <GL/glew.h>
#include <guichan/font.hpp>
#include <guichan/widgets/label.hpp>

#include <cstdlib>
#include <string>

namespace {

// Taps function keys on a shown window and checks the message each one leaves, then the GL state
// and the flags behind it. SetUp names the window and builds the options object, and press() sends
// the keys one at a time through polling and update(), so its captions come back in key order.
// Options keep their state between calls of press() within a test, so each expected list depends
// on the keys tapped before it.
class RenderOptionsTest : public GuiTest {
protected:
    RenderOptionsTest() : GuiTest(true) {}  // keys reach only a window that is shown

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        GuiTest::SetUp();
        // tapKey() is given this same title, so the window has to carry it before the first key is
        // sent.
        platform::setWindowTitle(title);
        platform::swapBuffers();
        initTextureFilters();  // as the game's set-up leaves them: bilinear and trilinear
        options = std::make_unique<RenderOptions>(gui.get());
    }

    // Taps the keys (xdotool names) one frame apart and returns the messages they left, in order.
    std::vector<std::string> press(const std::vector<std::string>& keys)
    {
        std::vector<std::string> messages;
        for (const std::string& name : keys) {
            EXPECT_TRUE(tapKey(title, name)) << name;
            platform::pollEvents();
            // Zero seconds pass in both updates, so tapping keys does not move the frame-rate
            // interval forward.
            options->update(0.0f, 60.0f);
            messages.push_back(guiState.widgets->messageLabel->getCaption());
            const gcn::Label& line = *guiState.widgets->messageLabel;
            // A caption wider than its label would not fit, so the width is checked for every
            // message that a tap leaves.
            EXPECT_LE(line.getFont()->getWidth(line.getCaption()), line.getWidth()) << line.getCaption();
            // The release has to be seen before the next tap: a list with F6 twice in a row counts
            // as two presses only that way.
            platform::pollEvents();
            options->update(0.0f, 60.0f);  // the release clears the latch
        }
        return messages;
    }

    static constexpr const char* title = "corvantis-render-options-test";
    std::unique_ptr<RenderOptions> options;
};

}  // namespace

TEST_F(RenderOptionsTest, EachKeySwitchesItsOptionAndSaysSoInGerman)
{
    // The first presses after the game's start: bilinear, trilinear, immediate mode, no lists.
    const std::vector<std::string> expected = {
        "Framerateanzeige ein", "Wire Frame ein", "Texturqualitaet: Nearest Neighbor",
        "MipMapping-Qualitaet: Aus", "Rendering: Vertex Arrays", "Rendering: Display Lists On",
        "Viewfrustumculling aus", "Transparenz aus", "Motionblur ein", "Bloom ein",
    };
    EXPECT_EQ(press({"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F11", "F12"}), expected);

    // GL_POLYGON_MODE returns two values, front and back, so the array needs room for both.
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(DrawMode::instance().mode, DrawMode::VertexArrays);
    EXPECT_TRUE(DrawMode::instance().displayLists);
    EXPECT_TRUE(motionBlurEnabled);
    EXPECT_TRUE(bloomEnabled);

    const std::vector<std::string> back = {
        "Framerateanzeige aus", "Wire Frame aus", "Viewfrustumculling ein", "Transparenz ein",
        "Motionblur aus", "Bloom aus", "Rendering: VBO", "Rendering: Immediate Mode",
    };
    // F6 goes round three modes: the first call left vertex arrays, so two more taps pass VBO and
    // return to immediate mode.
    EXPECT_EQ(press({"F2", "F3", "F8", "F9", "F11", "F12", "F6", "F6"}), back);
    const std::vector<std::string> longest = {"MipMapping-Qualitaet: Nearest Neighbor", "Texturqualitaet: Bilinear",
                                              "Rendering: Display Lists Off"};
    // The second F5 moves on from off to nearest neighbour, while the second F4 is already back at
    // bilinear.
    EXPECT_EQ(press({"F5", "F4", "F7"}), longest);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(motionBlurEnabled);
    EXPECT_FALSE(guiState.widgets->frameRateLabel->isVisible());
}

TEST_F(RenderOptionsTest, FrameRateShowsWholeFramesEveryThirdOfASecond)
{
    press({"F2"});
    // 0.34 s is past the interval, so the label refreshes; 59.9 is cut to 59, not rounded to 60.
    options->update(0.34f, 59.9f);
    EXPECT_EQ(guiState.widgets->frameRateLabel->getCaption().rfind("59 - ", 0), 0u) << guiState.widgets->frameRateLabel->getCaption();
    options->update(0.1f, 12.0f);
    EXPECT_EQ(guiState.widgets->frameRateLabel->getCaption().rfind("59 - ", 0), 0u) << "not refreshed before 0.33 s";
    // With the 0.1 s before it this makes 0.4 s since the last refresh, so the rate of 0 is shown.
    options->update(0.3f, 0.0f);  // a frame of zero length
    EXPECT_EQ(guiState.widgets->frameRateLabel->getCaption().rfind("0 - ", 0), 0u) << guiState.widgets->frameRateLabel->getCaption();
}
