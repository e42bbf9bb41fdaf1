/*
 * Holds the intro's schedule as a table of lengths and converts a clock time into a row and the
 * time spent in it. Rows play in table order, so changing one length shifts everything after it,
 * including the story's start.
 */
#include "intro/intro_timeline.h"

// Fading rows last 1 s because fadeValue() reaches 255 at exactly that time.
const IntroSegment introSegments[introSegmentCount] = {
    {0.33f, IntroScene::Black, IntroFade::None, 0},
    {1.0f, IntroScene::Background, IntroFade::In, 0},
    {2.0f, IntroScene::Background, IntroFade::None, 0},
    {1.0f, IntroScene::Logo, IntroFade::In, 0},
    {2.0f, IntroScene::Logo, IntroFade::None, 0},
    {1.0f, IntroScene::Logo, IntroFade::Out, 0},
    {1.0f, IntroScene::Background, IntroFade::None, 0},
    {1.0f, IntroScene::Logo, IntroFade::In, 1},
    {2.0f, IntroScene::Logo, IntroFade::None, 1},
    {1.0f, IntroScene::Logo, IntroFade::Out, 1},
    {1.0f, IntroScene::Background, IntroFade::None, 0},
    {1.0f, IntroScene::Logo, IntroFade::In, 2},
    {2.0f, IntroScene::Logo, IntroFade::None, 2},
    {1.0f, IntroScene::Logo, IntroFade::Out, 2},
    {1.0f, IntroScene::Background, IntroFade::None, 0},
    {1.0f, IntroScene::TurnRed, IntroFade::None, 0},
    {1.0f, IntroScene::TitleAppears, IntroFade::None, 0},
    {0.5f, IntroScene::Title, IntroFade::None, 0},
    {1.0f, IntroScene::TitleBadge, IntroFade::In, 0},
    {2.0f, IntroScene::TitleBadge, IntroFade::None, 0},
    {1.0f, IntroScene::FadeOut, IntroFade::None, 0},
    {1.0f, IntroScene::BarSlides, IntroFade::None, 0},
    {0.0f, IntroScene::Story, IntroFade::None, 0},
};

IntroPosition locateIntroSegment(float introTime)
{
    float remainder = introTime;
    for (int i = 0; i < introSegmentCount - 1; ++i) {
        remainder -= introSegments[i].length;
        // At 1.0 s the first row leaves 0.67 and the second -0.33; adding its length back gives
        // segment 1 at 0.67 s.
        if (remainder <= 0.0f) return {i, remainder + introSegments[i].length};
    }
    // Past the other rows the story takes whatever time is left, without limit.
    return {introSegmentCount - 1, remainder};
}

float introStoryStart()
{
    float start = 0.0f;
    // Adds up to about 25.83 s.
    for (int i = 0; i < introSegmentCount - 1; ++i) start += introSegments[i].length;
    return start;
}

// Not limited to 255: 0.5 gives 127, but 2 gives 510, so callers must clamp.
int fadeValue(float seconds) { return static_cast<int>(seconds * 255.0f); }
