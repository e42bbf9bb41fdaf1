// The game's phases: each key pressed on each screen does what the phase's table says and nothing
// else, the night is no day, and a faster game leaves the player as much of a day as 1x.
#include "game_fixture.h"

#include "audio/sound.h"
#include "core/game_phase.h"
#include "platform/keys.h"
#include "world/campaign.h"
#include "world/planet.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);
const Vector NearTheSun(0.0f, 0.0f, 0.6f);

class GamePhases : public GameFixture {
protected:
    GamePhases() : GameFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameFixture::SetUp();
        // Day 1 and the last day (the night's sky): a group far out that starts at 10 s.
        for (int day : {1, LastDay}) {
            Level* level = makeLevel({{Far, 10.0f, 1.0f, 3, "1"}}, 100, 50.0f, 300);
            level->planets.push_back(new Planet(0.5f, 0.3f, 20.0f, Vector(1.5f, 0.5f, 1.0f), "", "Io"));
            level->header.planetCount = 1;
            writeLevelFile(day, level);
        }
        // Day 2 cannot be read.
        std::ofstream("data/levels/lvl2.lvl") << "not a level";
        // A day already ended, so that R has a report to show: day 1 lost.
        ASSERT_TRUE(game.goToDay(1));
        game.sunHealth = 0.0f;
        for (int i = 0; i < 1000 && !game.lastDay(); ++i) frame();
        ASSERT_TRUE(game.lastDay());
    }

    // A fresh day 1 or night in play, then whatever puts the game on the screen to test.
    void enter(const std::function<void(Game&)>& onto)
    {
        resetGameState();
        soundSystem.setMuted(false);
        game.setDifficulty(Difficulty::Normal);
        ASSERT_TRUE(game.goToDay(1));
        fadeMode = FadeSunDestroyed;
        fadeValue = 0;
        onto(game);
    }

    struct Screen {
        const char* name;
        Phase phase;
        std::function<void(Game&)> onto;
    };

    // Every phase, reached as the game reaches it or by the switches it would set.
    static std::vector<Screen> screens()
    {
        const auto night = [](Game& g) {
            testing::internal::CaptureStderr();
            g.startEndlessNight(1);
            testing::internal::GetCapturedStderr();
        };
        return {
            {"fade", Phase::Fade, [](Game&) { fadeValue = 100; }},
            {"play", Phase::Play, [](Game&) {}},
            {"paused", Phase::Paused, [](Game&) { paused = true; }},
            {"paused in a fade", Phase::Fade, [](Game&) { paused = true; fadeValue = 100; }},
            {"help", Phase::Help, [](Game&) { helpVisible = true; }},
            {"report", Phase::Report, [](Game&) { gamePhase.reportShown = true; }},
            {"options", Phase::Options, [](Game&) { gamePhase.optionsShown = true; }},
            {"report on the end picture", Phase::Report,
             [](Game&) {
                 gameCompleted = paused = true;
                 fadeMode = FadeGameCompleted;
                 fadeValue = 260;
                 gamePhase.reportShown = true;
             }},
            {"won picture", Phase::WonPicture, [](Game&) { fadeMode = FadeLevelComplete; fadeValue = 800; }},
            {"lost picture", Phase::LostPicture, [](Game&) { fadeValue = 800; }},
            {"end picture", Phase::EndPicture,
             [](Game&) {
                 gameCompleted = paused = true;
                 fadeMode = FadeGameCompleted;
                 fadeValue = 260;
             }},
            {"night", Phase::Night, [night](Game& g) { night(g); fadeValue = 0; }},
            {"night fading in", Phase::NightFade, night},
            {"night over", Phase::NightOver,
             [night](Game& g) {
                 night(g);
                 g.sunHealth = 0.0f;
                 for (int i = 0; i < 1000 && !gameCompleted; ++i) {
                     g.update(FrameTimer::fixedFrames(0.02), {});
                 }
             }},
            {"damaged level", Phase::Damaged,
             [](Game& g) {
                 testing::internal::CaptureStderr();
                 g.goToDay(2);
                 testing::internal::GetCapturedStderr();
             }},
            {"alien card", Phase::AlienCard, [](Game&) { gamePhase.aliens.sighted("caco"); }},
            {"alien list", Phase::AlienList, [](Game&) { gamePhase.aliens.openList(); }},
        };
    }

    // A key and what it changes when it acts.
    struct Effect {
        int key;
        std::function<float(const Game&)> reading;
    };

    // For each screen, what the keys did there, as one character per key: 'x' it acted, '.' not.
    std::string actsOn(const Screen& screen, const std::vector<Effect>& effects)
    {
        std::string acted;
        for (const Effect& e : effects) {
            enter(screen.onto);
            EXPECT_EQ(gamePhase.current(), screen.phase) << screen.name << ": " << phaseName(gamePhase.current());
            const float before = e.reading(game);
            pressFrame(e.key);
            acted += e.reading(game) != before ? 'x' : '.';
        }
        return acted;
    }

    void expectTable(const std::vector<Effect>& effects, const std::map<std::string, std::string>& expected)
    {
        for (const Screen& s : screens()) {
            ASSERT_TRUE(expected.count(s.name)) << s.name;
            EXPECT_EQ(actsOn(s, effects), expected.at(s.name)) << s.name;
        }
    }
};

// E calls, N skips, Space pauses and 1/2/3 choose the difficulty only where the player has that
// day in hand: a pause holds the day, the help and the report cover it (finding: E worked under
// the report and while paused).
TEST_F(GamePhases, OrdersForTheDayOnlyWhereTheDayIsInHand)
{
    const std::vector<Effect> orders = {
        {'E', [](const Game& g) { return g.calledEarly; }},
        // A skip on a picture is done within the frame: the next day is loaded.
        {'N', [](const Game&) { return float(skipLevelRequested) * 100.0f + float(levelNumber); }},
        {key::Space, [](const Game&) { return float(paused); }},
        {'1', [](const Game& g) { return float(g.difficulty()); }},
    };
    expectTable(orders, {
                            // E  N  Space 1
                            {"fade", "." "x" "x" "."},
                            {"play", "x" "x" "x" "."},
                            {"paused", "." "." "x" "."},
                            {"paused in a fade", "." "x" "x" "."},
                            {"help", "." "." "." "."},
                            {"report", "." "." "." "."},
                            {"options", "." "." "." "."},
                            {"report on the end picture", "." "." "." "."},
                            {"won picture", "." "x" "x" "."},
                            {"lost picture", "." "x" "x" "x"},
                            {"end picture", "." "." "." "."},
                            {"night", "x" "." "x" "."},
                            {"night fading in", "." "." "x" "."},
                            {"night over", "." "." "." "."},
                            {"damaged level", "." "." "." "."},
                            {"alien card", "." "." "." "."},
                            {"alien list", "." "." "." "."},
                        });
}

// F1, R and O open and close their own screens (the report not under the options, which lie on
// top); Enter starts a night only on a last picture, not under the report over it (finding: it
// started a night that stayed frozen until R).
TEST_F(GamePhases, ScreensOpenAndCloseWithTheirOwnKeys)
{
    const std::vector<Effect> screenKeys = {
        {key::F1, [](const Game&) { return float(helpVisible); }},
        {'R', [](const Game&) { return float(gamePhase.reportShown); }},
        {'O', [](const Game&) { return float(gamePhase.optionsShown); }},
        {key::Enter, [](const Game& g) { return float(g.night.has_value() && gamePhase.night); }},
    };
    expectTable(screenKeys, {
                                // F1 R  O  Enter
                                {"fade", "x" "x" "x" "."},
                                {"play", "x" "x" "x" "."},
                                {"paused", "x" "x" "x" "."},
                                {"paused in a fade", "x" "x" "x" "."},
                                {"help", "x" "x" "." "."},
                                {"report", "." "x" "." "."},
                                {"options", "." "." "x" "."},
                                {"report on the end picture", "." "x" "." "."},
                                {"won picture", "x" "x" "x" "."},
                                {"lost picture", "x" "x" "x" "."},
                                {"end picture", "." "x" "." "x"},
                                {"night", "x" "x" "x" "."},
                                {"night fading in", "x" "x" "x" "."},
                                {"night over", "." "x" "." "x"},
                                {"damaged level", "." "." "." "."},
                                {"alien card", "." "." "." "."},
                                {"alien list", "." "." "." "."},
                            });
}

// F, H and M switch on every screen but the last pictures and a damaged level, where nothing moves;
// the report over a last picture is a screen of its own, where they switch.
TEST_F(GamePhases, SwitchesEverywhereButWhereNothingMoves)
{
    const std::vector<Effect> switches = {
        {'F', [](const Game&) { return float(gameSpeed); }},
        {'H', [](const Game&) { return float(healthBarsVisible); }},
        {'M', [](const Game&) { return float(soundSystem.isMuted()); }},
    };
    const std::string all = "xxx", none = "...";
    expectTable(switches, {{"fade", all},
                           {"play", all},
                           {"paused", all},
                           {"paused in a fade", all},
                           {"help", all},
                           {"report", all},
                           {"options", all},
                           {"report on the end picture", all},
                           {"won picture", all},
                           {"lost picture", all},
                           {"end picture", none},
                           {"night", all},
                           {"night fading in", all},
                           {"night over", none},
                           {"damaged level", none},
                           {"alien card", none},
                           {"alien list", none}});
}

// Calls by any route (the level bar's mark, the autoplayer) are the game's to refuse off play: a
// call while paused moved the schedule under a bar that then jumped back.
TEST_F(GamePhases, ACallIsMadeOnlyInPlay)
{
    for (const Screen& s : screens()) {
        enter(s.onto);
        const bool called = game.level && game.callNextGroup() >= 0;
        EXPECT_EQ(called, s.phase == Phase::Play || s.phase == Phase::Night) << s.name;
    }
}

// The table itself: every input has its row, and the switches act on every screen that moves.
TEST(GamePhaseTable, EveryInputHasOneRowAndEscapeAndTheRenderOptionsActEverywhere)
{
    ASSERT_EQ(inputTable().size(), static_cast<size_t>(Input::Count));
    for (size_t i = 0; i < inputTable().size(); ++i) EXPECT_EQ(static_cast<size_t>(inputTable()[i].input), i);
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        EXPECT_TRUE(acts(Input::Escape, static_cast<Phase>(p))) << phaseName(static_cast<Phase>(p));
        EXPECT_TRUE(acts(Input::RenderOptions, static_cast<Phase>(p))) << phaseName(static_cast<Phase>(p));
    }
}

// On an alien card or the list every key and click closes it and does nothing else; only Escape
// still quits and F2 to F12 still switch the rendering.
TEST(GamePhaseTable, AnAlienCardOrTheListTakesEveryInputToCloseIt)
{
    for (const Phase phase : {Phase::AlienCard, Phase::AlienList}) {
        for (const InputRow& row : inputTable()) {
            const bool closesOrStays = row.input == Input::Dismiss || row.input == Input::Escape || row.input == Input::RenderOptions;
            EXPECT_EQ(acts(row.input, phase), closesOrStays) << phaseName(phase) << ": " << row.keys;
        }
    }
    EXPECT_TRUE(acts(Input::K, Phase::Play));
    EXPECT_TRUE(acts(Input::K, Phase::Paused));
    EXPECT_FALSE(acts(Input::K, Phase::Help));
}

// A lost night is no lost day: the report keeps the last day's record (it showed the night as
// "day 8, lost" with a sun curve as long as the night).
TEST_F(GamePhases, ALostNightLeavesTheLastDaysRecord)
{
    const DayRecord before = *game.lastDay();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(game.startEndlessNight(3));
    testing::internal::GetCapturedStderr();
    game.sunHealth = 0.0f;
    for (int i = 0; i < 1000 && !gameCompleted; ++i) frame();
    ASSERT_EQ(gamePhase.current(), Phase::NightOver);
    ASSERT_TRUE(game.lastDay());
    EXPECT_EQ(game.lastDay()->day, before.day);
    EXPECT_EQ(game.lastDay()->time, before.time);
}

// The game without a level (after unloadLevel) updates without touching one.
TEST_F(GamePhases, UpdateWithoutALevelDoesNothing)
{
    game.unloadLevel();
    frame();
    pressFrame('E');
    EXPECT_EQ(game.level, nullptr);
}

}  // namespace
