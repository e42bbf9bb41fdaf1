/*
 * Writes tiny TGA files to the temporary folder, loads them through the GUI's image loader and
 * compares pixels, the opaque flag and the ways of failing. A file of an unsupported depth gives a
 * null image and one line on stderr, while a missing or truncated file throws. Each test opens a
 * GL window before it loads. Images are loaded unconverted, since the checks read single pixels
 * back.
 */
#include "render/tga_fixture.h"
#include "support/gl_window.h"
#include "ui/opengl_glfw_image_loader.h"

#include <guichan/color.hpp>
#include <guichan/exception.hpp>
#include <guichan/opengl/openglimage.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {
// TempDir ends with a path separator, so file names are appended directly.
const std::string folder = testing::TempDir();

// The caller owns the image, which outlives the loader made here. Null means a refused file;
// exceptions pass through to the test.
std::unique_ptr<gcn::Image> loadKeepingPixels(const std::string& path)
{
    OpenGLGLFWImageLoader loader;
    return std::unique_ptr<gcn::Image>(loader.load(path, false));  // unconverted images keep their pixels
}
}  // namespace

TEST(ImageLoader, ReadsRgbAsOpaqueAndKeepsRgbaAlphaWithTheTopRowFirst)
{
    // Declared first and so destroyed last: the images below are released while the window still
    // exists.
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // 2 x 2, top row red and green, bottom row blue and a half-transparent white.
    const tga::Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 10, 0, 0, 255, 128, 255, 255, 255, 128};
    const tga::Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    tga::writeFile(folder + "rgb.tga", tga::uncompressed(2, 2, 3, rgb));
    tga::writeFile(folder + "rgba.tga", tga::uncompressed(2, 2, 4, rgba, true));

    const auto opaque = loadKeepingPixels(folder + "rgb.tga");
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->getWidth(), 2);
    EXPECT_EQ(opaque->getHeight(), 2);
    EXPECT_EQ(opaque->getPixel(0, 0), gcn::Color(255, 0, 0, 255));
    EXPECT_EQ(opaque->getPixel(1, 0), gcn::Color(0, 255, 0, 255));
    EXPECT_EQ(opaque->getPixel(0, 1), gcn::Color(0, 0, 255, 255));

    const auto translucent = loadKeepingPixels(folder + "rgba.tga");
    ASSERT_NE(translucent, nullptr);
    // Pixel (x, y) starts at byte (y * 2 + x) * 4 of the array above, so (1, 0) is bytes 4 to 7,
    // the green with alpha 10. An alpha this low shows that the file's own value is kept.
    EXPECT_EQ(translucent->getPixel(1, 0), gcn::Color(0, 255, 0, 10));
    EXPECT_EQ(translucent->getPixel(1, 1), gcn::Color(255, 255, 255, 128));
}

TEST(ImageLoader, TellsWhetherEveryPixelIsOpaque)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const tga::Bytes solidRgba = {1, 2, 3, 255, 4, 5, 6, 255};
    // A single pixel one step below 255 must already clear the flag.
    const tga::Bytes oneClearPixel = {1, 2, 3, 255, 4, 5, 6, 254};
    tga::writeFile(folder + "solid_rgb.tga", tga::uncompressed(2, 1, 3, {1, 2, 3, 4, 5, 6}));
    tga::writeFile(folder + "solid_rgba.tga", tga::uncompressed(2, 1, 4, solidRgba));
    tga::writeFile(folder + "almost_solid_rgba.tga", tga::uncompressed(2, 1, 4, oneClearPixel));
    // The widget library turns pure magenta into a see-through pixel of its own accord.
    tga::writeFile(folder + "magenta_rgb.tga", tga::uncompressed(2, 1, 3, {1, 2, 3, 255, 0, 255}));
    tga::writeFile(folder + "magenta_rgba.tga", tga::uncompressed(2, 1, 4, {1, 2, 3, 255, 255, 0, 255, 255}));

    struct Case {
        const char* file;
        bool opaque;
    };
    const Case cases[] = {{"solid_rgb.tga", true}, {"solid_rgba.tga", true}, {"almost_solid_rgba.tga", false},
                          {"magenta_rgb.tga", false}, {"magenta_rgba.tga", false}};
    for (const Case& c : cases) {
        const auto image = loadKeepingPixels(folder + c.file);
        // The flag belongs to the loader's own image class, so any other type gives null and stops
        // the test.
        auto* picture = dynamic_cast<OpenGLPicture*>(image.get());
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_EQ(picture->opaque, c.opaque) << c.file;
        bool everyPixelOpaque = true;  // as the library keeps them
        // Ties the flag to the alpha that getPixel reports. For the magenta files the library
        // makes the pixel see-through although the RGBA file stores 255, so a flag worked out from
        // the file's alpha alone would disagree here. The pictures are one row high, so y = 0
        // covers them.
        for (int x = 0; x < picture->getWidth(); ++x) everyPixelOpaque = everyPixelOpaque && picture->getPixel(x, 0).a == 255;
        EXPECT_EQ(everyPixelOpaque, c.opaque) << c.file;
    }
}

TEST(ImageLoader, RefusesOtherDepthsWithALineAndMissingFilesWithAnException)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // The decoder would hand all but the grey one over as RGB; what counts is the file's own depth.
    const tga::Bytes palette = {0, 0, 255, 0, 255, 0};  // two BGR entries
    struct Case {
        const char* file;
        tga::Bytes bytes;
    };
    // Each picture is two pixels wide and one high; they differ in how a pixel is stored.
    const Case cases[] = {
        {"grey.tga", tga::join(tga::header(3, 2, 1, 8), {10, 20})},
        {"palette.tga", tga::join(tga::join(tga::header(1, 2, 1, 8, 0, 1, 2, 24), palette), {0, 1})},
        {"palette_rle.tga", tga::join(tga::join(tga::header(9, 2, 1, 8, 0, 1, 2, 24), palette), {0x81, 1})},
        {"sixteen.tga", tga::join(tga::header(2, 2, 1, 16), {0x1f, 0x80, 0xe0, 0x83})},
        {"fifteen.tga", tga::join(tga::header(2, 2, 1, 15), {0x1f, 0x00, 0xe0, 0x03})},
    };
    for (const Case& c : cases) {
        tga::writeFile(folder + c.file, c.bytes);
        // Capturing starts right before the load, and the output is compared whole, so a second
        // line or a changed wording fails as well.
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadKeepingPixels(folder + c.file), nullptr) << c.file;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[openglglfwimageloader] FATAL ERROR, wrong image format\n")
            << c.file;
    }

    const std::string missing = folder + "no-such-picture.tga";
    // Caught by hand instead of with EXPECT_THROW, because the message and the function name are
    // checked too. Guichan's exception macro records the enclosing function, so moving the throw
    // into a helper would change "load".
    try {
        loadKeepingPixels(missing);
        FAIL() << "no exception";
    } catch (const gcn::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Unable to load image file: " + missing);
        EXPECT_EQ(e.getFunction(), "load");
    }
    // The header announces 64 x 64 pixels of 3 bytes, 12288 in all, and the file ends right after
    // it.
    tga::writeFile(folder + "truncated.tga", tga::header(2, 64, 64, 24));
    EXPECT_THROW(loadKeepingPixels(folder + "truncated.tga"), gcn::Exception);
}
