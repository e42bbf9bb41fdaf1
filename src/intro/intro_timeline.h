#pragma once

// The intro's timeline before the story: logo screens, the title turning red under the thunder,
// and the message bar sliding in. One row per segment; the story segment at the end is open.

enum class IntroScene {
    Black,
    Background,    // the background picture, faded by the row's fade
    Logo,          // background and a logo screen, the logo faded
    TurnRed,       // background tinted from white to red; the thunder strikes on entering
    TitleAppears,  // red background, title from red and transparent to white; the music stops on entering
    Title,         // red background and title
    TitleBadge,    // red background, title and the beta badge, the badge faded
    FadeOut,       // the title screen going black
    BarSlides,     // the message bar sliding up; the story's music starts on entering
    Story,
};

enum class IntroFade { None, In, Out };

struct IntroSegment {
    float length;  // seconds; the last row's length is never used
    IntroScene scene;
    IntroFade fade;
    int logo;      // which logo screen (0 to 2) for IntroScene::Logo
};

constexpr int introSegmentCount = 23;
extern const IntroSegment introSegments[introSegmentCount];

struct IntroPosition {
    int segment;       // index into introSegments
    float localTime;   // seconds since the segment began
};

// The segment `introTime` falls in: lengths are subtracted in order until the remainder is 0 or
// less, so a segment includes its end time.
IntroPosition locateIntroSegment(float introTime);

// Time of the first moment of the story segment.
float introStoryStart();

// A fade value from a time of 0 to 1: time × 255, truncated.
int fadeValue(float seconds);
