// The buffered reader and the MP3 decoder, on files made by the tests.
#include "audio/bstdfile.h"
#include "audio/mp3_file.h"
#include "audio_fixtures.h"
#include "platform/program_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::vector<std::uint8_t> patternBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

std::vector<std::uint8_t> decodeFile(const std::string& path)
{
    Mp3File decoder(path);
    return decoder.decodeAll();
}

}  // namespace

TEST(Mp3Reader, DeliversTheFileInAnyChunkSizeAndReportsEofWithTheLastByte)
{
    const std::vector<std::uint8_t> content = patternBytes(20000);
    const std::string path = tempPath("reader-pattern.bin");
    writeFile(path, content);

    // Chunks below, at and above the read-ahead size, and one larger than the whole file.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{8192}, std::size_t{8193},
                              std::size_t{12000}, std::size_t{30000}}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        bstdfile_t* reader = bstdfile_new(file);
        std::vector<std::uint8_t> seen, piece(chunk);
        for (;;) {
            const std::size_t got = bstdfile_read(piece.data(), 1, chunk, reader);
            seen.insert(seen.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
            // The flag must come with the last byte, not one call later, and never before it.
            ASSERT_EQ(bstdfile_eof(reader) != 0, seen.size() == content.size()) << "after " << seen.size() << " bytes";
            // Requests are served whole while the file lasts, even when they exceed the read-ahead.
            if (seen.size() < content.size()) {
                ASSERT_EQ(got, chunk);
            }
            if (got == 0 || bstdfile_eof(reader)) break;
        }
        EXPECT_EQ(seen, content);
        EXPECT_EQ(bstdfile_read(piece.data(), 1, chunk, reader), 0u);
        EXPECT_EQ(bstdfile_error(reader), 0);
        EXPECT_EQ(bstdfile_destroy(reader), 0);
        std::fclose(file);
    }
}

TEST(Mp3Reader, RefusesBadArgumentsWithErrno)
{
    const std::string path = tempPath("reader-small.bin");
    writeFile(path, patternBytes(10));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    bstdfile_t* reader = bstdfile_new(file);
    char destination[16];

    struct Case {
        const char* what;
        void* destination;
        std::size_t size, count;
        bstdfile_t* reader;
        int expectedErrno;
    };
    const Case cases[] = {
        {"no reader", destination, 1, 4, nullptr, EBADF},
        {"no destination", nullptr, 1, 4, reader, EFAULT},
        {"zero size", destination, 0, 4, reader, EINVAL},
        {"zero count", destination, 4, 0, reader, EINVAL},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_EQ(bstdfile_read(c.destination, c.size, c.count, c.reader), 0u) << c.what;
        EXPECT_EQ(errno, c.expectedErrno) << c.what;
    }
    // None of that consumed anything: size * count bytes are delivered.
    EXPECT_EQ(bstdfile_read(destination, 2, 3, reader), 6u);

    errno = 0;
    EXPECT_EQ(bstdfile_destroy(nullptr), 1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(bstdfile_destroy(reader), 0);
    std::fclose(file);
}

TEST(Mp3Reader, KeepsAReadErrorAndReportsItOnTheNextCall)
{
    // Opening a folder works; reading it fails with EISDIR.
    std::FILE* folder = std::fopen(std::filesystem::path(tempPath("x")).parent_path().c_str(), "rb");
    ASSERT_NE(folder, nullptr);
    bstdfile_t* reader = bstdfile_new(folder);
    char destination[16];

    errno = 0;
    EXPECT_EQ(bstdfile_read(destination, 1, sizeof destination, reader), 0u);
    EXPECT_EQ(bstdfile_error(reader), EISDIR);
    EXPECT_EQ(errno, 0) << "the failing call leaves errno as it found it";
    EXPECT_EQ(bstdfile_eof(reader), 0);

    EXPECT_EQ(bstdfile_read(destination, 1, sizeof destination, reader), 0u);
    EXPECT_EQ(errno, EISDIR);
    bstdfile_destroy(reader);
    std::fclose(folder);
}

TEST(Mp3Conversion, ClipsAtFullScaleAndFloorsBelowIt)
{
    struct Case {
        mad_fixed_t in;
        std::int16_t out;
    };
    const Case cases[] = {
        {0, 0},
        {8191, 0},                   // below one step: floored, not rounded
        {8192, 1},
        {-1, -1},                    // floor, not truncation towards zero
        {-8192, -1},
        {-8193, -2},
        {0x0FFFFFFF, 32767},         // just below +1.0
        {0x10000000, 32767},         // +1.0 and beyond clip
        {0x7FFFFFFF, 32767},
        {-0x0FFFFFFF, -32768},       // the one value that reaches -32768
        {-0x10000000, -32767},       // -1.0 and beyond clip to -32767
        {static_cast<mad_fixed_t>(-0x7FFFFFFF - 1), -32767},
    };
    for (const Case& c : cases) EXPECT_EQ(convertSample(c.in), c.out) << "sample " << c.in;
}

TEST(Mp3Decoding, YieldsEveryFrameAsStereoAtTheFilesOwnPitch)
{
    struct Case {
        int sampleRate, channels;
        int samplesPerFrame;
    };
    const Case cases[] = {{44100, 2, 1152}, {44100, 1, 1152}, {22050, 2, 576}, {22050, 1, 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampleRate) + " Hz, " + std::to_string(c.channels) + " channel(s)");
        ToneMp3 tone;
        tone.sampleRate = c.sampleRate;
        tone.channels = c.channels;
        tone.leftHz = 440.0;
        tone.rightHz = 660.0;
        tone.frames = 12;
        const std::vector<std::uint8_t> pcm = decodeFile(writeToneMp3("decode.mp3", tone));
        ASSERT_EQ(pcm.size(), static_cast<std::size_t>(tone.frames * c.samplesPerFrame * 4));

        const std::vector<float> left = pcmChannel(pcm, 0), right = pcmChannel(pcm, 1);
        const Range loud = loudRange(left, 0.25f);
        ASSERT_GT(loud.size(), left.size() / 2);
        // Played at 44100 Hz whatever the file says: a 22050 Hz file sounds an octave higher.
        const double speed = 44100.0 / c.sampleRate;
        EXPECT_NEAR(toneFrequency(left, loud, 44100), 440.0 * speed, 5.0 * speed);
        EXPECT_NEAR(peak(left, loud), 0.5, 0.05);
        if (c.channels == 1) {
            EXPECT_EQ(left, right) << "mono is doubled";
        } else {
            EXPECT_NEAR(toneFrequency(right, loud, 44100), 660.0 * speed, 5.0 * speed);
        }
    }
}

TEST(Mp3Decoding, ClipsSamplesBeyondFullScaleInsteadOfWrapping)
{
    ToneMp3 tone;
    tone.amplitude = 1.5;
    tone.frames = 10;
    const std::vector<std::int16_t> samples = pcmSamples(decodeFile(writeToneMp3("loud.mp3", tone)));
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(std::count(samples.begin(), samples.end(), 32767), 100);
    EXPECT_GT(std::count(samples.begin(), samples.end(), -32767), 100);
    // A wrapped sample would jump by most of the range; a 440 Hz tone moves a few thousand a step.
    int largestStep = 0;
    for (std::size_t i = 2; i < samples.size(); i += 2) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 2]));
    EXPECT_LT(largestStep, 8000);
}

TEST(Mp3Decoding, GoesFrameByFrameThenStartsOverAfterRewind)
{
    ToneMp3 tone;
    tone.frames = 7;
    Mp3File decoder(writeToneMp3("rewind.mp3", tone));
    auto countFrames = [&decoder] {
        int frames = 0;
        for (std::vector<std::uint8_t> pcm = decoder.decodeFrame(); !pcm.empty(); pcm = decoder.decodeFrame()) {
            EXPECT_EQ(pcm.size(), 1152u * 4);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(countFrames(), 7);
    EXPECT_TRUE(decoder.decodeFrame().empty()) << "the end stays the end";
    decoder.rewind();
    EXPECT_EQ(countFrames(), 7);
    decoder.rewind();
    EXPECT_EQ(decoder.decodeAll().size(), 7u * 1152 * 4);
}

TEST(Mp3Decoding, MissingFileThrowsAfterSayingWhy)
{
    const std::string path = tempPath("no-such-file.mp3");
    CapturedStderr err;
    try {
        Mp3File decoder(path);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "could not open " + path + ": No such file or directory");
    }
    EXPECT_EQ(err.text(), std::string(programPath) + ": can't open " + path + ": No such file or directory\n");
}

TEST(Mp3Decoding, DamagedInputEndsTheStreamWithoutHanging)
{
    ToneMp3 tone;
    tone.frames = 4;
    const std::vector<std::uint8_t> whole = encodeToneMp3(tone);
    std::vector<std::uint8_t> noise(5000);
    std::srand(7);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(std::rand());
    std::vector<std::uint8_t> noiseThenFrames = noise;
    noiseThenFrames.insert(noiseThenFrames.end(), whole.begin(), whole.end());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t frames;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"cut inside the last frame", {whole.begin(), whole.end() - 100}, 3},
        {"noise", noise, 0},
        // A header faked by the noise may swallow the start of the first real frame.
        {"noise, then frames", noiseThenFrames, 3},
    };
    for (const Case& c : cases) {
        const std::string path = tempPath("damaged.mp3");
        writeFile(path, c.bytes);
        CapturedStderr err;  // noise may draw libmad's complaints; only the outcome matters here
        const std::size_t samples = decodeFile(path).size() / 4;
        // Noise can pass for a frame or two; real frames must all come through.
        if (c.frames == 0 && c.bytes.size() > 0)
            EXPECT_LE(samples, 2u * 1152) << c.what;
        else
            EXPECT_GE(samples, c.frames * 1152) << c.what;
    }

    // A file that cannot be read at all (a folder) reports the read error and yields nothing.
    const std::string folder = std::filesystem::path(tempPath("x")).parent_path().string();
    CapturedStderr err;
    EXPECT_TRUE(decodeFile(folder).empty());
    EXPECT_EQ(err.text(), std::string(programPath) + ": read error on bit-stream (Is a directory)\n");
}
