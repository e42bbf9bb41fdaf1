// The panel's font picture as a player's damaged install may hold it.
#include "render/tga_fixture.h"
#include "render/tga_image.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"

#include <guichan/imagefont.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// A working folder with the generated pictures and a font picture of the test's making.
class GuiFont : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        home = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("corvantis-gui-font-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "data" / "font");
        std::filesystem::create_directory_symlink(buildPath("data/textures"), folder / "data" / "textures");
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }

    // Builds the GUI over the font picture given and draws one frame; returns what it said.
    std::string buildAndDraw(const tga::Bytes& fontPicture)
    {
        tga::writeFile("data/font/guichan-ff.tga", fontPicture);
        testing::internal::CaptureStderr();
        {
            Mygui gui;
            panelLoaded = guiState.pictures && guiState.pictures->panelPicture;
            gui.update(0.02f, {});
            gui.draw(0, 0, false);
        }
        return testing::internal::GetCapturedStderr();
    }

    GlWindow window;
    std::filesystem::path home;
    std::filesystem::path folder;
    bool panelLoaded = false;
};

TEST_F(GuiFont, AFontPictureTheLoaderRefusesLeavesThePanelWithoutTextButRunning)
{
    // The real font, its glyph boxes kept, stored as 8-bit grey.
    TgaImage font;
    ASSERT_TRUE(readTgaFile(buildPath("data/font/guichan-ff.tga").c_str(), TgaImage::RowOrder::TopFirst, font));
    tga::Bytes grey = tga::header(3, font.width, font.height, 8, 0x20);
    for (std::size_t i = 0; i < font.pixels.size(); i += font.bytesPerPixel) grey.push_back(font.pixels[i]);

    const std::string said = buildAndDraw(grey);
    EXPECT_NE(said.find("[openglglfwimageloader] FATAL ERROR, wrong image format\n"), std::string::npos) << said;
    EXPECT_TRUE(panelLoaded) << "the pictures after the font still load";
}

TEST_F(GuiFont, AFontPictureWithoutGlyphBoxesIsReportedAndSkipped)
{
    const std::string said = buildAndDraw(tga::uncompressed(2, 1, 3, {9, 9, 9, 9, 9, 9}));
    EXPECT_FALSE(said.empty());
}

}  // namespace
