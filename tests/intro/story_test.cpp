// The intro's clock without drawing: which segment a time falls in, and what the message bar
// shows a number of typing ticks into the story.
#include "intro/intro_timeline.h"
#include "intro/story.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The cursor blinks, so the same text comes back with or without a trailing "#"; dropping it lets
// a test compare the text alone in both phases. The empty check has to come first, because back()
// on an empty string is undefined.
std::string withoutCursor(std::string line)
{
    if (!line.empty() && line.back() == '#') line.pop_back();
    return line;
}

// The first tick at which the given line is being typed.
int firstTickTyping(int line, const std::vector<std::string>& lines)
{
    // The story finishes at tick 796, so 1000 ticks cover all of it, and a line that is not
    // reached gives -1 instead of an endless search.
    for (int tick = 0; tick < 1000; ++tick) {
        if (layOutStory(tick, lines).typingLine == line) return tick;
    }
    return -1;
}

}  // namespace

TEST(IntroTimeline, TimesFallIntoTheirSegments)
{
    struct Case {
        float time;
        int segment;
        float localTime;
    };
    // Local time is the time minus the start of its segment: segment 1 starts at 0.33, so 0.83
    // gives 0.5. Segment 22 still holds at 100 s, 74.17 s into it, which puts its start at the
    // 25.83 s expected of introStoryStart() below.
    const Case cases[] = {
        {0.0f, 0, 0.0f},     {0.2f, 0, 0.2f},     {0.83f, 1, 0.5f},     {2.0f, 2, 0.67f},
        {3.83f, 3, 0.5f},    {5.0f, 4, 0.67f},    {6.83f, 5, 0.5f},     {7.83f, 6, 0.5f},
        {8.83f, 7, 0.5f},    {10.0f, 8, 0.67f},   {12.83f, 10, 0.5f},   {13.83f, 11, 0.5f},
        {15.0f, 12, 0.67f},
        {17.83f, 14, 0.5f},  {18.83f, 15, 0.5f},  {19.83f, 16, 0.5f},   {20.5f, 17, 0.17f},
        {21.33f, 18, 0.5f},  {22.5f, 19, 0.67f},  {24.33f, 20, 0.5f},   {25.33f, 21, 0.5f},
        {25.93f, 22, 0.1f},  {100.0f, 22, 74.17f},
    };
    for (const Case& c : cases) {
        const IntroPosition position = locateIntroSegment(c.time);
        EXPECT_EQ(position.segment, c.segment) << "at " << c.time;
        EXPECT_NEAR(position.localTime, c.localTime, 1e-3) << "at " << c.time;
    }
    EXPECT_NEAR(introStoryStart(), 25.83f, 1e-4);
}

// A boundary belongs to the segment it closes: 0.33 is still segment 0 at its full length, and
// segment 1 begins just after it.
TEST(IntroTimeline, ASegmentIncludesItsEndTime)
{
    const IntroPosition end = locateIntroSegment(0.33f);
    EXPECT_EQ(end.segment, 0);
    EXPECT_FLOAT_EQ(end.localTime, 0.33f);
    EXPECT_EQ(locateIntroSegment(0.3301f).segment, 1);
}

TEST(IntroTimeline, FadesTruncateTowardZero)
{
    // The fraction is dropped: 0.5 * 255 is 127.5 and 0.999 * 255 is 254.745. Rounding would give
    // 128 and 255 instead.
    EXPECT_EQ(fadeValue(0.0f), 0);
    EXPECT_EQ(fadeValue(0.5f), 127);
    EXPECT_EQ(fadeValue(0.999f), 254);
    EXPECT_EQ(fadeValue(1.0f), 255);
}

TEST(StoryText, IsSingleByteAndDrawableWithTheMessageFont)
{
    // strlen counts bytes, so 84 holds only while the umlauts and ß take one byte each; in UTF-8
    // they would take two and push the later glyphs out of place.
    EXPECT_EQ(std::strlen(messageFontGlyphs), 84u);
    const std::string glyphs = messageFontGlyphs;
    EXPECT_EQ(glyphs.find('\xe4'), glyphs.find('1') - 1);  // ä, then 1, then ö ü ß where 2 3 4 would be
    EXPECT_EQ(glyphs.substr(glyphs.find('1'), 4), "1\xf6\xfc\xdf");
    EXPECT_NE(glyphs.find('#'), std::string::npos);  // the cursor

    const std::vector<std::string> lines = playerStory();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[1].size(), 14u);  // "Grüße, Soldat!": ü and ß are one character each
    for (int i = 0; i < storyLineCount; ++i) {
        std::string line = storyLines[i];
        // The closing "*" marks the end of a page and is not drawn, so the font needs no glyph for
        // it.
        if (line.back() == '*') line.pop_back();
        for (char c : line) EXPECT_NE(glyphs.find(c), std::string::npos) << "line " << i << " has " << int(c);
    }
}

TEST(StoryTyping, OpensWithAnEmptyPageThenTypesTheFirstLetterAtTick30)
{
    const std::vector<std::string> lines = playerStory();
    // Both flags must end up set, so a cursor that stays on, or stays off, for all 30 ticks fails
    // the test.
    bool cursorOn = false, cursorOff = false;
    for (int tick = 0; tick < 30; ++tick) {
        const StoryFrame frame = layOutStory(tick, lines);
        ASSERT_EQ(frame.lines.size(), 1u) << tick;
        EXPECT_EQ(withoutCursor(frame.lines[0]), "") << tick;
        (frame.lines[0] == "#" ? cursorOn : cursorOff) = true;
    }
    EXPECT_TRUE(cursorOn && cursorOff) << "the cursor blinks on the empty page";
    // One letter is typed per tick, so tick 30 shows one and tick 33 shows four. The expected
    // strings also fix the blink phase: the cursor is visible at tick 30 and hidden at tick 33.
    EXPECT_EQ(layOutStory(30, lines).lines, std::vector<std::string>{"G#"});
    EXPECT_EQ(layOutStory(33, lines).lines, std::vector<std::string>{"Gr\xfc\xdf"});
    EXPECT_EQ(layOutStory(30, lines).typingLine, 1);
}

TEST(StoryTyping, PagesStayUpThroughTheirPauseWithoutTheirMark)
{
    const std::vector<std::string> lines = playerStory();
    // Line 2 ends the first page (its last tick types the invisible mark); the pause follows it.
    const int lastTyped = firstTickTyping(2, lines) + static_cast<int>(lines[2].size());
    const int pauseStart = lastTyped + 1;
    const int nextPage = firstTickTyping(3, lines);
    EXPECT_EQ(nextPage - lastTyped, storyLinePauseTicks + storyPagePauseTicks);
    bool cursorOn = false, cursorOff = false;
    for (int tick = pauseStart; tick < nextPage; ++tick) {
        const StoryFrame frame = layOutStory(tick, lines);
        EXPECT_EQ(frame.typingLine, -1) << tick;
        ASSERT_EQ(frame.lines.size(), 2u) << tick;
        // The literal is split because a hex escape swallows every hex digit after it, and the "e"
        // would be read as part of \xdf.
        EXPECT_EQ(frame.lines[0], "Gr\xfc\xdf" "e, Soldat!");
        const std::string last = withoutCursor(frame.lines[1]);
        EXPECT_EQ(last, "Wie Sie wissen, ist die Lage ernst.");
        (frame.lines[1] == last ? cursorOff : cursorOn) = true;
    }
    EXPECT_TRUE(cursorOn && cursorOff) << "the cursor blinks during the pause";
    EXPECT_EQ(layOutStory(nextPage, lines).lines, std::vector<std::string>{"#"});
}

TEST(StoryTyping, NeverShowsAPageMarkAndAtMostFourLines)
{
    const std::vector<std::string> lines = playerStory();
    std::size_t most = 0;
    std::vector<std::string> fullest;
    for (int tick = 0; tick < 796; ++tick) {
        const StoryFrame frame = layOutStory(tick, lines);
        ASSERT_FALSE(frame.finished) << tick;
        for (const std::string& line : frame.lines) EXPECT_EQ(line.find('*'), std::string::npos) << tick;
        // The strict comparison keeps the first tick that shows four lines, so the fourth may hold
        // no more than its opening letters.
        if (frame.lines.size() > most) {
            most = frame.lines.size();
            fullest = frame.lines;
        }
    }
    EXPECT_EQ(most, 4u);
    ASSERT_EQ(fullest.size(), 4u);
    EXPECT_EQ(fullest[0], "In meinem Labor sind noch");
    // Searching backwards from position 0 can match only at the start, so this accepts any
    // beginning of the line, however little of it has been typed.
    EXPECT_EQ(std::string("Kilometer hohe.").rfind(withoutCursor(fullest[3]), 0), 0u);
}

TEST(StoryTyping, EndsAtTick796)
{
    const std::vector<std::string> lines = playerStory();
    EXPECT_FALSE(layOutStory(795, lines).finished);
    const StoryFrame end = layOutStory(796, lines);
    EXPECT_TRUE(end.finished);
    EXPECT_TRUE(end.lines.empty());
    EXPECT_EQ(end.tick, 0);  // no beep for the moment the story ends
    // The end is a lasting state: a tick far past the last one still reports finished rather than
    // starting over.
    EXPECT_TRUE(layOutStory(5000, lines).finished);
}

TEST(StoryTyping, PicturesChangeWhereTheirLinesBegin)
{
    // The typing clock reaches each picture's line with no character of it typed yet.
    const std::vector<std::string> lines = playerStory();
    for (int line : {3, 10, 14}) {
        const int tick = firstTickTyping(line, lines);
        // This rejects both the -1 of a line that was not found and a line that starts at tick 0.
        ASSERT_GT(tick, 0);
        const StoryFrame frame = layOutStory(tick, lines);
        // A lone cursor shows that the previous page has been cleared, so a new picture does not
        // appear above old text.
        EXPECT_EQ(frame.lines, std::vector<std::string>{"#"}) << line;
        EXPECT_EQ(frame.tick, 0) << line;
    }
}
