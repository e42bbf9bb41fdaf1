// Both programs on virtual screens of several sizes, each on an X server of its own: what is drawn
// where, and whether clicks land where things are drawn.
#include "platform/screen_mapping.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A screenshot as `import` writes it in binary PPM.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255) return false;
        in.get();
        rgb.resize(std::size_t(width) * height * 3);
        return bool(in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())));
    }
    // Origin top left, as the window counts.
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
    int brightness(int x, int y) const { return (at(x, y)[0] + at(x, y)[1] + at(x, y)[2]) / 3; }
};

struct Size {
    int width, height;
};

// Runs one program on its own virtual screen and takes a screenshot of its window after each step.
bool runSession(const char* program, Size size, const std::string& prefix, const std::string& steps)
{
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string inner =
        "./" + std::string(program) + " >/dev/null 2>" + prefix + "-stderr.txt & pid=$!; "
        "id=$(timeout 30 xdotool search --sync --name '^Corvantis$' | head -1); "
        "[ -n \"$id\" ] || exit 1; "
        "shot() { sleep \"$2\"; import -depth 8 -window \"$id\" ppm:" + prefix + "-$1.ppm; }; "
        // Waits (two minutes at most) until the window is lit at a point: the game has faded in.
        "lit() { for i in $(seq 120); do import -depth 8 -window \"$id\" ppm:" + prefix + "-wait.ppm; "
        "v=$(convert " + prefix + "-wait.ppm -crop 1x1+$1+$2 -format '%[fx:int(255*p{0,0}.intensity)]' info:); "
        "[ \"${v:-0}\" -gt 100 ] && return; sleep 1; done; }; "
        // A slow or busy machine draws a frame in seconds, not milliseconds: rather than after a set
        // pause, a shot is kept once what it should show is there (a minute at most, then the last
        // one is judged as it is).
        "until_shot() { name=$1; shift; for i in $(seq 120); do import -depth 8 -window \"$id\" ppm:" + prefix +
        "-$name.ppm; \"$@\" " + prefix + "-$name.ppm && return; sleep 0.5; done; }; "
        // Conditions on a shot, which comes last.
        "bright() { v=$(convert \"$4\" -crop 1x1+$1+$2 -format '%[fx:int(255*p{0,0}.intensity)]' info:); [ \"${v:-0}\" -gt \"$3\" ]; }; "
        "yellow() { f=$3; set -- $(convert \"$f\" -crop 1x1+$1+$2 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:); "
        "[ \"${1:-0}\" -gt 200 ] && [ \"${2:-0}\" -gt 200 ] && [ \"${3:-255}\" -lt 60 ]; }; "
        "differs() { n=$(compare -metric AE \"$3[$1]\" \"$2[$1]\" null: 2>&1); [ \"${n%%.*}\" -gt 10 ] 2>/dev/null; }; "
        "sunny() { s=$(convert \"$2[$1]\" -grayscale Average -threshold 39.3% -format '%[fx:mean]' info:); "
        "awk \"BEGIN { exit !(${s:-0} > 0.6) }\"; }; "
        "press() { xdotool keydown \"$1\"; sleep 0.3; xdotool keyup \"$1\"; }; "
        "logo() { n=$(convert \"$2[$1]\" -grayscale Average -threshold 70.6% -format '%[fx:int(mean*w*h)]' info:); "
        "[ \"${n:-0}\" -gt 500 ]; }; "
        // The first alien's card stands over the view until a key or click closes it, and it comes
        // whenever the first alien is seen: a click it took is clicked again, and X, which does
        // nothing else, is pressed until the sun shows.
        "or_click() { x=$1; y=$2; shift 2; \"$@\" && return; click \"$x\" \"$y\"; return 1; }; "
        "or_press() { k=$1; shift; \"$@\" && return; press \"$k\"; return 1; }; "
        // Space leaves the intro; once more only if the game has not begun (it names its models
        // as it starts), since in the game Space pauses, and a paused game never fades in.
        "begin() { for i in $(seq 20); do grep -q model_db " + prefix + "-stderr.txt && return; press space; sleep 1.5; done; }; "
        "click() { xdotool mousemove --window \"$id\" \"$1\" \"$2\" click 1; }; "
        "xdotool mousemove --window \"$id\" 5 5 windowfocus \"$id\" 2>/dev/null; " + steps +
        "kill $pid; wait $pid; exit 0";
    const std::string command = "cd " + buildPath("") + " && LP_NUM_THREADS=1 xvfb-run -a -s '-screen 0 " +
                                std::to_string(size.width) + "x" + std::to_string(size.height) +
                                "x24 -noreset' bash -c \"" + [&] {
                                    std::string escaped;
                                    for (char c : inner) {
                                        if (c == '"' || c == '$' || c == '\\') escaped += '\\';
                                        escaped += c;
                                    }
                                    return escaped;
                                }() + "\" >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Whether these sessions can run here. They judge the programs by what is on screen after set
// pauses; a sanitizer build plays far too slowly for those (minutes per screen), and the sanitizers
// see the same code through the unit tests.
bool sessionsRunHere(std::string& why)
{
#ifdef __SANITIZE_ADDRESS__
    why = "too slow under AddressSanitizer";
    return false;
#endif
    why = "needs Xvfb, xdotool, imagemagick";
    return std::system("command -v xvfb-run xdotool import >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(ScreenSizes, BothProgramsShowTheWholeGameScaledCentredAndClickable)
{
    std::string why;
    if (!sessionsRunHere(why)) GTEST_SKIP() << why;
    // The windowed program opens at 1024 x 768 whatever the screen; one larger screen shows that.
    const struct {
        const char* program;
        Size size;
    } sessions[] = {{"corvantis-fullscreen", {1024, 768}}, {"corvantis-fullscreen", {1280, 1024}},
                    {"corvantis-fullscreen", {1920, 1080}}, {"corvantis-fullscreen", {2560, 1440}},
                    {"corvantis", {1920, 1080}}};
    for (const auto& [program, size] : sessions) {
        const std::string name = std::string(program) + " on " + std::to_string(size.width) + "x" +
                                 std::to_string(size.height);
        SCOPED_TRACE(name);
        const std::string prefix = buildPath("screen-" + std::string(program) + "-" + std::to_string(size.width));
        const bool fullScreen = std::string(program) == "corvantis-fullscreen";
        const Size window = fullScreen ? size : Size{1024, 768};
        const ScreenMapping mapping(window.width, window.height, window.width, window.height);
        // Layout positions (origin top left) to window positions.
        auto at = [&](int x, int y) {
            double wx = 0, wy = 0;
            mapping.toWindow(x, y, wx, wy);
            return std::pair{int(wx), int(wy)};
        };
        auto arg = [&](int x, int y) {
            const auto [wx, wy] = at(x, y);
            return std::to_string(wx) + " " + std::to_string(wy);
        };
        // Window geometry of a layout rectangle, as ImageMagick crops it.
        auto geometry = [&](int left, int top, int right, int bottom) {
            const auto [x0, y0] = at(left, top);
            const auto [x1, y1] = at(right, bottom);
            return std::to_string(x1 - x0) + "x" + std::to_string(y1 - y0) + "+" + std::to_string(x0) + "+" +
                   std::to_string(y0);
        };
        const std::string sun = geometry(392, 364, 432, 404);
        // The intro once its logo shows; Space into the game, its fade-in to the level bar; a tower
        // picture chosen; "build" pressed; bloom on; motion blur on as well (which gathers over
        // several frames).
        const std::string steps = "until_shot intro logo " + geometry(0, 250, 1024, 420) + "; "
                                  "begin; lit " + arg(922, 584) + "; sleep 1; until_shot game bright " + arg(600, 750) + " 25; "
                                  "click " + arg(925, 195) + "; until_shot chosen or_click " + arg(925, 195) + " yellow " +
                                  arg(841, 112) + "; "
                                  "click " + arg(74, 151) + "; until_shot built or_click " + arg(74, 151) + " differs " +
                                  geometry(924, 15, 1000, 33) + " " + prefix + "-chosen.ppm; "
                                  "press F12; sleep 1.5; until_shot bloom or_press x sunny " + sun + "; "
                                  "press F11; sleep 1.5; until_shot blur or_press x sunny " + sun + "; ";
        ASSERT_TRUE(runSession(program, size, prefix, steps));

        Shot intro, game, chosen, built, bloom, blur;
        ASSERT_TRUE(intro.load(prefix + "-intro.ppm"));
        ASSERT_TRUE(game.load(prefix + "-game.ppm") && chosen.load(prefix + "-chosen.ppm") &&
                    built.load(prefix + "-built.ppm") && bloom.load(prefix + "-bloom.ppm") &&
                    blur.load(prefix + "-blur.ppm"));
        ASSERT_EQ(game.width, window.width);
        ASSERT_EQ(game.height, window.height);

        // The intro's logo: its bright pixels balance around the picture's middle.
        long long sum = 0, count = 0;
        for (int y = at(0, 250).second; y < at(0, 420).second; ++y)
            for (int x = 0; x < intro.width; ++x)
                if (intro.brightness(x, y) > 180) sum += x, ++count;
        ASSERT_GT(count, 500);
        EXPECT_NEAR(double(sum) / count, at(512, 0).first, 40 * mapping.scale()) << "logo centred";

        const PixelRect picture = mapping.picture();
        const int barY = at(0, 400).second, barX = at(400, 0).first;
        for (const Shot* shot : {&intro, &game, &bloom, &blur}) {
            if (picture.x > 0) {
                EXPECT_EQ(shot->brightness(picture.x / 2, barY), 0) << "left bar black";
                EXPECT_EQ(shot->brightness(window.width - 1 - picture.x / 2, barY), 0) << "right bar black";
            }
            if (picture.y > 0) {
                EXPECT_EQ(shot->brightness(barX, picture.y / 2), 0) << "top bar black";
            }
        }

        // The panel's picture and the level bar where the layout puts them.
        const auto panel = at(922, 584);  // the sun of the panel's picture
        EXPECT_GT(game.brightness(panel.first, panel.second), 100) << "panel";
        const auto levelBar = at(600, 750);
        EXPECT_GT(game.brightness(levelBar.first, levelBar.second), 25) << "level bar";

        // Choosing the upper tower picture opens the build window and frames the picture in yellow.
        const auto frame = at(841, 112);
        const unsigned char* before = game.at(frame.first, frame.second);
        const unsigned char* yellow = chosen.at(frame.first, frame.second);
        EXPECT_FALSE(before[0] > 200 && before[1] > 200 && before[2] < 60);
        EXPECT_TRUE(yellow[0] > 200 && yellow[1] > 200 && yellow[2] < 60) << "yellow frame";

        // "build" pays for a tower: the credits caption changes.
        int changed = 0;
        for (int y = at(0, 15).second; y < at(0, 33).second; ++y)
            for (int x = at(924, 0).first; x < at(1000, 0).first; ++x)
                changed += chosen.brightness(x, y) != built.brightness(x, y);
        EXPECT_GT(changed, 10) << "credits after building";

        // Bloom and motion blur keep the scene in place: the sun at the 3D view's middle, dark space
        // far from it. Shares of bright pixels, since an orbiting planet may cross any one pixel.
        auto brightShare = [&](const Shot& shot, int left, int top, int right, int bottom) {
            const auto [x0, y0] = at(left, top);
            const auto [x1, y1] = at(right, bottom);
            int bright = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) bright += shot.brightness(x, y) > 100;
            return double(bright) / ((x1 - x0) * (y1 - y0));
        };
        // Right after building, the first alien's card may stand over the view's middle (it comes when
        // the first alien enters the view, and a key closes it), so the sun is looked for from bloom on.
        for (const Shot* shot : {&built, &bloom, &blur})
            EXPECT_LT(brightShare(*shot, 20, 600, 220, 740), 0.05) << "far space";
        for (const Shot* shot : {&bloom, &blur}) EXPECT_GT(brightShare(*shot, 392, 364, 432, 404), 0.6) << "sun";
    }
}

TEST(ScreenSizes, TheWindowedProgramFollowsARunningResize)
{
    std::string why;
    if (!sessionsRunHere(why)) GTEST_SKIP() << why;
    const std::string prefix = buildPath("screen-resized");
    const ScreenMapping mapping(1600, 900, 1600, 900);
    double wx = 0, wy = 0;
    mapping.toWindow(925, 195, wx, wy);
    double litX = 0, litY = 0;
    ScreenMapping().toWindow(922, 584, litX, litY);
    double frameX = 0, frameY = 0;
    mapping.toWindow(841, 112, frameX, frameY);
    const std::string steps = "sleep 6; begin; lit " +
                              std::to_string(int(litX)) + " " + std::to_string(int(litY)) + "; "
                              "xdotool windowsize \"$id\" 1600 900; shot resized 3; "
                              "click " + std::to_string(int(wx)) + " " + std::to_string(int(wy)) +
                              "; until_shot chosen or_click " + std::to_string(int(wx)) + " " +
                              std::to_string(int(wy)) + " yellow " + std::to_string(int(frameX)) + " " +
                              std::to_string(int(frameY)) + "; ";
    ASSERT_TRUE(runSession("corvantis", {1920, 1080}, prefix, steps));
    Shot resized, chosen;
    ASSERT_TRUE(resized.load(prefix + "-resized.ppm") && chosen.load(prefix + "-chosen.ppm"));
    ASSERT_EQ(resized.width, 1600);
    ASSERT_EQ(resized.height, 900);
    const PixelRect picture = mapping.picture();  // 1200 x 900 between bars of 200
    EXPECT_EQ(resized.brightness(picture.x / 2, 450), 0) << "left bar";
    EXPECT_EQ(resized.brightness(1599 - picture.x / 2, 450), 0) << "right bar";
    mapping.toWindow(922, 584, wx, wy);
    EXPECT_GT(resized.brightness(int(wx), int(wy)), 100) << "panel";
    const unsigned char* frame = chosen.at(int(frameX), int(frameY));
    EXPECT_TRUE(frame[0] > 200 && frame[1] > 200 && frame[2] < 60) << "the click chose the tower picture";
}
