// The real program on a damaged copy of its data tree, as a player's broken install might hold it.
#include "render/tga_fixture.h"
#include "render/tga_image.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The picture as an 8-bit file: grey, or colour-mapped on a 6 x 6 x 6 colour cube.
tga::Bytes eightBit(const TgaImage& picture, bool palette)
{
    tga::Bytes file = palette ? tga::header(1, picture.width, picture.height, 8, 0x20, 1, 216, 24)
                              : tga::header(3, picture.width, picture.height, 8, 0x20);
    if (palette) {
        for (int i = 0; i < 216; ++i) {
            for (const int level : {i % 6, i / 6 % 6, i / 36}) file.push_back(std::uint8_t(level * 51));  // B, G, R
        }
    }
    const int step = picture.bytesPerPixel;
    for (std::size_t i = 0; i + step <= picture.pixels.size(); i += step) {
        const unsigned char* p = &picture.pixels[i];
        if (!palette || step < 3) {
            file.push_back(p[0]);
            continue;
        }
        file.push_back(std::uint8_t((p[0] + 25) / 51 * 36 + (p[1] + 25) / 51 * 6 + (p[2] + 25) / 51));
    }
    return file;
}

// Replaces a linked file of the copy with bytes of its own (never writing through the link).
void replace(const fs::path& file, const tga::Bytes& bytes)
{
    fs::remove(file);
    tga::writeFile(file.string(), bytes);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

// A line that says something went wrong, as opposed to the loaders' expected refusals.
bool unexpectedTrouble(const std::string& line)
{
    if (line == "[openglglfwimageloader] FATAL ERROR, wrong image format") return false;
    if (line.rfind("[texture] loading of data/textures/models/enemies/", 0) == 0) return false;
    for (const char* sign : {"rror", "RROR", "OpenAL", "xception", "nable", "failed", "nvalid", "Sanitizer", "egmentation"})
        if (line.find(sign) != std::string::npos) return true;
    return false;
}

}  // namespace

// Pressed through the X server: it runs with the other keyboard tests, one at a time.
TEST(Program, PlaysOnDamagedDataAndQuitsCleanlyOnEscape)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path folder = fs::temp_directory_path() / ("corvantis-damaged-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A sanitizer build's data is a link to the plain build's tree: copied as a link, the damage
    // below would be written into that tree.
    const fs::path source = fs::canonical(buildPath("data"));
    ASSERT_EQ(std::system(("cp -rs " + source.string() + " " + (folder / "data").string()).c_str()), 0);
    const fs::path data = folder / "data";

    TgaImage font;
    ASSERT_TRUE(readTgaFile(buildPath("data/font/guichan-ff.tga").c_str(), TgaImage::RowOrder::TopFirst, font));
    replace(data / "font/guichan-ff.tga", eightBit(font, false));
    for (const char* picture : {"textures/other/gui.tga", "textures/other/circle.tga", "textures/other/help.tga",
                                "textures/other/particle.tga", "textures/tower_pictures/tower1.tga", "levels/day1.tga"}) {
        TgaImage original;
        ASSERT_TRUE(readTgaFile(buildPath(std::string("data/") + picture).c_str(), TgaImage::RowOrder::TopFirst, original))
            << picture;
        replace(data / picture, eightBit(original, true));
    }
    for (const auto& planet : fs::directory_iterator(data / "textures/models/planets")) {
        TgaImage original;
        ASSERT_TRUE(readTgaFile(fs::canonical(planet.path()).c_str(), TgaImage::RowOrder::TopFirst, original));
        replace(planet.path(), eightBit(original, true));
    }
    for (const auto& skin : fs::directory_iterator(data / "textures/models/enemies")) {
        std::ifstream in(fs::canonical(skin.path()), std::ios::binary);
        const tga::Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        replace(skin.path(), tga::Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    }

    // Space ends the intro once the window is up; the game plays until its models are registered
    // and a few seconds more, with some clicks on the panel; then Escape is held until it has gone.
    const std::string errors = (folder / "stderr.txt").string();
    const std::string script =
        "cd " + folder.string() + " && { " + buildPath("corvantis") + " >/dev/null 2>" + errors + " & pid=$!; "
        "id=$(timeout 30 xdotool search --sync --name '^Corvantis$' | head -1); "
        "[ -n \"$id\" ] && xdotool mousemove 300 300 windowfocus \"$id\" 2>/dev/null; "
        "for i in $(seq 120); do grep -q model_db " + errors + " && break; "
        "xdotool keydown space; sleep 0.2; xdotool keyup space; sleep 0.3; done; sleep 3; "
        "for at in '900 200' '900 380' '500 400' '30 30'; do xdotool mousemove $at click 1; sleep 0.5; done; "
        "sleep 3; for i in $(seq 60); do kill -0 $pid 2>/dev/null || break; "
        "xdotool keydown Escape; sleep 0.3; xdotool keyup Escape; sleep 0.2; done; "
        "timeout 30 tail --pid=$pid -f /dev/null || kill $pid; wait $pid; echo \"exit=$?\"; }";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the graphics driver unloads itself before the check
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);

    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output << said;
    EXPECT_NE(said.find("[model_db]"), std::string::npos) << "the game was never reached:\n" << said;
    EXPECT_NE(said.find("[openglglfwimageloader] FATAL ERROR, wrong image format"), std::string::npos) << said;
    EXPECT_NE(said.find("[texture] loading of data/textures/models/enemies/"), std::string::npos) << said;
    for (const std::string& line : lines(said)) EXPECT_FALSE(unexpectedTrouble(line)) << line;
    fs::remove_all(folder);
}
