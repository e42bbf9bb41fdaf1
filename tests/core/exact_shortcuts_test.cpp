#include "game_fixture.h"
#include "math/screen.h"
#include "support/pixels.h"

#include "core/program.h"
#include "platform/platform.h"
#include "render/exact_shortcuts.h"
#include "ui/gui_state.h"
#include "world/planet.h"

#include <GL/glew.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Whole frames of play drawn with the shortcuts and the long way, read back and compared byte for
// byte: a shortcut may make a frame cheaper, never different. In windows of several sizes, for the
// scaled picture's edges may cut pixels the shortcuts must not skip.
class ExactShortcuts : public GameWithDataFixture, public testing::WithParamInterface<GameWindowSize> {
protected:
    ExactShortcuts() : GameWithDataFixture(GetParam()) {}

    void SetUp() override
    {
        GameWithDataFixture::SetUp();
        // The panel's font and all its pictures, so the GUI draws everything it draws in play.
        const std::filesystem::path font = buildPath("data/font");
        if (std::filesystem::exists(font)) std::filesystem::create_directory_symlink(font, folder / "data" / "font");
        for (int day = 1; day <= 4; ++day) {
            const std::string name = "day" + std::to_string(day) + ".tga";
            const std::filesystem::path picture = buildPath("data/levels/" + name);
            if (std::filesystem::exists(picture)) std::filesystem::create_symlink(picture, folder / "data" / "levels" / name);
        }
        setFixedOpenGlState();  // as the program sets it before the game starts
        auto* level = new Level();
        buildBuiltInLevel(*level);
        writeLevelFile(1, level);
        testing::internal::CaptureStderr();
        game.init();
        testing::internal::GetCapturedStderr();
    }

    void TearDown() override
    {
        exactShortcuts = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_BLEND);
        GameWithDataFixture::TearDown();
    }

    std::vector<unsigned char> frameDrawn(bool shortcuts)
    {
        exactShortcuts = shortcuts;
        // Whatever a frame leaves unpainted keeps this colour, so a shortcut that skips painting
        // somewhere shows even where the previous frame looked the same.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        game.draw(timer);
        glReadBuffer(GL_BACK);
        return readPixels(platform::screen().framebufferWidth(), platform::screen().framebufferHeight(), GL_RGB);
    }
};

int differingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

int litPixels(const std::vector<unsigned char>& frame)
{
    int count = 0;
    for (std::size_t i = 0; i < frame.size(); i += 3) count += frame[i] + frame[i + 1] + frame[i + 2] > 30;
    return count;
}

TEST_P(ExactShortcuts, FramesOfPlayAreTheSameWithAndWithoutThem)
{
    // Towers on the planets and enemies on their way, a few seconds into the level.
    for (Planet* planet : game.level->planets) planet->addTower("BaseTower");
    for (int i = 0; i < 150; ++i) frame();
    Vector near(0.0f, 2.0f, 18.0f);
    enemies().push_back(new Enemy("1", near));
    frame();

    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"play", [] { fadeValue = 0; }},
        {"fading in", [] { fadeValue = 120; }},
        {"black", [] { fadeValue = 255; }},
        {"cut-scene picture", [] { fadeValue = 300; }},
        {"help shown", [] { fadeValue = 0; helpVisible = true; }},
        {"build window open", [] {
             helpVisible = false;
             guiState.buildWindowVisible = true;
             guiState.widgets->buildWindow->setVisible(true);
         }},
        {"transparency off (F9)", [] { glDisable(GL_BLEND); }},
        {"wire frame (F3)", [] { glEnable(GL_BLEND); glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
    };
    for (const Case& c : cases) {
        c.set();
        const std::vector<unsigned char> longWay = frameDrawn(false);
        const std::vector<unsigned char> shortcut = frameDrawn(true);
        EXPECT_EQ(differingBytes(longWay, shortcut), 0) << c.name;
        if (std::string(c.name) == "play") {
            EXPECT_GT(litPixels(shortcut), 20000) << "stars, sun, planets and panel show";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One to one; a width whose panel edge cuts a pixel column, with bars above and below; wide, with
// bars at the sides.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ExactShortcuts,
                         testing::Values(GameWindowSize{1024, 768}, GameWindowSize{1001, 999},
                                         GameWindowSize{1920, 1080}),
                         [](const testing::TestParamInfo<GameWindowSize>& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
