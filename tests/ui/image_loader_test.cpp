#include "render/tga_fixture.h"
#include "support/gl_window.h"
#include "ui/opengl_glfw_image_loader.h"

#include <guichan/color.hpp>
#include <guichan/exception.hpp>
#include <guichan/opengl/openglimage.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {
const std::string folder = testing::TempDir();

std::unique_ptr<gcn::Image> loadKeepingPixels(const std::string& path)
{
    gcn::OpenGLGLFWImageLoader loader;
    return std::unique_ptr<gcn::Image>(loader.load(path, false));  // unconverted images keep their pixels
}
}  // namespace

TEST(ImageLoader, ReadsRgbAsOpaqueAndKeepsRgbaAlphaWithTheTopRowFirst)
{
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
    EXPECT_EQ(translucent->getPixel(1, 0), gcn::Color(0, 255, 0, 10));
    EXPECT_EQ(translucent->getPixel(1, 1), gcn::Color(255, 255, 255, 128));
}

TEST(ImageLoader, TellsWhetherEveryPixelIsOpaque)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const tga::Bytes solidRgba = {1, 2, 3, 255, 4, 5, 6, 255};
    const tga::Bytes oneClearPixel = {1, 2, 3, 255, 4, 5, 6, 254};
    tga::writeFile(folder + "solid_rgb.tga", tga::uncompressed(2, 1, 3, {1, 2, 3, 4, 5, 6}));
    tga::writeFile(folder + "solid_rgba.tga", tga::uncompressed(2, 1, 4, solidRgba));
    tga::writeFile(folder + "almost_solid_rgba.tga", tga::uncompressed(2, 1, 4, oneClearPixel));

    struct Case {
        const char* file;
        bool opaque;
    };
    for (const Case& c : {Case{"solid_rgb.tga", true}, Case{"solid_rgba.tga", true}, Case{"almost_solid_rgba.tga", false}}) {
        const auto image = loadKeepingPixels(folder + c.file);
        const auto* picture = dynamic_cast<const gcn::OpenGLPicture*>(image.get());
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_EQ(picture->opaque, c.opaque) << c.file;
    }
}

TEST(ImageLoader, RefusesOtherDepthsWithALineAndMissingFilesWithAnException)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    tga::writeFile(folder + "grey.tga", tga::join(tga::header(3, 2, 1, 8), {10, 20}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadKeepingPixels(folder + "grey.tga"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[openglglfwimageloader] FATAL ERROR, wrong image format\n");

    const std::string missing = folder + "no-such-picture.tga";
    try {
        loadKeepingPixels(missing);
        FAIL() << "no exception";
    } catch (const gcn::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Unable to load image file: " + missing);
        EXPECT_EQ(e.getFunction(), "load");
    }
    tga::writeFile(folder + "truncated.tga", tga::header(2, 64, 64, 24));
    EXPECT_THROW(loadKeepingPixels(folder + "truncated.tga"), gcn::Exception);
}
