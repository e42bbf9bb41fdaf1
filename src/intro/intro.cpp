/*
 * Plays the intro as a function of one clock: update() advances introTime, and draw() looks up the
 * segment for that time and paints it back to front over black. The last segment runs drawStory()
 * until the text is typed out, then drawClosing(), which sets the flag that makes update() return
 * false, so the intro ends by itself only if draw() is called too. load() has to come first, since
 * draw() paints nothing without the graphics object; release() puts it back in that state.
 */
#include "intro/intro.h"

#include "audio/sound.h"
#include "intro/intro_timeline.h"
#include "intro/story.h"
#include "language/language.h"
#include "math/screen.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "ui/image_font.h"
#include "ui/mapped_graphics.h"

#include <guichan/color.hpp>
#include <guichan/exception.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>
#include <guichan/opengl/openglgraphics.hpp>

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int storyTextX = 200;
constexpr int storyTextY = 552;
constexpr int badgeRaise = 25;  // the badge overlaps the title's lower edge by this much
constexpr float frameSleep = 0.02f;
// The difficulty row under the title, and above the story's pictures.
constexpr int choiceBelowTitle = 560;
constexpr int choiceAboveStory = 16;
const gcn::Color unchosen(255, 255, 255, 80);

const gcn::Color opaqueWhite(255, 255, 255, 255);
// Equals the tint on which TurnRed ends, 255 - 200 = 55 for green and blue, so the background does
// not jump when the title appears.
const gcn::Color titleRed(255, 55, 55, 255);

// Story lines whose typing brings up a new picture, one per story picture.
constexpr int pictureLines[3] = {3, 10, 14};

// Pictures with words come in the player's language.
std::unique_ptr<gcn::Image> loadImage(const char* path)
{
    // Image::load() goes through guichan's global loader, so load() must have registered one
    // before; the unique_ptr takes over the new image.
    return std::unique_ptr<gcn::Image>(gcn::Image::load(language::picturePath(path), true));
}

// Times outside 0 to 1 are normal here: 2 s into a segment gives 510, held at 255, and a flash
// already over gives a negative value, held at 0.
int clampedFade(float seconds) { return std::clamp(fadeValue(seconds), 0, 255); }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the guichan
// classes, and unique_ptr needs the complete types to delete them.
Intro::Intro() = default;
Intro::~Intro() = default;

// An exception from loadFiles() ends only the file loading: what was assigned before it stays in
// use, and the drawing code skips pictures still null and sounds still 0. Story, music and clock
// are set up either way.
void Intro::load()
{
    graphics = std::make_unique<MappedGraphics>();
    gcn::Image::setImageLoader(&imageLoader);
    try {
        loadFiles();
    } catch (const gcn::Exception& e) {
        std::fprintf(stderr, "%s\n", e.getMessage().c_str());
    }
    story = playerStory();
    soundSystem.playMusic("data/sound/intro1.mp3", false);
    musicRunning = true;
    introTime = 0.0f;
}

void Intro::loadFiles()
{
    background = loadImage("data/intro/background.tga");
    logos[0] = loadImage("data/intro/tovan-proudly-presents.tga");
    logos[1] = loadImage("data/intro/a-tovan-production.tga");
    logos[2] = loadImage("data/intro/powered-by-tovan.tga");
    title = loadImage("data/intro/corvantis.tga");
    badge = loadImage("data/intro/beta.tga");
    thunderSound = soundSystem.bufferSound("data/sound/thunderstrike.mp3");
    beepSound = soundSystem.bufferSound("data/sound/beep.mp3");
    messageBar = loadImage("data/intro/messagebar.tga");

    font = loadImageFont("data/intro/messagefont.tga", messageFontGlyphs);

    white = loadImage("data/intro/white.tga");
    storyPictures[0] = loadImage("data/intro/message01.tga");
    storyPictures[1] = loadImage("data/intro/message02.tga");
    storyPictures[2] = loadImage("data/intro/staff.tga");
    difficultyChoice = loadImage("data/intro/difficulty.tga");
}

bool Intro::update(float seconds, const FrameInput& input)
{
    introTime += seconds;
    if (done) return false;
    // Relies on the order of IntroScene: TitleAppears and all scenes listed after it accept the
    // keys. Without a difficulty key the row is null and the earlier choice stands.
    if (introSegments[locateIntroSegment(introTime).segment].scene >= IntroScene::TitleAppears) {
        if (const DifficultyRow* row = pressedDifficulty(input)) chosenDifficulty = row->difficulty;
    }
    return !input.held(key::Space);
}

void Intro::draw()
{
    if (graphics) {
        platform::clearBars();
        graphics->_beginDraw();
        // Modulating multiplies each texture by the current colour; the tints and fades below
        // depend on it.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        graphics->setColor(gcn::Color(0, 0, 0, 255));
        graphics->fillRectangle(gcn::Rectangle(0, 0, screenWidth, screenHeight));
        const IntroPosition position = locateIntroSegment(introTime);
        drawTimeline(position.segment, position.localTime);
        graphics->_endDraw();
    }
    platform::sleep(frameSleep);
    platform::swapBuffers();
}

void Intro::drawTimeline(int segment, float s)
{
    const IntroSegment& row = introSegments[segment];
    const int fadeIn = clampedFade(s);
    // Half a second into a segment fadeIn is 127, so a fade in draws with alpha 127 and a fade out
    // with 128.
    const int alpha = row.fade == IntroFade::In ? fadeIn : row.fade == IntroFade::Out ? 255 - fadeIn : 255;

    switch (row.scene) {
    case IntroScene::Black:
        break;
    case IntroScene::Background:
        drawPicture(background.get(), 0, 0, gcn::Color(255, 255, 255, alpha));
        break;
    case IntroScene::Logo:
        drawPicture(background.get(), 0, 0, opaqueWhite);
        drawCentred(logos[row.logo].get(), gcn::Color(255, 255, 255, alpha));
        break;
    case IntroScene::TurnRed: {
        if (!thunderPlayed) {
            thunderPlayed = true;
            if (thunderSound) soundSystem.play(thunderSound);
        }
        // Green and blue sink by 200 in one second: at 0.5 s k is 100 and the tint is (255, 155,
        // 155).
        const int k = std::clamp(static_cast<int>(s * 200.0f), 0, 200);
        drawPicture(background.get(), 0, 0, gcn::Color(255, 255 - k, 255 - k, 255));
        break;
    }
    case IntroScene::TitleAppears:
        // The flag limits the stop to the first frame of this scene, and clearing it is what lets
        // BarSlides start the story's music.
        if (musicRunning) {
            soundSystem.stopMusic();
            musicRunning = false;
        }
        drawPicture(background.get(), 0, 0, titleRed);
        drawCentred(title.get(), gcn::Color(255, fadeIn, fadeIn, fadeIn));
        break;
    case IntroScene::Title:
        drawTitleScreen(0);
        drawDifficultyChoice(choiceBelowTitle);
        break;
    case IntroScene::TitleBadge:
        drawTitleScreen(alpha);
        drawDifficultyChoice(choiceBelowTitle);
        break;
    case IntroScene::FadeOut: {
        drawTitleScreen(255);
        drawDifficultyChoice(choiceBelowTitle);
        // Tinted black, the background picture becomes a dark sheet over the title screen, its
        // opacity rising with fadeIn; a plain rectangle stands in if the picture is missing.
        const gcn::Color black(0, 0, 0, fadeIn);
        if (background) {
            drawPicture(background.get(), 0, 0, black);
        } else {
            graphics->setColor(black);
            graphics->fillRectangle(gcn::Rectangle(0, 0, screenWidth, screenHeight));
        }
        break;
    }
    case IntroScene::BarSlides:
        if (!musicRunning) {
            soundSystem.playMusic("data/sound/intro3a.mp3", false);
            musicRunning = true;
        }
        if (messageBar) {
            // The visible strip grows with time: a bar 200 pixels high shows 100 of them at 0.5 s
            // and reaches the place where drawStory() draws it at 1 s.
            const int shown = static_cast<int>(static_cast<float>(messageBar->getHeight()) * s);
            drawPicture(messageBar.get(), 0, screenHeight - shown, opaqueWhite);
        }
        break;
    case IntroScene::Story:
        drawStorySegment(s);
        break;
    }
}

void Intro::drawTitleScreen(int badgeAlpha)
{
    drawPicture(background.get(), 0, 0, titleRed);
    drawCentred(title.get(), opaqueWhite);
    // The badge is placed relative to the title, so it needs both pictures; alpha 0 is how the
    // Title scene asks for no badge.
    if (badgeAlpha <= 0 || !title || !badge) return;
    const int titleX = (screenWidth - title->getWidth()) / 2;
    const int titleY = (screenHeight - title->getHeight()) / 2;
    drawPicture(badge.get(), titleX + (title->getWidth() - badge->getWidth()) / 2,
                titleY + title->getHeight() - badgeRaise, gcn::Color(255, 255, 255, badgeAlpha));
}

void Intro::drawDifficultyChoice(int y)
{
    if (!difficultyChoice) return;
    const std::span<const DifficultyRow> rows = difficultyTable();
    // One picture holds all choices side by side. If it were 600 pixels wide with three rows, each
    // cell would be 200, and the second would be cut from x = 200 and drawn at left + 200.
    const int cell = difficultyChoice->getWidth() / static_cast<int>(rows.size());
    const int left = (screenWidth - difficultyChoice->getWidth()) / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int x = static_cast<int>(i) * cell;
        graphics->setColor(rows[i].difficulty == chosenDifficulty ? opaqueWhite : unchosen);
        graphics->drawImage(difficultyChoice.get(), x, 0, left + x, y, cell, difficultyChoice->getHeight());
    }
}

void Intro::drawStorySegment(float x)
{
    if (!storyStartRecorded) {
        storyStartTime = introTime;
        storyStartRecorded = true;
    }
    const bool wasFinished = storyFinished;
    if (drawStory(x)) return;
    // Rewinds the clock once, in the frame that finishes the story. If the story began at clock
    // 25.85 with x = 0.02 and ends at 65.85 with x = 40.02, x returns to 0.02 and the clock to
    // 25.85, so the closing counts from there. Repeating this each frame would hold the closing at
    // its start.
    if (!wasFinished) {
        // The story's length depends on the frames that typed it; the closing starts right after it.
        x -= introTime - storyStartTime;
        introTime = storyStartTime;
    }
    drawClosing(x);
}

// The text is laid out afresh from x each frame; only the current picture, the flash's end, the
// last beep and the finished flag carry over.
bool Intro::drawStory(float x)
{
    if (storyFinished) return false;
    const StoryFrame frame = layOutStory(static_cast<int>(x / storyTickSeconds), story);
    // A tick of 0.05 s usually spans several frames, so the comparison keeps one character from
    // beeping repeatedly. As lastBeepTick starts at 1, the lone "*" that opens the story stays
    // silent.
    if (frame.tick > 0 && frame.tick != lastBeepTick) beep(frame.tick);
    visibleLines = frame.lines;
    if (frame.finished) {
        storyFinished = true;
        return false;
    }

    for (int picture = 0; picture < 3; ++picture) {
        // Typing a line takes many frames; without the second test flashEndTime would move along
        // with x and the flash would not fade. During pauses typingLine is -1, so the picture
        // stays.
        if (frame.typingLine == pictureLines[picture] && currentPicture != picture) {
            currentPicture = picture;
            flashEndTime = x + 1.0f;
        }
    }

    if (currentPicture >= 0) {
        drawPicture(storyPictures[currentPicture].get(), 0, 0, opaqueWhite);
        // The flash goes over the picture but under the bar and the text, which therefore stay
        // readable. Half a second after the change its alpha is 127.
        drawPicture(white.get(), 0, 0, gcn::Color(255, 255, 255, clampedFade(flashEndTime - x)));
    }
    if (messageBar) drawPicture(messageBar.get(), 0, screenHeight - messageBar->getHeight(), opaqueWhite);
    drawDifficultyChoice(choiceAboveStory);
    if (font) {
        graphics->setColor(opaqueWhite);
        for (std::size_t j = 0; j < visibleLines.size(); ++j) {
            font->drawString(graphics.get(), visibleLines[j], storyTextX,
                             storyTextY + static_cast<int>(j) * font->getHeight());
        }
    }
    return true;
}

// Picture and bar darken to black during the first second, with factor 127 at x = 0.5. The next
// second shows only the black that draw() filled in, and after that the intro is done.
void Intro::drawClosing(float x)
{
    if (x <= 1.0f) {
        const int u = clampedFade(1.0f - x);
        const gcn::Color faded(u, u, u, 255);
        if (currentPicture >= 0) drawPicture(storyPictures[currentPicture].get(), 0, 0, faded);
        if (messageBar) drawPicture(messageBar.get(), 0, screenHeight - messageBar->getHeight(), faded);
    } else if (x > 2.0f) {
        done = true;
    }
}

void Intro::beep(int tick)
{
    lastBeepTick = tick;
    const int r = std::rand();
    // r % 20 - 10 runs from -10 to 9, which puts the pitch between about 0.52 and 0.675, so
    // successive beeps differ slightly.
    const float pitch = static_cast<float>(r % 20 - 10) / 120.0f + 0.6f;
    if (beepSound) soundSystem.play(beepSound, pitch, 1.0f);
}

void Intro::drawPicture(const gcn::Image* image, int x, int y, const gcn::Color& colour)
{
    if (!image) return;
    graphics->setColor(colour);
    graphics->drawImage(image, x, y);
}

void Intro::drawCentred(const gcn::Image* image, const gcn::Color& colour)
{
    if (!image) return;
    drawPicture(image, (screenWidth - image->getWidth()) / 2, (screenHeight - image->getHeight()) / 2, colour);
}

void Intro::release()
{
    graphics.reset();
    background.reset();
    for (auto& logo : logos) logo.reset();
    title.reset();
    badge.reset();
    messageBar.reset();
    white.reset();
    for (auto& picture : storyPictures) picture.reset();
    difficultyChoice.reset();
    font.reset();
    // The global loader points into this object and would dangle after its destruction. It is
    // cleared only if still ours, so a loader registered by someone else meanwhile is kept.
    if (gcn::Image::getImageLoader() == &imageLoader) gcn::Image::setImageLoader(nullptr);

    // A skipped intro may still be beeping or rumbling; a buffer that still plays cannot be deleted.
    soundSystem.stopAllSounds();
    soundSystem.deleteBufferedSound(thunderSound);
    soundSystem.deleteBufferedSound(beepSound);
    thunderSound = beepSound = 0;
    soundSystem.stopMusic();
}
