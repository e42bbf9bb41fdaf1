// The options picture's rows worked by keys and clicks: each input against the values it sets.
#include "platform/frame_input.h"
#include "platform/keys.h"
#include "ui/options_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Row = OptionsPicture::Row;

// One input of the player in a frame: a key pressed, or a click at a layout point.
struct Input {
    // A key of 0 means no key, and a negative x means no click; play tells the two kinds of input
    // apart by these.
    int key = 0;
    int x = -1, y = -1;
};
// Fills only the key; the point keeps its -1 and so is no click.
Input press(int code) { return {code}; }
// A click in the middle of a row's arrow (direction -1 or +1) or of the row itself (direction 0).
Input click(Row row, int direction)
{
    // The middle of the area keeps the click clear of its borders, wherever the layout puts the
    // row.
    const gcn::Rectangle at = direction != 0 ? OptionsPicture::arrowArea(row, direction) : OptionsPicture::rowArea(row);
    return {0, at.x + at.width / 2, at.y + at.height / 2};
}

// Plays the inputs on a freshly opened picture, one frame each; returns the options and the row
// chosen at the end, and how many frames reported a change.
struct Outcome {
    PlayerOptions options;
    Row chosen;
    int changes;
};
// The options are a copy, so cases cannot affect each other.
Outcome play(const std::vector<Input>& inputs, PlayerOptions options = {})
{
    OptionsPicture picture;
    picture.open();
    int changes = 0;
    for (const Input& in : inputs) {
        // The click goes in before handle, which alone receives the options and so is where a
        // value can change. A frame without a key still calls handle, with an empty input, so that
        // the click takes effect.
        if (in.x >= 0) picture.click(in.x, in.y);
        // A frame that changed something adds one, so moving between rows or pushing against a
        // limit leaves the count alone.
        changes += picture.handle(in.key ? FrameInput::pressing(in.key) : FrameInput(), options);
    }
    return {options, picture.chosenRow(), changes};
}

PlayerOptions with(int music, int effects, bool bars, int speed, const char* language)
{
    // Sets all five values compared by the table test. With 10, 10, true, 1 and "de" it equals the
    // default options, as the case with nothing pressed shows.
    PlayerOptions o;
    o.musicStep = music;
    o.effectsStep = effects;
    o.healthBars = bars;
    o.gameSpeed = speed;
    o.language = language;
    return o;
}

}  // namespace

TEST(OptionsPicture, KeysAndClicksSetTheValuesOfTheirRows)
{
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        PlayerOptions expected;
        Row chosen;
        int changes;
    };
    const int up = key::Up, down = key::Down, left = key::Left, right = key::Right, enter = key::Enter;
    // The rows run Music, Effects, HealthBars, Speed, Language, so four presses of Down reach the
    // last and two more change nothing. Volumes go from 0 to 10: Enter on a full one gives 0, then
    // 1, which makes two changes. Speed goes from 1 to 3: Right stops there, so the third press
    // reports nothing, while Enter goes 2, 3 and back to 1 and reports three changes. The last
    // click beside the rows lands in the picture's corner, where there is no row.
    const Case cases[] = {
        {"nothing pressed", {}, with(10, 10, true, 1, "de"), OptionsPicture::Music, 0},
        {"music down three steps", {press(left), press(left), press(left)}, with(7, 10, true, 1, "de"), OptionsPicture::Music, 3},
        {"music stays full past the top", {press(right)}, with(10, 10, true, 1, "de"), OptionsPicture::Music, 0},
        {"effects down one", {press(down), press(left)}, with(10, 9, true, 1, "de"), OptionsPicture::Effects, 1},
        {"Up stops at the first row", {press(up), press(left)}, with(9, 10, true, 1, "de"), OptionsPicture::Music, 1},
        {"Down stops at the last row", {press(down), press(down), press(down), press(down), press(down), press(down)},
         with(10, 10, true, 1, "de"), OptionsPicture::Language, 0},
        {"Enter starts the volume over after full", {press(enter), press(enter)}, with(1, 10, true, 1, "de"), OptionsPicture::Music, 2},
        {"health bars flip by Left, Right and Enter", {press(down), press(down), press(left), press(right), press(enter)},
         with(10, 10, false, 1, "de"), OptionsPicture::HealthBars, 3},
        {"speed up twice, stops at 3x", {press(down), press(down), press(down), press(right), press(right), press(right)},
         with(10, 10, true, 3, "de"), OptionsPicture::Speed, 2},
        {"speed by Enter starts over at 1x", {press(down), press(down), press(down), press(enter), press(enter), press(enter)},
         with(10, 10, true, 1, "de"), OptionsPicture::Speed, 3},
        {"language to English and back", {press(down), press(down), press(down), press(down), press(right)},
         with(10, 10, true, 1, "en"), OptionsPicture::Language, 1},
        {"a click on an arrow chooses its row and steps it", {click(OptionsPicture::Effects, -1), click(OptionsPicture::Effects, -1)},
         with(10, 8, true, 1, "de"), OptionsPicture::Effects, 2},
        {"a click on a row only chooses it", {click(OptionsPicture::Speed, 0), press(right)}, with(10, 10, true, 2, "de"),
         OptionsPicture::Speed, 1},
        {"a click beside the picture does nothing", {Input{0, 5, 5}, Input{0, OptionsPicture::Left + 2, OptionsPicture::Top + 2}}, with(10, 10, true, 1, "de"),
         OptionsPicture::Music, 0},
        {"the language by a click", {click(OptionsPicture::Language, 1)}, with(10, 10, true, 1, "en"),
         OptionsPicture::Language, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome got = play(c.inputs);
        // Compared value by value, so a failure names the setting that went wrong.
        EXPECT_EQ(got.options.musicStep, c.expected.musicStep);
        EXPECT_EQ(got.options.effectsStep, c.expected.effectsStep);
        EXPECT_EQ(got.options.healthBars, c.expected.healthBars);
        EXPECT_EQ(got.options.gameSpeed, c.expected.gameSpeed);
        EXPECT_EQ(got.options.language, c.expected.language);
        EXPECT_EQ(got.chosen, c.chosen);
        EXPECT_EQ(got.changes, c.changes) << "a frame reports a change exactly when a value moved";
    }
}

TEST(OptionsPicture, VolumesStopAtOffAndEnglishFlipsBackToGerman)
{
    // Ten presses bring the volume from 10 to 0, and the eleventh must not take it below.
    std::vector<Input> elevenDown(11, press(key::Left));
    EXPECT_EQ(play(elevenDown).options.musicStep, 0);
    // English is where the player's desktop started the game; Left and Right flip between the two.
    const Outcome back = play({press(key::Down), press(key::Down), press(key::Down), press(key::Down), press(key::Left)}, with(10, 10, true, 1, "en"));
    // Left was pressed here and Right in the table above, so both directions switch to the other
    // language.
    EXPECT_EQ(back.options.language, "de");
    // The values are written in the player's words.
    EXPECT_EQ(OptionsPicture::valueText(OptionsPicture::Music, with(0, 10, true, 1, "de")), "aus");
    // A step is worth ten percent, so 7 reads "70 %", while step 0 has a word of its own instead
    // of "0 %".
    EXPECT_EQ(OptionsPicture::valueText(OptionsPicture::Effects, with(0, 7, true, 1, "de")), "70 %");
    EXPECT_EQ(OptionsPicture::valueText(OptionsPicture::Speed, with(0, 7, true, 3, "de")), "3x");
    EXPECT_EQ(OptionsPicture::valueText(OptionsPicture::Language, with(0, 7, true, 3, "en")), "English");
}

TEST(OptionsPicture, ItsRowsAndArrowsLieInsideThePictureApart)
{
    const gcn::Rectangle picture(OptionsPicture::Left, OptionsPicture::Top, OptionsPicture::Width, OptionsPicture::Height);
    EXPECT_LE(OptionsPicture::Left + OptionsPicture::Width, 824) << "inside the 3D view";
    for (int r = 0; r < OptionsPicture::RowCount; ++r) {
        // Rows are numbered from 0 without gaps up to RowCount, which makes the cast valid.
        const Row row = static_cast<Row>(r);
        const auto inside = [](const gcn::Rectangle& inner, const gcn::Rectangle& outer) {
            // isPointInRect leaves out the right and bottom edges, so the far corner is the last
            // pixel: an area at x = 0 with width 10 ends at 9. Without the -1, an inner area flush
            // with the outer edge would count as outside.
            return outer.isPointInRect(inner.x, inner.y) && outer.isPointInRect(inner.x + inner.width - 1, inner.y + inner.height - 1);
        };
        const gcn::Rectangle rowArea = OptionsPicture::rowArea(row);
        EXPECT_TRUE(inside(rowArea, picture)) << "row " << r;
        EXPECT_TRUE(inside(OptionsPicture::arrowArea(row, -1), rowArea)) << "row " << r;
        EXPECT_TRUE(inside(OptionsPicture::arrowArea(row, 1), rowArea)) << "row " << r;
        // Overlapping arrows would make one click point mean both a step down and a step up.
        EXPECT_FALSE(OptionsPicture::arrowArea(row, -1).isIntersecting(OptionsPicture::arrowArea(row, 1)));
        // The first row has none before it. Each later row is compared with its direct neighbour
        // above.
        if (r > 0) {
            EXPECT_FALSE(OptionsPicture::rowArea(row).isIntersecting(OptionsPicture::rowArea(static_cast<Row>(r - 1))));
        }
    }
}
