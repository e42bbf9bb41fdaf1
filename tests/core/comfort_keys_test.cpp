// The player's comfort keys F (speed), H (health bars) and M (sound), pressed for real through the
// X server (XTEST) on a visible window, and what a faster game does to the simulation.
#include "game_fixture.h"

#include "audio/sound.h"
#include "ui/gui_state.h"
#include "support/x_input.h"
#include "ui/mygui.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);

class ComfortKeys : public GameFixture {
protected:
    ComfortKeys() : GameFixture(true) {}  // keys reach only a window that is shown

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        GameFixture::SetUp();
        platform::setWindowTitle(title);
        platform::swapBuffers();
        testing::internal::CaptureStderr();  // picture messages of a data-less folder
        messages = std::make_unique<Mygui>();
        testing::internal::GetCapturedStderr();
        messages->setGame(&game);
        gui = messages.get();
        soundSystem.setMuted(false);
        start(makeLevel({{Far, -1.0f, 0.0f, 1000, "6"}}));
    }

    void TearDown() override
    {
        gui = nullptr;
        messages.reset();
        soundSystem.setMuted(false);
        GameFixture::TearDown();
    }

    // Taps a key (an xdotool name), plays the frame that sees it and the one that sees it released,
    // and returns the message it left.
    std::string press(const std::string& name)
    {
        EXPECT_TRUE(tapKey(title, name)) << name;
        platform::pollEvents();
        frame(0.0);
        const std::string said = guiState.widgets->messageLabel->getCaption();
        platform::pollEvents();
        frame(0.0);
        return said;
    }

    static constexpr const char* title = "corvantis-game-keys-test";
    std::unique_ptr<Mygui> messages;
};

TEST_F(ComfortKeys, FCyclesTheSpeedAndThePanelShowsItWhileNotOneX)
{
    struct Case {
        const char* message;
        int speed;
        bool shown;
    };
    for (const Case c : {Case{"Spielgeschwindigkeit: 2x", 2, true}, Case{"Spielgeschwindigkeit: 3x", 3, true},
                         Case{"Spielgeschwindigkeit: 1x", 1, false}, Case{"Spielgeschwindigkeit: 2x", 2, true}}) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(press("f"), c.message);
        EXPECT_EQ(gameSpeed, c.speed);
        EXPECT_EQ(guiState.widgets->speedLabel->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(guiState.widgets->speedLabel->getCaption(), "Tempo: " + std::to_string(c.speed) + "x");
        }

        // One frame of 0.06 s simulates speed times as much, in the same steps of 0.02 s: the
        // spawn point with interval 0 counts the steps.
        const float before = game.levelTime;
        const size_t spawned = enemies().size();
        frame(0.06);
        EXPECT_NEAR(game.levelTime - before, 0.06f * c.speed, 1e-4);
        EXPECT_EQ(enemies().size() - spawned, 3u * c.speed);
    }

    // Pause and help still stop a fast game.
    for (bool* stop : {&paused, &helpVisible}) {
        *stop = true;
        const float before = game.levelTime;
        frame(0.05);
        EXPECT_EQ(game.levelTime, before);
        *stop = false;
    }
}

TEST_F(ComfortKeys, HSwitchesHealthBarsAndMMutesWithAMessageEach)
{
    EXPECT_EQ(press("h"), "Lebensbalken aus");
    EXPECT_FALSE(healthBarsVisible);
    EXPECT_EQ(press("h"), "Lebensbalken ein");
    EXPECT_TRUE(healthBarsVisible);

    EXPECT_EQ(press("m"), "Ton aus");
    EXPECT_TRUE(soundSystem.isMuted());
    EXPECT_EQ(press("m"), "Ton ein");
    EXPECT_FALSE(soundSystem.isMuted());

    // Held down, a key acts once.
    ASSERT_TRUE(onWindow(title, "keydown m sleep 0.3"));
    for (int i = 0; i < 5; ++i) {
        platform::pollEvents();
        frame(0.0);
    }
    EXPECT_TRUE(soundSystem.isMuted());
    ASSERT_TRUE(onWindow(title, "keyup m"));
    platform::pollEvents();
    frame(0.0);
    EXPECT_TRUE(soundSystem.isMuted());
}

}  // namespace

namespace {

TEST_F(ComfortKeys, ECallsTheNextGroupEarlyAndTheMessageLineSaysTheBonus)
{
    const SpawnPoint* later = addWave(*game.level, {Far, 30.0f, 1.0f, 1, "1"});
    const int credits = game.balance();
    const int bonus = static_cast<int>(30.0f * Game::CallBonusPerSecond + 0.5f);

    EXPECT_EQ(press("e"), "Naechste Gruppe jetzt: +" + std::to_string(bonus) + " Credits");
    EXPECT_EQ(game.balance(), credits + bonus);
    EXPECT_EQ(later->startTime, game.levelTime);
    EXPECT_EQ(press("e"), "Keine Gruppe mehr im Anflug");
    EXPECT_EQ(game.balance(), credits + bonus);
}

}  // namespace
