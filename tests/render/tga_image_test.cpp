/*
 * Feeds hand-built TGA bytes to the decoder and compares the pixels it returns. Valid pictures are
 * decoded in both row orders against one top-first expectation, and damaged ones must be refused
 * with the image emptied. A last test goes through readTgaFile() to cover reading from disk.
 * Expected pixels are RGB(A), while the files hold BGR(A).
 */
#include "render/tga_image.h"
#include "support/paths.h"
#include "tga_fixture.h"

#include <gtest/gtest.h>

using tga::Bytes;
using RowOrder = TgaImage::RowOrder;

namespace {

// 2 x 2, top row first: red, green / blue, white.
const Bytes square = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

bool decode(const Bytes& file, RowOrder order, TgaImage& image) { return decodeTga(file.data(), file.size(), order, image); }

}  // namespace

TEST(TgaImage, EveryEncodingOfAPictureDecodesToTheSamePixelsInEitherRowOrder)
{
    // Alpha differs in all four pixels, so a swapped pixel or a lost alpha byte shows up.
    const Bytes rgba = {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30, 255, 255, 255, 40};
    // 4 x 1: red red red green as one repeat packet and one raw packet.
    const Bytes runLength = tga::join(tga::header(10, 4, 1, 24), Bytes{0x82, 0, 0, 255, 0x00, 0, 255, 0});
    // In 0x82 the high bit marks a repeat and the low seven bits hold the count less one: 2 + 1 =
    // 3 reds. 0x00 is a raw packet of one pixel, the green.
    const Bytes runLengthPixels = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0};
    // Colour-mapped: two 24-bit palette entries (BGR), 2 x 1 indices 1, 0.
    const Bytes mapped = tga::join(tga::header(1, 2, 1, 8, 0, 1, 2, 24), Bytes{0, 0, 255, 0, 255, 0, 1, 0});
    const Bytes grey = tga::join(tga::header(3, 2, 2, 8), Bytes{30, 40, 10, 20});  // stored bottom row first

    struct Case {
        const char* name;
        Bytes file;
        int width, height, bytesPerPixel;
        Bytes topFirst;
    };
    // The colour-mapped row expands through its palette: entry 0 is red and entry 1 green, so
    // indices 1, 0 give green, red with three bytes a pixel.
    const Case cases[] = {
        {"rgb, bottom origin", tga::uncompressed(2, 2, 3, square), 2, 2, 3, square},
        {"rgb, top origin", tga::uncompressed(2, 2, 3, square, true), 2, 2, 3, square},
        {"rgba", tga::uncompressed(2, 2, 4, rgba), 2, 2, 4, rgba},
        {"run-length", runLength, 4, 1, 3, runLengthPixels},
        {"colour-mapped", mapped, 2, 1, 3, {0, 255, 0, 255, 0, 0}},
        {"grey", grey, 2, 2, 1, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        TgaImage top;
        ASSERT_TRUE(decode(c.file, RowOrder::TopFirst, top)) << c.name;
        EXPECT_EQ(top.width, c.width) << c.name;
        EXPECT_EQ(top.height, c.height) << c.name;
        EXPECT_EQ(top.bytesPerPixel, c.bytesPerPixel) << c.name;
        EXPECT_EQ(Bytes(top.pixels.begin(), top.pixels.end()), c.topFirst) << c.name;

        TgaImage bottom;
        ASSERT_TRUE(decode(c.file, RowOrder::BottomFirst, bottom)) << c.name;
        const std::size_t row = std::size_t(c.width) * c.bytesPerPixel;
        Bytes flipped;
        // Builds the bottom-first expectation by copying whole rows from last to first. For the 2
        // x 2 RGB picture, row is 6, so bytes 6 to 11 come before bytes 0 to 5.
        for (int r = c.height - 1; r >= 0; --r)
            flipped.insert(flipped.end(), c.topFirst.begin() + r * row, c.topFirst.begin() + (r + 1) * row);
        EXPECT_EQ(Bytes(bottom.pixels.begin(), bottom.pixels.end()), flipped) << c.name;
    }
}

TEST(TgaImage, DataThatIsNotACompleteTgaFailsAndLeavesTheImageEmpty)
{
    const Bytes good = tga::uncompressed(2, 2, 3, square);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Long enough to hold an 18-byte header, so the refusal has to come from the contents and not
    // from the length.
    png.resize(64, 0);

    struct Case {
        const char* name;
        Bytes file;
    };
    // Sizes are chosen to miss narrowly or hugely. The 17-byte file lacks one header byte; 65535 x
    // 65535 x 4 exceeds 32 bits; raw packet 0x03 promises 12 bytes but 9 follow; repeat packet
    // 0x82 fills three of four pixels; 0xff yields 128 pixels of 3.6 billion; 300 palette entries
    // would need 900 bytes.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 17)},
        {"last pixel byte missing", Bytes(good.begin(), good.end() - 1)},
        {"size claims far more than the data", tga::join(tga::header(2, 65535, 65535, 32), Bytes(64, 7))},
        {"zero width", tga::join(tga::header(2, 0, 2, 24), Bytes(12, 0))},
        {"zero bits per pixel", tga::join(tga::header(2, 2, 2, 0), Bytes(12, 0))},
        {"unknown image type", tga::join(tga::header(4, 2, 2, 24), Bytes(12, 0))},
        {"a PNG", png},
        {"run-length raw packet ends early", tga::join(tga::header(10, 4, 1, 24), Bytes{0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"run-length packet missing", tga::join(tga::header(10, 4, 1, 24), Bytes{0x82, 1, 2, 3})},
        {"run-length image far larger than its packets", tga::join(tga::header(10, 60000, 60000, 24), Bytes{0xff, 1, 2, 3})},
        {"palette runs past the end", tga::join(tga::header(1, 2, 1, 8, 0, 1, 300, 24), Bytes{1, 0})},
    };
    for (const Case& c : cases) {
        for (RowOrder order : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
            TgaImage image;
            // Stale contents, so the checks below prove that a failed decode clears the image and
            // does not merely leave it alone.
            image.width = 9;
            image.pixels = {1, 2, 3};
            EXPECT_FALSE(decode(c.file, order, image)) << c.name;
            EXPECT_EQ(image.width, 0) << c.name;
            EXPECT_EQ(image.height, 0) << c.name;
            EXPECT_TRUE(image.pixels.empty()) << c.name;
        }
    }
}

TEST(TgaImage, ReadsFilesAndFailsOnMissingOnes)
{
    const std::string path = buildPath("tga_image_test_square.tga");
    tga::writeFile(path, tga::uncompressed(2, 2, 3, square));
    TgaImage image;
    ASSERT_TRUE(readTgaFile(path.c_str(), RowOrder::TopFirst, image));
    EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.end()), square);
    std::remove(path.c_str());

    // The image still holds the square from the successful read, so finding it empty shows that a
    // failed open clears it too.
    EXPECT_FALSE(readTgaFile(buildPath("no/such/picture.tga").c_str(), RowOrder::TopFirst, image));
    EXPECT_TRUE(image.pixels.empty());
    // On Linux a directory can be opened for reading and fails at the first read, which is a
    // different path from a missing file.
    EXPECT_FALSE(readTgaFile(buildPath("").c_str(), RowOrder::TopFirst, image));  // a directory
}
