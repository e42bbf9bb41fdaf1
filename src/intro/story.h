#pragma once

#include <string>
#include <vector>

// The intro's story: lines typed one character every 0.05 s into the message bar, with a short
// pause after each line and a longer one after each page. The text is Windows-1252 bytes, so that
// one byte is one character on screen and in the typing clock.

constexpr int storyLineCount = 20;
// The German story. A trailing '*' ends a page and is never shown. The pictures change at fixed
// lines, so every language tells the story in as many lines, with its pages ending on the same ones.
extern const char* const storyLines[storyLineCount];
// The story in the player's language.
std::vector<std::string> playerStory();
// The message font's glyphs in the order of its picture (Windows-1252; ä, ö, ü, ß sit where the
// digits 0, 2, 3, 4 would be).
extern const char* const messageFontGlyphs;

constexpr float storyTickSeconds = 0.05f;  // one typed character
constexpr int storyLinePauseTicks = 3;
constexpr int storyPagePauseTicks = 25;


// What the message bar shows a number of ticks after the story began.
struct StoryFrame {
    bool finished = false;           // every line typed and the last pause over
    std::vector<std::string> lines;  // visible lines, top first, the blinking cursor included
    int typingLine = -1;             // the line being typed; -1 during a pause or once finished
    int tick = 0;                    // ticks left after the completed lines and pauses; > 0 while a
                                     // character is being typed, the key for the typing beep
};
StoryFrame layOutStory(int ticks, const std::vector<std::string>& lines);
