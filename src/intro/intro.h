#pragma once

#include "platform/platform.h"
#include "ui/opengl_glfw_image_loader.h"
#include "world/difficulty.h"

#include <AL/al.h>

#include <memory>
#include <string>
#include <vector>

namespace gcn {
class Color;
class Image;
class ImageFont;
class OpenGLGraphics;
}  // namespace gcn

// The first program state: three logo screens, the title under a thunder strike, then the story,
// typed line by line into a message bar with a beep per character while pictures change above it.
// It lasts about 68 seconds; Space ends it at once. While the title and the story show, keys 1, 2
// and 3 choose the difficulty, shown under the title and above the story; the game starts with it.
//
// All timing comes from the intro's own clock, advanced by update(); draw() shows the moment that
// clock names and paces the intro at about 50 frames per second. A picture that fails to load is
// simply not drawn.
class Intro {
public:
    Intro();
    virtual ~Intro();
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    // Loads the pictures, font and sounds from data/ (a reading error is reported on standard
    // error and stops the loading there) and starts the intro's music. Needs the GL context.
    void load();
    // Advances the clock by seconds; false once the intro has finished or Space is down in the
    // frame's input. A caller that runs no frames of its own leaves the input out and the keys are
    // read as they are now.
    bool update(float seconds, const FrameInput& input = platform::readInput());
    // Draws the current moment, waits 0.02 s and presents the frame.
    void draw();
    // Frees the pictures, font and sounds and stops the music.
    void release();

    float time() const { return introTime; }
    Difficulty difficulty() const { return chosenDifficulty; }
    // The story picture shown above the message bar (0 to 2), or -1 before the first one.
    int storyPicture() const { return currentPicture; }
    // The lines the message bar showed in the last story frame, cursor included.
    const std::vector<std::string>& shownLines() const { return visibleLines; }

private:
    void drawTimeline(int segment, float localTime);
    void drawStorySegment(float x);
    // Draws the story at x seconds after it began; false once every line is done.
    bool drawStory(float x);
    void drawClosing(float x);
    void beep(int tick);
    void drawPicture(const gcn::Image* image, int x, int y, const gcn::Color& colour);
    void drawCentred(const gcn::Image* image, const gcn::Color& colour);
    void drawTitleScreen(int badgeAlpha);
    // The three difficulties in a row at height y, the chosen one bright.
    void drawDifficultyChoice(int y);
    void loadFiles();

    float introTime = 0.0f;
    float storyStartTime = 0.0f;
    bool storyStartRecorded = false;

    std::unique_ptr<gcn::OpenGLGraphics> graphics;
    OpenGLGLFWImageLoader imageLoader;
    std::unique_ptr<gcn::Image> background;
    std::unique_ptr<gcn::Image> logos[3];
    std::unique_ptr<gcn::Image> title;
    std::unique_ptr<gcn::Image> badge;
    std::unique_ptr<gcn::Image> messageBar;
    std::unique_ptr<gcn::Image> white;
    std::unique_ptr<gcn::Image> storyPictures[3];
    std::unique_ptr<gcn::Image> difficultyChoice;  // one cell per difficulty, in the table's order
    std::unique_ptr<gcn::ImageFont> font;
    ALuint thunderSound = 0;
    ALuint beepSound = 0;

    std::vector<std::string> story;  // the story's lines in the player's language
    std::vector<std::string> visibleLines;
    int currentPicture = -1;
    float flashEndTime = 0.0f;  // story time at which the white flash over a new picture is gone
    bool storyFinished = false;
    bool done = false;
    Difficulty chosenDifficulty = Difficulty::Normal;

    // Each of these happens once, whichever frame first reaches its segment.
    bool thunderPlayed = false;
    bool musicRunning = false;
    int lastBeepTick = 1;  // the tick that beeped last; several ticks in one frame beep once
};
