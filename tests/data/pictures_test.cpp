// The generated pictures: present, readable, sized for the places the game draws them, wrapping
// without seams where the game repeats or wraps them, and the picture fonts usable by the widget library.
#include "render/texture.h"
#include "render/tga_image.h"
#include "support/data_generator.h"
#include "support/gl_window.h"
#include "ui/opengl_glfw_image_loader.h"
#include "world/campaign.h"
#include "support/paths.h"

#include <GL/glew.h>
#include <guichan.hpp>
#include <guichan/opengl.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A decoded picture, top row first, four bytes per pixel; channels tells what the file held.
struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Through the game's own decoder, so that what passes here is what the game can read.
Picture loadPicture(const std::string& path)
{
    Picture picture;
    TgaImage image;
    if (!readTgaFile(path.c_str(), TgaImage::RowOrder::TopFirst, image)) return picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.channels = image.bytesPerPixel;
    picture.rgba.resize(std::size_t(image.width) * image.height * 4);
    for (std::size_t i = 0; i < std::size_t(image.width) * image.height; ++i) {
        const unsigned char* in = &image.pixels[i * image.bytesPerPixel];
        unsigned char* out = &picture.rgba[i * 4];
        const bool grey = image.bytesPerPixel < 3;
        out[0] = in[0];
        out[1] = grey ? in[0] : in[1];
        out[2] = grey ? in[0] : in[2];
        out[3] = image.bytesPerPixel == 4 ? in[3] : image.bytesPerPixel == 2 ? in[1] : 255;
    }
    return picture;
}

std::string dataPath(const std::string& relative) { return buildPath("data/" + relative); }

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Mean absolute colour difference between two columns (or rows) of a picture.
double lineDifference(const Picture& p, bool columns, int a, int b)
{
    const int length = columns ? p.height : p.width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char* pa = columns ? p.at(a, i) : p.at(i, a);
        const unsigned char* pb = columns ? p.at(b, i) : p.at(i, b);
        for (int c = 0; c < 3; ++c) sum += std::abs(int(pa[c]) - int(pb[c]));
    }
    return sum / (3.0 * length);
}

// The typical difference between neighbouring columns (or rows) inside the picture.
double typicalNeighbourDifference(const Picture& p, bool columns)
{
    const int count = columns ? p.width : p.height;
    double sum = 0;
    for (int i = 0; i + 1 < count; ++i) sum += lineDifference(p, columns, i, i + 1);
    return sum / (count - 1);
}

const char* planetTextures[] = {
    "planet-earth.tga", "planet-neptune.tga", "planet-jupiter.tga", "grey-planet.tga", "lava-cracks.tga",
    "planet-mars.tga",  "planet-venus.tga",   "planet-ice.tga",     "planet-toxic.tga", "planet-desert.tga",
    "sun.tga",
};
const char* skyFaces[] = {"up", "dn", "lf", "rt", "bk", "fr"};

}  // namespace

TEST(Pictures, EveryFileReadsBackSizedForWhereTheGameDrawsIt)
{
    struct Expected {
        std::string path;
        int width, height;  // 0: any power of two (textures the 3D world samples)
        bool alpha;
    };
    std::vector<Expected> files = {
        {"textures/models/planets/corona.tga", 0, 0, true},
        {"textures/other/particle.tga", 0, 0, true},
        {"textures/other/gui.tga", 200, 768, false},
        {"textures/other/circle.tga", 66, 64, true},
        {"textures/other/help.tga", 600, 566, true},  // drawn at (200, 200): must end inside the 824-pixel view
        {"textures/other/cutscenes/loser.tga", 1024, 768, false},
        {"textures/other/cutscenes/victory.tga", 1024, 768, false},
        {"textures/other/cutscenes/velmar.tga", 1024, 768, false},
        {"textures/other/cutscenes/nightover.tga", 1024, 768, false},
        {"intro/background.tga", 1024, 768, false},
        {"intro/white.tga", 1024, 768, false},
        {"intro/message01.tga", 1024, 768, false},
        {"intro/message02.tga", 1024, 768, false},
        {"intro/staff.tga", 1024, 768, false},
        {"intro/tovan-proudly-presents.tga", 640, 330, true},
        {"intro/a-tovan-production.tga", 640, 330, true},
        {"intro/powered-by-tovan.tga", 640, 330, true},
        {"intro/corvantis.tga", 820, 230, true},
        {"intro/beta.tga", 150, 56, true},
    };
    std::vector<std::string> worded = {"textures/other/gui.tga", "textures/other/help.tga", "textures/other/cutscenes/loser.tga",
                                       "textures/other/cutscenes/victory.tga", "textures/other/cutscenes/velmar.tga",
                                       "textures/other/cutscenes/nightover.tga", "intro/message02.tga"};
    for (int day = 1; day <= LastDay; ++day) {
        const std::string path = "levels/day" + std::to_string(day) + ".tga";
        files.push_back({path, 500, 150, true});  // drawn at x 162: centred over the 824-pixel view
        worded.push_back(path);
    }
    for (const char* planet : planetTextures) files.push_back({std::string("textures/models/planets/") + planet, 0, 0, false});
    for (const char* face : skyFaces) files.push_back({std::string("textures/other/skybox/stars_") + face + ".tga", 0, 0, false});
    // The pictures with words, once more in English, the same size for the same place.
    for (const std::string& path : worded) {
        const auto german = std::find_if(files.begin(), files.end(), [&](const Expected& e) { return e.path == path; });
        ASSERT_NE(german, files.end()) << path;
        Expected english = *german;
        english.path = "locale/en/" + path;
        files.push_back(english);
    }

    for (const Expected& e : files) {
        SCOPED_TRACE(e.path);
        const Picture p = loadPicture(dataPath(e.path));
        ASSERT_GT(p.width, 0) << "does not read back";
        EXPECT_EQ(p.channels, e.alpha ? 4 : 3);
        if (e.width == 0) {
            EXPECT_TRUE(isPowerOfTwo(p.width) && isPowerOfTwo(p.height)) << p.width << " x " << p.height;
        } else {
            EXPECT_EQ(p.width, e.width);
            EXPECT_EQ(p.height, e.height);
        }
    }
    // The 3D world's textures also go through the texture cache onto the graphics card.
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    for (const Expected& e : files) {
        if (e.width != 0) continue;
        const std::string path = "data/" + e.path;
        testing::internal::CaptureStderr();
        EXPECT_NE(loadTexture(path.c_str()), 0u) << path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
    }
    // The GUI's and the intro's pictures go through the widget library's loader instead.
    OpenGLGLFWImageLoader loader;
    gcn::Image::setImageLoader(&loader);
    for (const Expected& e : files) {
        if (e.width == 0) continue;
        std::unique_ptr<gcn::Image> image;
        EXPECT_NO_THROW(image.reset(gcn::Image::load(dataPath(e.path), true))) << e.path;
        ASSERT_NE(image, nullptr) << e.path;
        EXPECT_EQ(image->getWidth(), e.width) << e.path;
    }
    gcn::Image::setImageLoader(nullptr);
    // The story's lines start 552 pixels down: the message bar, drawn at the bottom, reaches above them.
    const Picture bar = loadPicture(dataPath("intro/messagebar.tga"));
    EXPECT_EQ(bar.width, 1024);
    EXPECT_LE(768 - bar.height, 552 - 10);
    EXPECT_EQ(bar.channels, 4);
    // The help picture stays inside the 3D view where it is drawn.
    EXPECT_LE(200 + loadPicture(dataPath("textures/other/help.tga")).width, 824);
    EXPECT_LE(200 + loadPicture(dataPath("textures/other/help.tga")).height, 768);
}

TEST(Pictures, GlowsFadeToNothingAtTheirBorder)
{
    // The corona and the particle are drawn as squares: any alpha at the border shows their edges.
    for (const char* path : {"textures/models/planets/corona.tga", "textures/other/particle.tga"}) {
        SCOPED_TRACE(path);
        const Picture p = loadPicture(dataPath(path));
        ASSERT_GT(p.width, 0);
        int borderAlpha = 0;
        for (int i = 0; i < p.width; ++i) {
            borderAlpha = std::max({borderAlpha, int(p.at(i, 0)[3]), int(p.at(i, p.height - 1)[3])});
            borderAlpha = std::max({borderAlpha, int(p.at(0, i)[3]), int(p.at(p.width - 1, i)[3])});
        }
        EXPECT_LE(borderAlpha, 2);
        EXPECT_GE(p.at(p.width / 2, p.height / 2)[3], 150) << "the centre must glow";
    }
}

TEST(Pictures, SurfacesWrapAroundTheSphereWithoutASeam)
{
    for (const char* planet : planetTextures) {
        SCOPED_TRACE(planet);
        const Picture p = loadPicture(dataPath(std::string("textures/models/planets/") + planet));
        ASSERT_GT(p.width, 0);
        // Where the last column meets the first, the colours change no more than between neighbours.
        const double seam = lineDifference(p, true, p.width - 1, 0);
        EXPECT_LE(seam, 2.0 * typicalNeighbourDifference(p, true) + 1.0);
    }
}

TEST(Pictures, SkyFacesTileWithThemselvesAndMeetEachOtherWithoutSeams)
{
    std::vector<Picture> faces;
    for (const char* face : skyFaces) {
        faces.push_back(loadPicture(dataPath(std::string("textures/other/skybox/stars_") + face + ".tga")));
        ASSERT_GT(faces.back().width, 0) << face;
    }
    for (std::size_t f = 0; f < faces.size(); ++f) {
        SCOPED_TRACE(skyFaces[f]);
        const Picture& p = faces[f];
        EXPECT_LE(lineDifference(p, true, p.width - 1, 0), 2.0 * typicalNeighbourDifference(p, true) + 1.0);
        EXPECT_LE(lineDifference(p, false, p.height - 1, 0), 2.0 * typicalNeighbourDifference(p, false) + 1.0);
    }
    // A face's edge may meet another face's edge along any side and in either direction, so every
    // border line of every face must carry the same colours, read forwards or backwards.
    const Picture& reference = faces[0];
    auto border = [](const Picture& p, int side, int i) {
        const int last = p.width - 1;
        switch (side) {
        case 0: return p.at(i, 0);
        case 1: return p.at(i, last);
        case 2: return p.at(0, i);
        default: return p.at(last, i);
        }
    };
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int side = 0; side < 4; ++side)
            for (bool reversed : {false, true}) {
                int worst = 0;
                for (int i = 0; i < reference.width; ++i) {
                    const unsigned char* a = border(reference, 0, i);
                    const unsigned char* b = border(faces[f], side, reversed ? reference.width - 1 - i : i);
                    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
                }
                EXPECT_LE(worst, 3) << skyFaces[f] << " side " << side << (reversed ? " reversed" : "");
            }
}

namespace {

const std::string panelGlyphs = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-+/():;%&`'*#=[]\"";
// Windows-1252: ä, ö, ü and ß in the places of 0, 2, 3 and 4.
const std::string messageGlyphs =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4" "1\xf6\xfc\xdf" "56789.,!?-+/():;%&`'*#=[]\"";

// Glyph cells in the top row of a font picture: runs of pixels between separator columns, and how
// many of them hold any ink.
struct CellCount {
    int cells = 0, inked = 0;
};
CellCount countCells(const Picture& p)
{
    CellCount count;
    auto isSeparator = [&](int x, int y) { return std::memcmp(p.at(x, y), p.at(0, 0), 4) == 0; };
    for (int x = 0; x < p.width;) {
        if (isSeparator(x, 0)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < p.width && !isSeparator(x, 0)) ++x;
        ++count.cells;
        bool ink = false;
        for (int y = 0; y < p.height && !isSeparator(start, y); ++y)
            for (int i = start; i < x; ++i) ink = ink || p.at(i, y)[3] > 0;
        count.inked += ink;
    }
    return count;
}

}  // namespace

TEST(PictureFonts, LoadIntoTheWidgetLibraryWithExactlyTheirGlyphs)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    OpenGLGLFWImageLoader loader;
    gcn::Image::setImageLoader(&loader);

    struct FontCase {
        std::string path;
        const std::string& glyphs;
    };
    for (const FontCase& font : {FontCase{"font/guichan-ff.tga", panelGlyphs}, FontCase{"intro/messagefont.tga", messageGlyphs}}) {
        SCOPED_TRACE(font.path);
        ASSERT_EQ(font.glyphs.size(), 84u);
        const Picture p = loadPicture(dataPath(font.path));
        ASSERT_GT(p.width, 0);
        // Opaque magenta becomes transparent in the library, where it could no longer part the
        // glyphs; see-through itself, so that a scaled letter's edge never shows it.
        const unsigned char* separator = p.at(0, 0);
        EXPECT_FALSE(separator[0] == 255 && separator[1] == 0 && separator[2] == 255);
        EXPECT_EQ(separator[3], 0);
        const CellCount cells = countCells(p);
        EXPECT_EQ(cells.cells, 84) << "one cell per glyph, no more";
        EXPECT_EQ(cells.inked, 83) << "every glyph but the space shows something";

        std::unique_ptr<gcn::ImageFont> imageFont;
        try {
            imageFont = std::make_unique<gcn::ImageFont>(dataPath(font.path), font.glyphs);
        } catch (const gcn::Exception& e) {
            FAIL() << e.getMessage();
        }
        for (unsigned char glyph : font.glyphs) EXPECT_GT(imageFont->getWidth(glyph), 0) << int(glyph);
    }
    gcn::Image::setImageLoader(nullptr);
}

TEST(PictureFonts, TheGameTextsFitTheirPlaces)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    OpenGLGLFWImageLoader loader;
    gcn::Image::setImageLoader(&loader);
    {
        const gcn::ImageFont panel(dataPath("font/guichan-ff.tga"), panelGlyphs);
        EXPECT_LE(panel.getHeight(), 15) << "the message and frame-rate lines are 15 pixels tall";
        struct Fit {
            const char* text;
            int width;
        };
        for (const Fit& fit : {Fit{"Credits:", 75}, Fit{"Health:", 75}, Fit{"Freie Slots:", 120}, Fit{"demolish", 76},
                               Fit{"MipMapping-Qualitaet: Nearest Neighbor", 400}}) {
            EXPECT_LE(panel.getWidth(fit.text), fit.width) << fit.text;
        }

        const gcn::ImageFont story(dataPath("intro/messagefont.tga"), messageGlyphs);
        // Four lines from y 552 stay on the screen.
        EXPECT_LE(552 + 4 * story.getHeight(), 768 - 8);
        for (const char* line : {"Supernova, und alle diese Menschen#", "Sehen Sie sich dieses Bild an!#",
                                 "Gr\xfc\xdf" "e, Soldat!#", "Ich z\xe4hle auf Sie!#"}) {
            EXPECT_LE(200 + story.getWidth(line), 1024 - 16) << line;
        }
    }
    gcn::Image::setImageLoader(nullptr);
}

TEST(PictureGeneration, IsRepeatableAndWritesExactlyTheFilesTheBuildExpects)
{
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("corvantis-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    ASSERT_TRUE(generateDataFamily("pictures", out));
    const std::set<std::string> written = filesBelow(out);
    EXPECT_EQ(written, listedDataFiles("pictures"));

    // Byte for byte the same as the build's own run.
    for (const std::string& file : written) {
        std::ifstream a(out / file, std::ios::binary), b(dataPath(file), std::ios::binary);
        const std::string bytesA{std::istreambuf_iterator<char>(a), {}}, bytesB{std::istreambuf_iterator<char>(b), {}};
        EXPECT_TRUE(bytesA == bytesB) << file;
    }
    std::filesystem::remove_all(out);
}
