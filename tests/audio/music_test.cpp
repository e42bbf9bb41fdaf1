// Music streamed on its own thread, heard through OpenAL Soft's wave-file backend.
#include "audio/mp3_file.h"
#include "audio/sound.h"
#include "audio_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

const char* const endLine = "[fillMusicBufferThread] Music ends here. Apparently there was no repeat flag set.\n";
const char* const underrunLine = "[fillMusicBufferThread] Buffer underrun!\n";

void waitSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class MusicStream : public ::testing::Test {
protected:
    void SetUp() override { wavePath = captureOpenAlOutput(); }
    std::string wavePath;
};

// How long the tone in a file lasts, in samples, as the decoder yields it.
std::size_t decodedToneLength(const std::string& path)
{
    Mp3File decoder(path);
    return loudRange(pcmChannel(decoder.decodeAll(), 0), 0.1f).size();
}

}  // namespace

TEST_F(MusicStream, TrackWithoutRepeatPlaysOutOnceThenEndsByItself)
{
    // Seven frames: five buffers, then two, then nothing. Three frames never fill a set at all.
    for (int frames : {7, 3}) {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        const std::string path = writeToneMp3("once.mp3", {.frames = frames});
        std::string messages;
        {
            Sound sound(44100, 16, 2);
            CapturedStderr err;
            sound.playMusic(path, false);
            waitSeconds(1.0);
            sound.stopMusic();  // long over by now: nothing left to stop
            messages = err.text();
        }
        EXPECT_EQ(messages, endLine);
        const std::vector<Range> heard = loudStretches(readWave(wavePath).channel(0), 0.1f, 2000);
        ASSERT_EQ(heard.size(), 1u) << "played once, not looped";
        EXPECT_NEAR(static_cast<double>(heard[0].size()), static_cast<double>(decodedToneLength(path)), 64.0)
            << "every frame, the last buffers included";
    }
}

TEST_F(MusicStream, RepeatingTrackStartsOverWithoutAGap)
{
    const std::string path = writeToneMp3("loop.mp3", {.frames = 7});
    std::string messages;
    {
        Sound sound(44100, 16, 2);
        CapturedStderr err;
        sound.playMusic(path, true);
        waitSeconds(1.2);
        sound.stopMusic();
        messages = err.text();
    }
    EXPECT_EQ(messages, "");
    // Each pass starts with the encoder's short silence; the passes must follow each other exactly
    // one track length apart, or the stream stalled in between.
    const std::vector<Range> passes = loudStretches(readWave(wavePath).channel(0), 0.02f, 100);
    ASSERT_GE(passes.size(), 5u);
    for (std::size_t i = 1; i + 1 < passes.size(); ++i)
        EXPECT_NEAR(static_cast<double>(passes[i].begin - passes[i - 1].begin), 7.0 * 1152, 16.0) << "pass " << i;
}

TEST_F(MusicStream, NewTrackReplacesTheOldAndAMissingOneLeavesSilence)
{
    ToneMp3 low, high;
    low.leftHz = low.rightHz = 440.0;
    high.leftHz = high.rightHz = 880.0;
    low.frames = high.frames = 40;
    const std::string lowPath = writeToneMp3("low.mp3", low);
    const std::string highPath = writeToneMp3("high.mp3", high);
    {
        Sound sound(44100, 16, 2);
        sound.playMusic(lowPath, true);
        waitSeconds(0.5);
        sound.playMusic(highPath, true);
        waitSeconds(0.5);
        CapturedStderr err;
        sound.playMusic(tempPath("missing.mp3"), true);
        EXPECT_NE(err.text().find("can't open"), std::string::npos);
        waitSeconds(0.5);
        sound.stopMusic();  // nothing plays: does nothing
    }
    const std::vector<float> left = readWave(wavePath).channel(0);
    // The switch leaves only the new track's own short lead-in of silence.
    const std::vector<Range> heard = loudStretches(left, 0.02f, 100);
    ASSERT_EQ(heard.size(), 2u) << "low, then high, then silence";
    // Trim the ends, where the tracks fade in and out.
    auto middle = [](Range r) { return Range{r.begin + 2000, r.end - 2000}; };
    EXPECT_NEAR(toneFrequency(left, middle(heard[0]), 44100), 440.0, 5.0);
    EXPECT_NEAR(toneFrequency(left, middle(heard[1]), 44100), 880.0, 10.0) << "the old track no longer plays";
    EXPECT_NEAR(peak(left, middle(heard[1])), peak(left, middle(heard[0])), 0.05) << "one track at a time";
}

// Stopping and restarting while a short track ends by itself, many times over: the music must be
// released exactly once each time (a second release deletes OpenAL names twice, which OpenAL
// reports), and no call may hang. Run under ThreadSanitizer too.
TEST_F(MusicStream, StopAndRestartRaceTheTracksOwnEnd)
{
    // About 130 ms: the natural end comes within 100 to 250 ms.
    const std::string path = writeToneMp3("race.mp3", {.frames = 5});
    Sound sound(44100, 16, 2);
    CapturedStderr err;
    unsigned seed = 12345;
    for (int cycle = 0; cycle < 200; ++cycle) {
        seed = seed * 1103515245u + 12345u;
        sound.playMusic(path, false);
        waitSeconds(0.1 + ((seed >> 8) % 300) / 2000.0);
        if (cycle % 3 != 0) sound.stopMusic();  // otherwise the next playMusic stops it
        ASSERT_EQ(alGetError(), AL_NO_ERROR) << "cycle " << cycle;
    }
    sound.stopMusic();
    const std::string messages = err.text();
    EXPECT_EQ(messages.find("OpenAL"), std::string::npos) << messages;
    EXPECT_EQ(messages.find(underrunLine), std::string::npos) << messages;
}

// A machine too busy to refill in time lets the stream run dry: OpenAL stops the source and then
// counts every queued buffer as played, even those queued a moment ago. The thread must restart
// the track and still stop when asked (it once refilled for ever and stopMusic never returned).
TEST_F(MusicStream, AStreamThatRanDryPlaysOnAndStillStops)
{
    const std::string path = writeToneMp3("dry.mp3", {.frames = 7});
    std::string messages;
    {
        Sound sound(44100, 16, 2);
        CapturedStderr err;
        sound.playMusic(path, true);
        waitSeconds(0.3);
        // The one streaming source is the music's; stopping it is what running dry looks like.
        ALuint music = 0;
        for (ALuint name = 1; name < 4096 && !music; ++name) {
            ALint type = 0;
            if (alIsSource(name)) alGetSourcei(name, AL_SOURCE_TYPE, &type);
            if (type == AL_STREAMING) music = name;
        }
        ASSERT_NE(music, 0u);
        alSourceStop(music);
        waitSeconds(0.5);
        alarm(20);  // a hang here fails the test instead of holding the whole suite
        sound.stopMusic();
        alarm(0);
        messages = err.text();
    }
    EXPECT_NE(messages.find(underrunLine), std::string::npos) << messages;
    std::size_t loud = 0;
    for (const Range& r : loudStretches(readWave(wavePath).channel(0), 0.02f, 100)) loud += r.size();
    EXPECT_GT(static_cast<double>(loud) / 44100.0, 0.6) << "heard again after running dry";
}

// The music and the effects each have their own volume, heard apart in one mix: the music is a
// 440 Hz tone, the effect an 880 Hz one, both under way when the volumes change. Among the music's
// tests, which run one at a time, as the stream must keep pace with the device.
TEST_F(MusicStream, MusicAndEffectsVolumesChangeEachOtherNot)
{
    struct Case {
        const char* name;
        float music, effects;
    };
    const Case cases[] = {
        {"music quieter, effects unchanged", 0.4f, 1.0f},
        {"effects quieter, music unchanged", 1.0f, 0.25f},
        {"music off, effects half", 0.0f, 0.5f},
    };
    ToneMp3 song;
    song.amplitude = 0.3;
    song.frames = 80;  // about two seconds: no new pass starts while the volumes are measured
    ToneMp3 bang = song;
    bang.leftHz = bang.rightHz = 880.0;
    bang.frames = 70;  // about 1.8 s, longer than both measurements
    const std::string songPath = writeToneMp3("volume-song.mp3", song);
    const std::string bangPath = writeToneMp3("volume-bang.mp3", bang);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Sound sound(44100, 16, 2);
            const ALuint buffer = sound.bufferSound(bangPath);
            sound.playMusic(songPath, true);
            sound.play(buffer);
            waitSeconds(0.7);
            sound.setMusicVolume(c.music);
            sound.setEffectsVolume(c.effects);
            EXPECT_FLOAT_EQ(sound.musicVolume(), c.music);
            EXPECT_FLOAT_EQ(sound.effectsVolume(), c.effects);
            waitSeconds(0.7);
            sound.stopMusic();
            sound.stopAllSounds();
            sound.deleteBufferedSound(buffer);
        }
        const std::vector<float> left = readWave(wavePath).channel(0);
        const Range heard = loudRange(left, 0.05f);
        ASSERT_LT(heard.begin, heard.end);
        // Well inside the time before the change and well after it (the music thread applies its
        // volume within 10 ms).
        const Range before{heard.begin + 4410, heard.begin + 22050};
        const Range after{heard.begin + 39690, heard.begin + 52920};
        const double musicBefore = toneAmplitude(left, before, 440.0, 44100);
        const double effectBefore = toneAmplitude(left, before, 880.0, 44100);
        ASSERT_GT(musicBefore, 0.1);
        ASSERT_GT(effectBefore, 0.1);
        EXPECT_NEAR(toneAmplitude(left, after, 440.0, 44100) / musicBefore, c.music, 0.05);
        EXPECT_NEAR(toneAmplitude(left, after, 880.0, 44100) / effectBefore, c.effects, 0.05);
    }
}
