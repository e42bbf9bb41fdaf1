// Sound effects through OpenAL Soft's wave-file backend, read back from the file it writes.
#include "audio/sound.h"
#include "audio_fixtures.h"
#include "platform/program_path.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

void waitSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Every test opens its own device; the wave file holds what that device played once it closes.
class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override { wavePath = captureOpenAlOutput(); }
    std::string wavePath;
};

std::string runAndCollect(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    return output;
}

}  // namespace

TEST_F(SoundEffects, PitchAndGainPlayHigherFasterAndQuieter)
{
    const std::string path = writeToneMp3("effect.mp3", {.channels = 1, .frames = 20});  // about half a second
    {
        Sound sound(44100, 16, 2);
        const ALuint buffer = sound.bufferSound(path);
        ASSERT_NE(buffer, 0u);
        sound.play(buffer);
        waitSeconds(0.8);
        sound.play(buffer, 1.2f, 0.75f);
        waitSeconds(0.8);
        sound.deleteBufferedSound(buffer);
    }
    const Wave wave = readWave(wavePath);
    ASSERT_EQ(wave.sampleRate, 44100);
    ASSERT_EQ(wave.channels, 2);
    const std::vector<float> left = wave.channel(0), right = wave.channel(1);
    const std::vector<Range> plays = loudStretches(left, 0.05f, 4410);
    ASSERT_EQ(plays.size(), 2u);
    const Range normal = plays[0], changed = plays[1];

    EXPECT_NEAR(toneFrequency(left, changed, 44100) / toneFrequency(left, normal, 44100), 1.2, 0.02);
    EXPECT_NEAR(peak(left, changed) / peak(left, normal), 0.75, 0.03);
    EXPECT_NEAR(static_cast<double>(changed.size()) / normal.size(), 1 / 1.2, 0.03);
    // The mono file is heard on both sides.
    EXPECT_NEAR(peak(right, normal), peak(left, normal), 0.02);
}

TEST_F(SoundEffects, FinishedEffectsAreCleanedUpSoTheirBufferCanGo)
{
    const std::string path = writeToneMp3("short.mp3", {.frames = 8});
    Sound sound(44100, 16, 2);
    const ALuint buffer = sound.bufferSound(path);

    // Three plays side by side, all finished: the next clean must remove every one of them, or the
    // buffer is still attached to a source and cannot be deleted.
    CapturedStderr quiet;
    sound.play(buffer);
    sound.play(buffer);
    sound.play(buffer);
    waitSeconds(0.6);
    sound.deleteBufferedSound(buffer);
    EXPECT_EQ(quiet.text(), "");

    // A buffer still playing is refused by OpenAL, which is reported, and the buffer stays usable.
    const ALuint busy = sound.bufferSound(path);
    CapturedStderr complaint;
    sound.play(busy);
    sound.deleteBufferedSound(busy);
    EXPECT_EQ(complaint.text(), "OpenAL[deleteBufferedSound] : Invalid Operation\n");
    waitSeconds(0.6);
    CapturedStderr later;
    sound.play(busy);
    waitSeconds(0.6);
    sound.deleteBufferedSound(busy);
    EXPECT_EQ(later.text(), "");
}

TEST_F(SoundEffects, MoreEffectsAtOnceThanOpenAlHasSourcesDoNotLinger)
{
    const std::string path = writeToneMp3("many.mp3", {.frames = 4});
    Sound sound(44100, 16, 2);
    const ALuint buffer = sound.bufferSound(path);
    CapturedStderr err;
    for (int i = 0; i < 300; ++i) sound.play(buffer, 1.0f, 0.001f);  // OpenAL Soft offers 256 sources
    waitSeconds(0.5);
    sound.clean();
    // Each refused source request is reported once, by the clean that follows it.
    const std::string overflow = err.text();
    EXPECT_GT(countOf(overflow, "\n"), 0);
    EXPECT_EQ(countOf(overflow, "OpenAL[clean] : "), countOf(overflow, "\n")) << overflow;

    // Once they have finished, nothing is left behind: no complaints, and the buffer can go.
    CapturedStderr after;
    sound.clean();
    sound.deleteBufferedSound(buffer);
    EXPECT_EQ(after.text(), "");
}

TEST_F(SoundEffects, PlayingAFileOwnsItsBufferAndAMissingFileIsSilent)
{
    const std::string path = writeToneMp3("by-path.mp3", {.frames = 8});
    const std::string missing = tempPath("missing.mp3");
    std::string messages;
    {
        Sound sound(44100, 16, 2);
        CapturedStderr err;
        sound.play(path);
        waitSeconds(0.5);
        sound.play(missing);                      // cleans the first, plays nothing
        EXPECT_EQ(sound.bufferSound(missing), 0u);
        sound.deleteBufferedSound(0);
        sound.play(path);                         // still playing when the device closes
        waitSeconds(0.1);
        messages = err.text();
    }
    const std::string cantOpen = std::string(programPath) + ": can't open " + missing + ": No such file or directory\n";
    EXPECT_EQ(messages, cantOpen + cantOpen);
    const std::vector<Range> plays = loudStretches(readWave(wavePath).channel(0), 0.05f, 4410);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].size(), 8 * 1152 - 1200, 600) << "the whole first play";
}

TEST(SoundWithoutDevice, EverythingReturnsAndStaysQuiet)
{
    const std::string path = writeToneMp3("no-device.mp3", {.frames = 8});
    if (std::getenv("CORVANTIS_TEST_NO_DEVICE")) {
        // The child: OpenAL finds no device here.
        Sound sound(44100, 16, 2);
        const ALuint buffer = sound.bufferSound(path);
        sound.play(buffer);
        sound.play(buffer, 1.2f, 0.75f);
        sound.play(path);
        sound.deleteBufferedSound(buffer);
        sound.playMusic(path, false);
        waitSeconds(0.2);
        sound.playMusic(path, true);
        waitSeconds(0.2);
        sound.stopMusic();
        sound.playMusic(path, false);
        return;  // the destructor stops the music
    }
    // OpenAL reads its configuration once per process, so the device-less run needs a process of
    // its own: this test program again, running only this test.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string conf = tempPath("no-device.conf");
    std::ofstream(conf) << "drivers = no-such-backend\n";
    const std::string output = runAndCollect("CORVANTIS_TEST_NO_DEVICE=1 ALSOFT_CONF=" + conf + " timeout 60 " +
                                             self + " --gtest_filter=SoundWithoutDevice.* 2>&1 >/dev/null; echo \"exit=$?\"");
    EXPECT_EQ(output.rfind("[sound] init...OpenAL : ", 0), 0u) << output;
    const std::size_t firstLineEnd = output.find('\n');
    EXPECT_EQ(output.substr(firstLineEnd, 2), "\n\n") << "an empty line follows the error";
    EXPECT_EQ(output.substr(firstLineEnd + 2), "exit=0\n") << "nothing more is written, and all calls return";
}

// The game's own sound object exists before main, so its line comes first.
TEST(ProgramSound, StartUpLineIsTheFirstOutput)
{
    const std::string output =
        runAndCollect("cd " + buildPath("") + " && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 ./corvantis 2>&1 >/dev/null");
    EXPECT_EQ(output.rfind("[sound] init...\n", 0), 0u) << output;
}

TEST_F(SoundEffects, MutingSilencesMusicAndEffectsUntilUnmuted)
{
    ToneMp3 song;
    song.frames = 40;  // about a second, repeated
    ToneMp3 bang;
    bang.leftHz = bang.rightHz = 880.0;
    bang.frames = 40;
    const std::string songPath = writeToneMp3("muted-song.mp3", song);
    const std::string bangPath = writeToneMp3("muted-bang.mp3", bang);
    {
        Sound sound(44100, 16, 2);
        const ALuint buffer = sound.bufferSound(bangPath);
        sound.playMusic(songPath, true);
        waitSeconds(0.4);
        sound.setMuted(true);
        EXPECT_TRUE(sound.isMuted());
        sound.play(buffer);  // started while muted: unheard
        waitSeconds(0.6);
        sound.setMuted(false);
        waitSeconds(0.4);
        sound.stopMusic();
        sound.stopAllSounds();
        sound.deleteBufferedSound(buffer);
    }
    const std::vector<Range> plays = loudStretches(readWave(wavePath).channel(0), 0.05f, 4410);
    ASSERT_EQ(plays.size(), 2u) << "heard, silent while muted, heard again";
    const double gapSeconds = static_cast<double>(plays[1].begin - plays[0].end) / 44100.0;
    EXPECT_NEAR(gapSeconds, 0.6, 0.1);
}

// An effect started after the change plays at the new volume; the mute still silences all, and
// lifting it brings back the volumes chosen.
TEST_F(SoundEffects, NewEffectsTakeTheVolumeAndMuteStaysAbove)
{
    const std::string path = writeToneMp3("volume-later.mp3", {.frames = 20});
    {
        Sound sound(44100, 16, 2);
        const ALuint buffer = sound.bufferSound(path);
        sound.play(buffer);
        waitSeconds(0.8);
        sound.setEffectsVolume(0.5f);
        sound.play(buffer);
        waitSeconds(0.8);
        sound.setMuted(true);
        sound.play(buffer);  // unheard
        waitSeconds(0.8);
        sound.setMuted(false);
        sound.play(buffer);
        waitSeconds(0.8);
        sound.setEffectsVolume(7.0f);  // past full: full
        EXPECT_FLOAT_EQ(sound.effectsVolume(), 1.0f);
        sound.deleteBufferedSound(buffer);
    }
    const std::vector<float> left = readWave(wavePath).channel(0);
    const std::vector<Range> plays = loudStretches(left, 0.05f, 4410);
    ASSERT_EQ(plays.size(), 3u) << "full, half, (muted), half";
    EXPECT_NEAR(peak(left, plays[1]) / peak(left, plays[0]), 0.5, 0.03);
    EXPECT_NEAR(peak(left, plays[2]) / peak(left, plays[0]), 0.5, 0.03);
    EXPECT_NEAR(static_cast<double>(plays[2].begin - plays[1].begin) / 44100.0, 1.6, 0.15) << "the muted one between";
}
