// The intro drawn for real into an off-screen target, from small solid-colour pictures made for
// each test, so every pixel read back has one expected colour.
#include "intro/intro.h"
#include "intro/intro_timeline.h"
#include "intro/story.h"
#include "math/screen.h"
#include "render/tga_fixture.h"
#include "support/gl_window.h"
#include "support/pixels.h"

#include <GL/glew.h>
#include <guichan/image.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

tga::Bytes solid(int width, int height, Rgb colour)
{
    tga::Bytes rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        for (int c : colour) rgb.push_back(static_cast<std::uint8_t>(c));
    }
    return tga::uncompressed(width, height, 3, rgb);
}

// A picture font in the widget library's layout: glyph boxes of solid white, each followed by a
// magenta separator column, one per glyph of the message font.
tga::Bytes messageFont(int glyphWidth, int height)
{
    const int glyphs = 84;
    const int width = 1 + glyphs * (glyphWidth + 1);
    tga::Bytes rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool separator = x % (glyphWidth + 1) == 0;
            rgb.insert(rgb.end(), {255, std::uint8_t(separator ? 0 : 255), 255});
        }
    }
    return tga::uncompressed(width, height, 3, rgb);
}

const Rgb logoColours[3] = {{0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
const Rgb pictureColours[3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
const Rgb barColour = {100, 100, 100};
constexpr int barHeight = 40;
constexpr int titleWidth = 40, titleHeight = 20;

// A working folder with the intro's pictures as data/intro/*.tga; no sounds, so the intro is silent.
class IntroFolder {
public:
    IntroFolder()
    {
        char pattern[] = "/tmp/corvantis-intro-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "data/intro");
        saved = fs::current_path();
        fs::current_path(root);
    }
    ~IntroFolder()
    {
        fs::current_path(saved);
        fs::remove_all(root);
    }
    void write(const std::string& name, const tga::Bytes& bytes) { tga::writeFile("data/intro/" + name, bytes); }
    void writeAllPictures()
    {
        write("background.tga", solid(screenWidth, screenHeight, {255, 255, 255}));
        write("tovan-proudly-presents.tga", solid(32, 32, logoColours[0]));
        write("a-tovan-production.tga", solid(32, 32, logoColours[1]));
        write("powered-by-tovan.tga", solid(32, 32, logoColours[2]));
        write("corvantis.tga", solid(titleWidth, titleHeight, {255, 255, 255}));
        write("beta.tga", solid(20, 10, {0, 0, 255}));
        write("messagebar.tga", solid(screenWidth, barHeight, barColour));
        write("messagefont.tga", messageFont(4, 8));
        write("white.tga", solid(64, 64, {255, 255, 255}));
        write("message01.tga", solid(64, 64, pictureColours[0]));
        write("message02.tga", solid(64, 64, pictureColours[1]));
        write("staff.tga", solid(64, 64, pictureColours[2]));
    }

private:
    fs::path root, saved;
};

// Draws land here instead of the window, so a frame can be read after draw() has presented it.
class Canvas {
public:
    Canvas()
    {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenWidth, screenHeight);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    }
    ~Canvas()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
    }
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    // x, y from the top left, as the intro places its pictures.
    Rgb pixel(int x, int y) const { return screenPixel(x, y); }

private:
    GLuint framebuffer = 0, colour = 0;
};

::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance = 3)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << "), expected (" << expected[0] << ", " << expected[1] << ", "
                                                 << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Advances the intro's clock to `time` and draws that moment.
void showAt(Intro& intro, float time)
{
    intro.update(time - intro.time());
    intro.draw();
}

// Intro time at which the story has been typing for `ticks` ticks (plus half a tick, away from the
// tick boundary).
float storyTime(double ticks) { return introStoryStart() + static_cast<float>((ticks + 0.5) * storyTickSeconds); }

int firstTickTyping(int line)
{
    const std::vector<std::string> lines = playerStory();
    for (int tick = 0; tick < 1000; ++tick) {
        if (layOutStory(tick, lines).typingLine == line) return tick;
    }
    return -1;
}

class IntroFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        folder.writeAllPictures();
        ASSERT_TRUE(canvas.complete());
        intro.load();
    }
    void TearDown() override { intro.release(); }

    GlWindow window;
    IntroFolder folder;
    Canvas canvas;
    Intro intro;
};

const int bgX = 10, bgY = 10;
const int centreX = 512, centreY = 384;
const int badgeX = 511, badgeY = 371;  // inside the badge, just above the title it overlaps

}  // namespace

TEST_F(IntroFrames, TimelineShowsEachSegmentInItsColours)
{
    struct Case {
        float time;
        int x, y;
        Rgb expected;
    };
    const Case cases[] = {
        {0.1f, bgX, bgY, {0, 0, 0}},                      // black before anything
        {0.83f, bgX, bgY, {127, 127, 127}},               // background half faded in
        {2.0f, bgX, bgY, {255, 255, 255}},
        {3.83f, centreX, centreY, {128, 227, 128}},       // first logo half faded in
        {5.0f, centreX, centreY, logoColours[0]},
        {6.83f, centreX, centreY, {127, 227, 127}},       // and half faded out
        {7.83f, centreX, centreY, {255, 255, 255}},
        {10.0f, centreX, centreY, logoColours[1]},
        {15.0f, centreX, centreY, logoColours[2]},
        {18.83f, bgX, bgY, {255, 155, 155}},              // turning red
        {19.83f, bgX, bgY, {255, 55, 55}},
        {19.83f, centreX, centreY, {255, 91, 91}},        // title half way from red and clear to white
        {20.5f, centreX, centreY, {255, 255, 255}},
        {21.33f, badgeX, badgeY, {128, 28, 155}},         // badge half faded in over the red
        {22.5f, badgeX, badgeY, {0, 0, 255}},
        {24.33f, bgX, bgY, {128, 28, 28}},                // everything half way to black
        {24.33f, centreX, centreY, {128, 128, 128}},
        {25.33f, 10, screenHeight - barHeight / 2 + 2, barColour},  // bar half way up
        {25.33f, 10, screenHeight - barHeight / 2 - 2, {0, 0, 0}},
        {26.0f, 10, screenHeight - barHeight + 2, barColour},        // bar fully up, no picture yet
        {26.0f, bgX, bgY, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        if (c.time > intro.time()) showAt(intro, c.time);
        EXPECT_TRUE(near(canvas.pixel(c.x, c.y), c.expected)) << "at " << c.time << " s, pixel " << c.x << ", " << c.y;
    }
}

TEST(IntroDifficulty, KeysOneToThreeChooseOnTheTitleAndStoryWhichShowTheChoice)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    IntroFolder folder;
    folder.writeAllPictures();
    folder.write("difficulty.tga", solid(60, 10, {255, 255, 255}));  // three cells of 20
    Canvas canvas;
    ASSERT_TRUE(canvas.complete());
    Intro intro;
    intro.load();
    const auto press = [&intro](int key) {
        FrameInput::Keys down;
        down.set(static_cast<size_t>(key));
        intro.update(0.0f, FrameInput(down, {}, 0));
    };
    const int left = (screenWidth - 60) / 2, y = 565;

    showAt(intro, 10.0f);  // a logo: too early to choose
    press('3');
    EXPECT_EQ(intro.difficulty(), Difficulty::Normal);

    showAt(intro, 21.0f);  // the title, Normal chosen: the middle cell bright, the others dim over the red
    EXPECT_TRUE(near(canvas.pixel(left + 30, y), {255, 255, 255}));
    EXPECT_TRUE(near(canvas.pixel(left + 10, y), {255, 118, 118}));
    press('3');
    EXPECT_EQ(intro.difficulty(), Difficulty::Veteran);
    intro.draw();
    EXPECT_TRUE(near(canvas.pixel(left + 50, y), {255, 255, 255}));
    EXPECT_TRUE(near(canvas.pixel(left + 30, y), {255, 118, 118}));

    showAt(intro, storyTime(100));  // and during the story, at the top
    press('1');
    EXPECT_EQ(intro.difficulty(), Difficulty::Casual);
    press('7');
    EXPECT_EQ(intro.difficulty(), Difficulty::Casual);
    intro.draw();
    EXPECT_TRUE(near(canvas.pixel(left + 10, 16 + 5), {255, 255, 255}));
    intro.release();
}

TEST_F(IntroFrames, ANewStoryPictureFlashesWhiteAndTheTextIsTypedBelow)
{
    showAt(intro, storyTime(0));
    EXPECT_EQ(intro.storyPicture(), -1);
    EXPECT_EQ(intro.shownLines(), std::vector<std::string>{"#"});

    const int lineStart = firstTickTyping(3);
    showAt(intro, storyTime(lineStart));
    EXPECT_EQ(intro.storyPicture(), 0);
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), {255, 255, 255})) << "the flash starts white";

    showAt(intro, storyTime(lineStart) + 0.5f);
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), {227, 127, 127})) << "half way through the flash";

    showAt(intro, storyTime(lineStart) + 1.2f);
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), pictureColours[0])) << "the flash is over";
    ASSERT_EQ(intro.shownLines().size(), 1u);
    EXPECT_EQ(intro.shownLines()[0].substr(0, 6), "Aliens");
    // The font's glyphs are white boxes 4 pixels wide and 8 high, starting at (200, 552).
    EXPECT_TRUE(near(canvas.pixel(201, 553), {255, 255, 255}));
    EXPECT_TRUE(near(canvas.pixel(201, 562), {0, 0, 0})) << "one line only";

    showAt(intro, storyTime(firstTickTyping(10)));
    EXPECT_EQ(intro.storyPicture(), 1);
    showAt(intro, storyTime(firstTickTyping(14)));
    EXPECT_EQ(intro.storyPicture(), 2);
    showAt(intro, storyTime(firstTickTyping(14)) + 1.2f);
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), pictureColours[2]));
}

TEST_F(IntroFrames, AfterTheLastLineTheScreenFadesToBlackAndTheIntroEnds)
{
    const float storyStart = storyTime(0);
    showAt(intro, storyStart);
    showAt(intro, storyTime(firstTickTyping(14)));
    ASSERT_EQ(intro.storyPicture(), 2);

    // One long frame past the story's end: the closing starts from the story's first moment.
    showAt(intro, storyTime(797));
    EXPECT_NEAR(intro.time(), storyStart, 1e-4);
    EXPECT_TRUE(intro.update(0.0f));

    showAt(intro, intro.time() + 0.5f - 0.5f * storyTickSeconds);  // closing half way
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), {0, 0, 100}));
    EXPECT_TRUE(near(canvas.pixel(10, screenHeight - 10), {50, 50, 50}));

    showAt(intro, intro.time() + 1.0f);  // black for a second
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), {0, 0, 0}));
    EXPECT_TRUE(near(canvas.pixel(10, screenHeight - 10), {0, 0, 0}));
    EXPECT_TRUE(intro.update(0.0f));

    showAt(intro, intro.time() + 1.0f);
    EXPECT_FALSE(intro.update(0.0f)) << "the frame after the closing ends the intro";
}

// Runs an intro from whatever the folder holds through every part of the timeline to its end.
void runThrough(Intro& intro)
{
    const float storyStart = storyTime(0);
    for (float t : {2.0f, 5.0f, 18.83f, 19.83f, 22.5f, 24.33f, 25.33f, storyStart,
                    storyTime(firstTickTyping(3)) + 1.2f, storyTime(797)}) {
        if (t > intro.time()) showAt(intro, t);
    }
    showAt(intro, storyStart + 2.5f);  // the closing counts from the story's first frame
}

TEST(IntroFiles, UnreadablePicturesAreReportedSkippedAndTheIntroStillEnds)
{
    struct Case {
        const char* name;
        const char* file;   // replaced in data/intro, or removed when bytes is empty
        tga::Bytes bytes;
        const char* message;  // expected on standard error
        bool storyPicture;    // whether the story picture still loads (loading stops at an exception)
    };
    tga::Bytes grey = tga::header(3, 8, 8, 8);
    grey.resize(grey.size() + 64, 0x80);
    const Case cases[] = {
        {"missing background", "background.tga", {}, "Unable to load image file: data/intro/background.tga", false},
        {"garbage font", "messagefont.tga", {'n', 'o', 't', ' ', 'a', ' ', 't', 'g', 'a'},
         "Unable to load image file: data/intro/messagefont.tga", false},
        {"grey font", "messagefont.tga", grey, "[openglglfwimageloader] FATAL ERROR, wrong image format", true},
        {"font without glyph boxes", "messagefont.tga", solid(64, 8, {255, 255, 255}), "", false},
        {"grey story picture", "message01.tga", grey, "[openglglfwimageloader] FATAL ERROR, wrong image format",
         false},
    };
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntroFolder folder;
        folder.writeAllPictures();
        if (c.bytes.empty()) {
            fs::remove(std::string("data/intro/") + c.file);
        } else {
            folder.write(c.file, c.bytes);
        }
        Canvas canvas;
        Intro intro;
        ::testing::internal::CaptureStderr();
        intro.load();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;

        // Into the first picture's time: its colour shows only when it was loaded.
        const float pictureTime = storyTime(firstTickTyping(3));
        for (float t : {2.0f, storyTime(0), pictureTime, pictureTime + 1.2f}) showAt(intro, t);
        EXPECT_EQ(intro.storyPicture(), 0);
        EXPECT_EQ(near(canvas.pixel(bgX, bgY), pictureColours[0]), c.storyPicture);

        runThrough(intro);
        EXPECT_FALSE(intro.update(0.0f)) << "the intro still ends";
        intro.release();
    }
}

TEST(IntroFiles, AnEmptyDataFolderStillGivesAWholeIntro)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    IntroFolder folder;
    fs::remove_all("data");
    Canvas canvas;
    Intro intro;
    ::testing::internal::CaptureStderr();
    intro.load();
    runThrough(intro);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Unable to load image file: data/intro/background.tga\n"), std::string::npos) << errors;
    EXPECT_TRUE(near(canvas.pixel(bgX, bgY), {0, 0, 0}));
    EXPECT_FALSE(intro.update(0.0f));
    intro.release();
    EXPECT_EQ(gcn::Image::getImageLoader(), nullptr) << "the intro's image loader goes with it";
}

TEST(IntroKeys, SpaceEndsTheIntroInThatFramesUpdate)
{
    if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null") != 0) {
        GTEST_SKIP() << "needs a display and xdotool";
    }
    // Without a window manager, keys go to the window under the pointer.
    GlWindow window(screenWidth, screenHeight, true);
    ASSERT_TRUE(window.isOpen());
    IntroFolder folder;
    folder.writeAllPictures();
    Intro intro;
    intro.load();
    showAt(intro, 5.0f);
    EXPECT_TRUE(intro.update(0.02f));

    ASSERT_EQ(std::system("xdotool mousemove 100 100 && xdotool key space"), 0);
    bool ended = false;
    for (int frame = 0; frame < 50 && !ended; ++frame) {  // the key reaches the window after a round trip
        intro.draw();
        ended = !intro.update(0.02f);
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(intro.time(), 7.0f) << "long before the intro would end by itself";
    intro.release();
}
