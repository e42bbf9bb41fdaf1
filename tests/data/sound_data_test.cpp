// The generated music and effects, read back the way the game reads them: through our own MP3
// decoder, from the build's data tree.
#include "audio/mp3_file.h"
#include "platform/program_path.h"
#include "support/data_generator.h"
#include "support/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;

std::string soundPath(const std::string& name) { return buildPath("data/sound/" + name); }

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both channels of the decoded file, as floats in [-1, 1], and how many samples sat at full scale.
struct Decoded {
    std::vector<float> left, right;
    int clipped = 0;
    double seconds() const { return static_cast<double>(left.size()) / rate; }
};

Decoded decode(const std::string& name)
{
    std::vector<std::uint8_t> pcm;
    try {
        pcm = Mp3File(soundPath(name)).decodeAll();
    } catch (const std::exception& e) {
        ADD_FAILURE() << programPath << ": " << e.what();
    }
    Decoded d;
    for (std::size_t i = 0; i + 3 < pcm.size(); i += 4) {
        auto sample = [&](std::size_t at) { return static_cast<std::int16_t>(pcm[at] | pcm[at + 1] << 8); };
        std::int16_t l = sample(i), r = sample(i + 2);
        d.clipped += (std::abs(l) >= 32767) + (std::abs(r) >= 32767);
        d.left.push_back(l / 32768.0f);
        d.right.push_back(r / 32768.0f);
    }
    return d;
}

float peakOf(const Decoded& d, std::size_t begin, std::size_t end)
{
    float p = 0;
    for (std::size_t i = begin; i < end && i < d.left.size(); ++i) p = std::max({p, std::fabs(d.left[i]), std::fabs(d.right[i])});
    return p;
}

double rmsOf(const std::vector<float>& s)
{
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Walks the file frame by frame from its first byte. Every frame must be MPEG-1 Layer III at
// 44100 Hz with two channels, and the frames must cover the file to its last byte: no tags, no
// junk the decoder would have to skip.
struct FrameWalk {
    int frames = 0;
    std::string problem;  // empty when the whole file is such frames
};

FrameWalk walkFrames(const std::vector<std::uint8_t>& bytes)
{
    static const int kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    FrameWalk walk;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 4 > bytes.size()) return {walk.frames, "truncated header at byte " + std::to_string(at)};
        std::uint32_t h = std::uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        if ((h >> 21) != 0x7ff) return {walk.frames, "no frame sync at byte " + std::to_string(at)};
        if (((h >> 19) & 3) != 3) return {walk.frames, "not MPEG-1"};
        if (((h >> 17) & 3) != 1) return {walk.frames, "not Layer III"};
        if (((h >> 10) & 3) != 0) return {walk.frames, "not 44100 Hz"};
        if (((h >> 6) & 3) == 3) return {walk.frames, "mono"};
        int kbps = kilobits[(h >> 12) & 15];
        if (kbps <= 0) return {walk.frames, "free or bad bit rate"};
        at += 144000 * kbps / rate + ((h >> 9) & 1);
        ++walk.frames;
    }
    if (at != bytes.size()) walk.problem = "last frame runs past the end";
    return walk;
}

struct SoundFile {
    const char* name;
    double minSeconds, maxSeconds;
};

// Lengths as the game needs them: each day's song outlasts a usual run of its day (day 4: 200 s
// of spawning and the clean-up), the finale plays under the end picture, the intro cuts its first
// track at 19.33 s, the story runs about 42 s, the beep is one typed character.
const SoundFile soundFiles[] = {
    {"song1.mp3", 140, 240},      {"song2.mp3", 170, 280},          {"song3.mp3", 195, 300},
    {"song4.mp3", 240, 330},      {"song5.mp3", 230, 330},          {"song6.mp3", 245, 340},
    {"song7.mp3", 270, 360},      {"song8.mp3", 350, 450},          {"song9.mp3", 60, 180},
    {"intro1.mp3", 20, 30},
    {"intro3a.mp3", 45, 70},      {"explosion2.mp3", 1.0, 4.0},     {"thunderstrike.mp3", 3.0, 8.0},
    {"beep.mp3", 0.02, 0.15},
};

TEST(GeneratedSound, EveryFileIsStereoMpeg1LayerThreeAt44100HzFromFirstToLastByte)
{
    for (const SoundFile& f : soundFiles) {
        SCOPED_TRACE(f.name);
        std::vector<std::uint8_t> bytes = readBytes(soundPath(f.name));
        ASSERT_FALSE(bytes.empty());
        FrameWalk walk = walkFrames(bytes);
        EXPECT_EQ(walk.problem, "");
        EXPECT_GT(walk.frames, 0);
    }
}

TEST(GeneratedSound, DecodesToItsLengthWithoutClippingAndStartsAndEndsInSilence)
{
    for (const SoundFile& f : soundFiles) {
        SCOPED_TRACE(f.name);
        Decoded d = decode(f.name);
        EXPECT_GE(d.seconds(), f.minSeconds);
        EXPECT_LE(d.seconds(), f.maxSeconds);
        EXPECT_EQ(d.clipped, 0);
        EXPECT_GT(peakOf(d, 0, d.left.size()), 0.3f) << "too quiet";
        // No click: the first and the last 5 ms are as good as silent.
        std::size_t edge = rate / 200;
        EXPECT_LT(peakOf(d, 0, edge), 0.01f);
        EXPECT_LT(peakOf(d, d.left.size() - edge, d.left.size()), 0.01f);
    }
}

TEST(GeneratedSound, MusicIsNeverSilentForLongBeforeItsEnd)
{
    // A piece that drops out for seconds in the middle of a level sounds broken; its fade-out at
    // the end may be quiet.
    for (const char* name : {"song1.mp3", "song2.mp3", "song3.mp3", "song4.mp3", "song5.mp3", "song6.mp3", "song7.mp3",
                             "song8.mp3", "song9.mp3", "intro1.mp3", "intro3a.mp3"}) {
        SCOPED_TRACE(name);
        Decoded d = decode(name);
        std::size_t second = rate, quietRun = 0, longestQuiet = 0;
        std::size_t lastWhole = d.left.size() / second - 6;  // leaves out the fade-out
        for (std::size_t s = 1; s < lastWhole; ++s) {
            std::vector<float> slice(d.left.begin() + s * second, d.left.begin() + (s + 1) * second);
            quietRun = rmsOf(slice) < 0.003 ? quietRun + 1 : 0;
            longestQuiet = std::max(longestQuiet, quietRun);
        }
        EXPECT_LT(longestQuiet, 2u);
    }
}

TEST(GeneratedSound, IntroMusicPeaksWithTheThunderAt18Point33Seconds)
{
    // The intro plays the thunder at 18.33 s and stops this track at 19.33 s: its climax belongs
    // on the thunder, not after the cut.
    Decoded d = decode("intro1.mp3");
    std::size_t window = rate / 20, loudest = 0;
    double best = 0;
    for (std::size_t at = 0; at + window < d.left.size(); at += window / 2) {
        std::vector<float> slice(d.left.begin() + at, d.left.begin() + at + window);
        double r = rmsOf(slice);
        if (r > best) best = r, loudest = at;
    }
    double seconds = static_cast<double>(loudest) / rate;
    EXPECT_GT(seconds, 18.2);
    EXPECT_LT(seconds, 18.7);
}

// Share of a signal's energy below `hertz` (a two-pole low-pass against the whole).
double lowShare(const std::vector<float>& s, double hertz)
{
    double a = std::exp(-2.0 * M_PI * hertz / rate), y1 = 0, y2 = 0, low = 0, all = 0;
    for (float x : s) {
        y1 = (1 - a) * x + a * y1;
        y2 = (1 - a) * y1 + a * y2;
        low += y2 * y2;
        all += double(x) * x;
    }
    return all > 0 ? low / all : 0;
}

TEST(GeneratedSound, ExplosionIsADeepBoomAndTheBeepAShortHighBlip)
{
    Decoded boom = decode("explosion2.mp3");
    EXPECT_GT(lowShare(boom.left, 200), 0.5) << "most of the boom lies below 200 Hz";

    Decoded beep = decode("beep.mp3");
    EXPECT_LT(lowShare(beep.left, 200), 0.05);
    // Played at 0.5 to 0.7 of its pitch it must still be a blip near 1 kHz: count the crossings
    // while it sounds.
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < beep.left.size(); ++i) {
        if (std::fabs(beep.left[i]) > 0.05f) {
            if (!first) first = i;
            last = i;
        }
    }
    ASSERT_GT(last, first);
    EXPECT_LT(static_cast<double>(last - first) / rate, 0.05);
    int crossings = 0;
    for (std::size_t i = first + 1; i <= last; ++i) crossings += beep.left[i - 1] < 0 && beep.left[i] >= 0;
    double hertz = crossings / (static_cast<double>(last - first) / rate);
    EXPECT_GT(hertz, 1400);
    EXPECT_LT(hertz, 1900);
}

TEST(GeneratedSound, ASecondRunWritesTheSameBytes)
{
    std::filesystem::path again = std::filesystem::temp_directory_path() / ("corvantis-sound-" + std::to_string(getpid()));
    std::filesystem::remove_all(again);
    ASSERT_TRUE(generateDataFamily("sound", again));
    EXPECT_EQ(filesBelow(again), listedDataFiles("sound"));
    for (const SoundFile& f : soundFiles) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(readBytes(soundPath(f.name)) == readBytes((again / "sound" / f.name).string()));
    }
    std::filesystem::remove_all(again);
}

}  // namespace
