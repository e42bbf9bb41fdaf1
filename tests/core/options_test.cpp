// The options picture in the game: O opens it over the held game and closes it again, what it
// sets reaches the sound system, the switches and the language at once, and it is drawn in the
// player's language.
#include "comforts_fixture.h"

#include "audio/sound.h"
#include "core/game_phase.h"
#include "language/language.h"
#include "platform/frame_input.h"
#include "platform/keys.h"
#include "support/x_input.h"
#include "ui/mygui.h"

#include <chrono>
#include <thread>

namespace {

class Options : public Comforts {
protected:
    Options() { dayPictures = true; }

    void SetUp() override
    {
        Comforts::SetUp();
        paused = false;
    }
    void TearDown() override
    {
        // The volumes and the language outlive a game, as they do in the program.
        soundSystem.setMusicVolume(1.0f);
        soundSystem.setEffectsVolume(1.0f);
        language::selectCode(language::native);
        Comforts::TearDown();
    }

    void press(int code)
    {
        now += 0.02;
        timer.tick(now);
        game.update(timer, FrameInput::pressing(code));
        frame();  // released
    }
};

TEST_F(Options, OOpensThePictureOverTheHeldGameAndOAgainClosesIt)
{
    frame();
    const float running = game.levelTime;
    press('O');
    ASSERT_TRUE(gamePhase.optionsShown);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(game.levelTime, running) << "play holds still from the frame that opens it";
    EXPECT_EQ(game.callNextGroup(), -1) << "no group is called under the picture";
    press('O');
    EXPECT_FALSE(gamePhase.optionsShown);
    frame();
    EXPECT_GT(game.levelTime, running) << "play goes on";
    // Closed, its keys are the game's again: Left and Enter change nothing.
    press(key::Left);
    press(key::Enter);
    EXPECT_EQ(game.options(), PlayerOptions{});
}

TEST_F(Options, WhatThePictureSetsTakesEffectAtOnceAndStays)
{
    press('O');
    press(key::Left);  // music 90 %
    press(key::Left);  // 80 %
    EXPECT_FLOAT_EQ(soundSystem.musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(soundSystem.effectsVolume(), 1.0f);
    press(key::Down);
    for (int i = 0; i < 10; ++i) press(key::Left);  // effects off
    EXPECT_FLOAT_EQ(soundSystem.effectsVolume(), 0.0f);
    press(key::Down);
    press(key::Enter);
    EXPECT_FALSE(healthBarsVisible);
    press(key::Down);
    press(key::Right);
    EXPECT_EQ(gameSpeed, 2);
    press('O');

    // Closed and opened again: the values stay, and what H and F change shows in the picture.
    press('H');
    press('F');
    press('O');
    EXPECT_EQ(guiState.options.chosenRow(), OptionsPicture::Music) << "opened on its first row";
    const PlayerOptions shown = game.options();
    EXPECT_EQ(shown.musicStep, 8);
    EXPECT_EQ(shown.effectsStep, 0);
    EXPECT_TRUE(shown.healthBars);
    EXPECT_EQ(shown.gameSpeed, 3);
    // M still silences all, and gives back the volumes chosen.
    press('M');
    EXPECT_TRUE(soundSystem.isMuted());
    press('M');
    EXPECT_FLOAT_EQ(soundSystem.musicVolume(), 0.8f);
}

TEST_F(Options, TheLanguageChangesTheTextsAndPicturesAtOnce)
{
    press('O');
    const Frame german = draw();
    german.save("options-de");
    for (int i = 0; i < 4; ++i) press(key::Down);
    press(key::Enter);
    ASSERT_EQ(language::current(), "en");
    EXPECT_STREQ(language::translated("Sprache"), "Language");
    EXPECT_EQ(guiState.widgets->freeSlotsCaption->getCaption(), "Free slots:");
    const Frame english = draw();
    english.save("options-en");
    const gcn::Rectangle picture(OptionsPicture::Left, OptionsPicture::Top, OptionsPicture::Width, OptionsPicture::Height);
    EXPECT_GT(differingPixels(german, english, picture.x, picture.y, picture.width, picture.height), 500) << "its words";
    EXPECT_GT(differingPixels(german, english, 824, 600, 200, 168), 100) << "the panel's picture, in English";

    press(key::Enter);
    EXPECT_EQ(language::current(), "de");
    EXPECT_EQ(guiState.widgets->freeSlotsCaption->getCaption(), "Freie Slots:");
    EXPECT_EQ(differingPixels(german, draw(), 824, 0, 200, 768), 0) << "the panel German again, as before";
    press('O');
    EXPECT_GT(differingPixels(german, draw(), picture.x, picture.y, picture.width, picture.height), 500) << "gone";
}

// The whole way of a click on the picture: X server, platform layer, the game's mouse handler.
TEST_F(ComfortClicks, AClickOnAnOptionsArrowStepsIt)
{
    gamePhase.optionsShown = true;
    guiState.options.open();
    draw();
    platform::swapBuffers();
    const gcn::Rectangle less = OptionsPicture::arrowArea(OptionsPicture::Effects, -1);
    ASSERT_TRUE(clickAt(title, less.x + less.width / 2, less.y + less.height / 2));
    for (int i = 0; i < 100 && soundSystem.effectsVolume() == 1.0f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::pollEvents();
        frame();
    }
    EXPECT_FLOAT_EQ(soundSystem.effectsVolume(), 0.9f);
    EXPECT_EQ(guiState.options.chosenRow(), OptionsPicture::Effects);
    EXPECT_FALSE(guiState.buildWindowVisible) << "the click chose no planet";
    soundSystem.setEffectsVolume(1.0f);
}

}  // namespace
