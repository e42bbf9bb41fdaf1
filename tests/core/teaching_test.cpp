// A new player's first day and first aliens, played through the game's own GUI: the hints walk
// through the first tower, each kind of alien brings its card once, and K lists them.
#include "game_fixture.h"

#include "core/game_phase.h"
#include "platform/keys.h"
#include "support/pixels.h"
#include "ui/glfw_input.h"
#include "ui/guide_pictures.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "world/planet.h"

#include <string>
#include <vector>

namespace {

constexpr int NoHint = -1;
const Vector NearTheSun(0.0f, 0.0f, 4.0f);  // in the view, and in reach of a tower on the first planet

class Teaching : public GameWithDataFixture {
protected:
    void TearDown() override
    {
        guiState.buildWindowVisible = false;
        GameWithDataFixture::TearDown();
    }

    // Day 1 with two planets and the first two tower types, the waves given, as the program starts it.
    void startDayOne(std::initializer_list<Wave> waves, int credits = 200)
    {
        startOnScreen(makeLevel(waves, 1000, 1000, credits));
        guiState.dayHideTime = 0.0f;
        lastMouseX = lastMouseY = -1;
        game.draw(timer);  // the view the aliens are seen in
    }

    // The mouse moved to a layout point and clicked there, handed to the GUI as the window hands
    // it, and the frame that reads it.
    void clickAt(int x, int y)
    {
        onMousePos(x, y);
        GLFWInput::pushMouseInput(mouse::Left, action::Press, x, y);
        GLFWInput::pushMouseInput(mouse::Left, action::Release, x, y);
        frame();
    }
    void click(const gcn::Widget& widget)
    {
        int x = 0, y = 0;
        widget.getAbsolutePosition(x, y);
        clickAt(x + widget.getWidth() / 2, y + widget.getHeight() / 2);
    }
    // A frame in which the key goes down.
    void press(int keyCode)
    {
        FrameInput::Keys down;
        down.set(static_cast<std::size_t>(keyCode));
        now += 0.02;
        timer.tick(now);
        game.update(timer, FrameInput(down, {}, 0));
    }
    // Plays frames until the condition holds; false when it did not within the seconds.
    template <typename Condition>
    bool playUntil(Condition condition, double seconds = 30.0)
    {
        for (double t = 0.0; t < seconds; t += 0.02) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }

    int hintShown() const
    {
        const HintRow* row = gui->hintOnShow();
        return row ? static_cast<int>(row - firstDayHintTable().data()) : NoHint;
    }
    std::string cardShown() const { return gamePhase.aliens.cardShown() ? *gamePhase.aliens.cardShown() : ""; }
};

TEST_F(Teaching, DayOneWalksThroughTheFirstTowerOneHintAtATime)
{
    startDayOne({{NearTheSun, 3.0f, 1.0f, 1, "1"}});
    frame();
    EXPECT_EQ(hintShown(), 0) << "click a tower picture";

    click(*guiState.widgets->firstTowerButton);
    ASSERT_TRUE(guiState.buildWindowVisible);
    EXPECT_EQ(hintShown(), 1) << "choose a planet";
    click(*guiState.widgets->planetButtons[0]);
    EXPECT_EQ(hintShown(), 2) << "build";
    click(*guiState.widgets->buildButton);
    ASSERT_NE(game.level->planets[0]->lastTower(), nullptr);
    EXPECT_EQ(hintShown(), 3) << "towers fire by themselves";

    // The eye orb comes into the view: its card holds play, the hints wait with it.
    ASSERT_TRUE(playUntil([&] { return !cardShown().empty(); }));
    EXPECT_EQ(cardShown(), "caco");
    press('F');  // any key closes the card, and does nothing else
    EXPECT_EQ(cardShown(), "");
    EXPECT_EQ(gameSpeed, 1);
    ASSERT_TRUE(playUntil([&] { return game.kills > 0; }));
    EXPECT_EQ(hintShown(), 3) << "read for a while after the first kill";
    ASSERT_TRUE(playUntil([&] { return hintShown() == 4; }, 6.1));
    ASSERT_TRUE(playUntil([&] { return hintShown() == NoHint; }, 12.1));

    // Closing the window brings none back.
    click(*guiState.widgets->hideButton);
    ASSERT_FALSE(guiState.buildWindowVisible);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(hintShown(), NoHint);
}

TEST_F(Teaching, OnlyTheFirstDayOnCasualAndNormalTeaches)
{
    startDayOne({});
    struct Case {
        Difficulty difficulty;
        bool shown;
    };
    for (const Case c : {Case{Difficulty::Veteran, false}, Case{Difficulty::Casual, true}, Case{Difficulty::Normal, true}}) {
        game.setDifficulty(c.difficulty);
        frame();
        EXPECT_EQ(hintShown() == 0, c.shown) << difficultyRow(c.difficulty).name;
    }
    // Day 2, and day 1 again after it: the hints are over for this game.
    writeLevelFile(2, makeLevel({}));
    ASSERT_TRUE(game.goToDay(2));
    frame();
    EXPECT_EQ(hintShown(), NoHint);
    ASSERT_TRUE(game.goToDay(1));
    fadeValue = 0;
    frame();
    EXPECT_EQ(levelNumber, 1);
    EXPECT_EQ(hintShown(), NoHint);
}

TEST_F(Teaching, EachKindOfAlienBringsItsCardOnceInTheOrderTheyComeAndPlayHoldsMeanwhile)
{
    startDayOne({{NearTheSun, 0.5f, 0.5f, 2, "1"}, {NearTheSun, 1.0f, 0.1f, 1, "2"}, {NearTheSun, 3.0f, 0.1f, 1, "1"}});
    ASSERT_TRUE(playUntil([&] { return !cardShown().empty(); }));
    EXPECT_EQ(cardShown(), "caco");
    EXPECT_EQ(gamePhase.current(), Phase::AlienCard);

    // Play holds: no time passes, no alien moves, the level bar stands.
    const float heldAt = game.levelTime;
    const Vector where = enemies().at(0)->position;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(game.levelTime, heldAt);
    EXPECT_EQ(enemies().at(0)->position.z, where.z);

    // A click closes it and reaches nothing under it.
    onMouseButton(mouse::Left, action::Press);
    onMouseButton(mouse::Left, action::Release);
    EXPECT_EQ(cardShown(), "");
    frame();
    EXPECT_FALSE(guiState.buildWindowVisible);
    EXPECT_GT(game.levelTime, heldAt);

    ASSERT_TRUE(playUntil([&] { return !cardShown().empty(); }));
    EXPECT_EQ(cardShown(), "cube");
    press(key::Space);
    EXPECT_FALSE(paused) << "the key that closes a card does nothing else";
    // The second wave of eye orbs brings no card.
    EXPECT_FALSE(playUntil([&] { return !cardShown().empty(); }, 5.0));
    EXPECT_EQ(gamePhase.aliens.met(), (std::vector<std::string>{"caco", "cube"}));
}

TEST_F(Teaching, KListsTheKindsMetSoFarAndHoldsPlayWhileItShows)
{
    startDayOne({{NearTheSun, 0.5f, 0.5f, 1, "3"}});
    press('K');
    EXPECT_TRUE(gamePhase.aliens.listShown()) << "also before any alien came";
    EXPECT_EQ(gamePhase.current(), Phase::AlienList);
    press('K');
    EXPECT_FALSE(gamePhase.aliens.listShown());
    press('K');
    press('H');  // any key closes it, and does nothing else
    EXPECT_FALSE(gamePhase.aliens.listShown());
    EXPECT_TRUE(healthBarsVisible);

    ASSERT_TRUE(playUntil([&] { return !cardShown().empty(); }));
    press(key::Enter);
    press('K');
    ASSERT_TRUE(gamePhase.aliens.listShown());
    EXPECT_EQ(gamePhase.aliens.met(), std::vector<std::string>{"serpent"});
    const float heldAt = game.levelTime;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(game.levelTime, heldAt);
    onMouseButton(mouse::Left, action::Press);
    onMouseButton(mouse::Left, action::Release);
    EXPECT_FALSE(gamePhase.aliens.listShown());
}

// Screenshots of each hint and of three cards, when CORVANTIS_SCREENSHOT_DIR names a folder; and
// the hint never covers what it points at.
TEST_F(Teaching, AHintStandsBesideWhatItPointsAtAndACardShowsItsTurningModel)
{
    startDayOne({});
    paused = true;
    frame();  // the panel reads the credits
    const auto table = firstDayHintTable();
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        gui->showHint(nullptr);
        game.draw(timer);
        const ScreenFrame without;
        gui->showHint(&table[i]);
        game.draw(timer);
        const ScreenFrame with;
        with.save(("hint-" + std::to_string(i + 1)).c_str());
        const gcn::Rectangle target = hintTargetArea(table[i].target);
        EXPECT_EQ(differingPixels(without, with, target.x, target.y, target.width, target.height), 0);
        EXPECT_GT(differingPixels(without, with, 0, 0, 824, 768), 500) << "the hint shows";
    }
    gui->showHint(nullptr);
    guiState.buildWindowVisible = false;
    guiState.widgets->buildWindow->setVisible(false);

    const CardLayout layout = cardLayout();
    for (const char* kind : {"caco", "armoured", "dragon"}) {
        SCOPED_TRACE(kind);
        gamePhase.aliens.sighted(kind);
        ASSERT_EQ(cardShown(), kind);
        game.draw(timer);
        const ScreenFrame first;
        first.save((std::string("card-") + kind).c_str());
        guiState.guiClock += 1.0f;
        game.draw(timer);
        const ScreenFrame later;
        const gcn::Rectangle& p = layout.portrait;
        EXPECT_GT(differingPixels(first, later, p.x, p.y, p.width, p.height), 100) << "the model turns";
        gamePhase.aliens.dismiss();
    }
    gamePhase.aliens.openList();
    game.draw(timer);
    ScreenFrame().save("alien-list");
}

class TeachingWithoutScreen : public GameWithDataFixture {
protected:
    TeachingWithoutScreen() : GameWithDataFixture(WithoutScreen{}) {}
};

TEST_F(TeachingWithoutScreen, TheAutoplayerNeverMeetsACardNorAHint)
{
    // A game as the autoplayer plays it: a dragon and its brood, and K pressed, hold nothing.
    writeLevelFile(1, makeLevel({{NearTheSun, 0.2f, 0.2f, 1, "5"}}));
    testing::internal::CaptureStderr();
    game.initWithoutScreen();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(game.level, nullptr);
    fadeValue = 0;
    FrameInput::Keys k;
    k.set('K');
    for (int i = 0; i < 200; ++i) {
        now += 0.02;
        timer.tick(now);
        game.update(timer, i == 100 ? FrameInput(k, {}, 0) : FrameInput());
    }
    EXPECT_TRUE(gamePhase.aliens.met().empty());
    EXPECT_FALSE(gamePhase.aliens.holdsPlay());
    EXPECT_GT(game.levelTime, 3.0f);
}

}  // namespace
