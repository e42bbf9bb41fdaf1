#pragma once

// Small MP3 files made on the spot, the wave file OpenAL Soft writes instead of playing, and the
// measurements the audio tests take on both.
#include <cstdint>
#include <string>
#include <vector>

// A sine tone encoded with LAME, cut to exactly `frames` MP3 frames. Frames are independent (no
// bit reservoir), so the cut loses nothing. An amplitude above 1 makes the decoder clip.
struct ToneMp3 {
    int sampleRate = 44100;
    int channels = 2;
    double leftHz = 440.0;
    double rightHz = 440.0;  // ignored for mono
    double amplitude = 0.5;
    int frames = 7;
};
std::vector<std::uint8_t> encodeToneMp3(const ToneMp3& tone);

// A folder of its own for this test process, removed when the process ends.
std::string tempPath(const std::string& name);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Writes an encoded tone under the temporary folder and returns its path.
std::string writeToneMp3(const std::string& name, const ToneMp3& tone);

// Points OpenAL Soft at a configuration that writes 44100 Hz float stereo into this process's own
// wave file, and returns that file's path. OpenAL reads its configuration once per process, so
// this must run before the first device is opened; every later device rewrites the same file.
const std::string& captureOpenAlOutput();

// A wave file read back: interleaved samples scaled to [-1, 1].
struct Wave {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    std::vector<float> channel(int index) const;
};
// Reads 16-bit PCM and 32-bit float files, plain or extensible; fails the test on anything else.
Wave readWave(const std::string& path);

// Interleaved 16-bit little-endian PCM as the decoder yields it, split per channel into [-1, 1].
std::vector<float> pcmChannel(const std::vector<std::uint8_t>& pcm, int channel);
std::vector<std::int16_t> pcmSamples(const std::vector<std::uint8_t>& pcm);

// Stretches of a signal: first and one past the last sample louder than the threshold, or an empty
// range at the end.
struct Range {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};
Range loudRange(const std::vector<float>& signal, float threshold, std::size_t from = 0);
// The stretches where the signal is loud, split wherever it stays below the threshold for at least
// `quietGap` samples.
std::vector<Range> loudStretches(const std::vector<float>& signal, float threshold, std::size_t quietGap);
// Frequency from upward zero crossings inside the range, for a signal sampled at sampleRate.
double toneFrequency(const std::vector<float>& signal, Range range, int sampleRate);
float peak(const std::vector<float>& signal, Range range);
// The amplitude of the signal's component at `hz` inside the range (a single-bin Fourier
// transform), so that two tones played at once are measured apart.
double toneAmplitude(const std::vector<float>& signal, Range range, double hz, int sampleRate);

// Everything written to standard error (by any thread) while it lives.
class CapturedStderr {
public:
    CapturedStderr();
    ~CapturedStderr();
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    // Stops capturing on the first call and returns what was written.
    std::string text();

private:
    int savedFd = -1;
    std::string path;
    std::string captured;
};

// How often `needle` occurs in `text`.
int countOf(const std::string& text, const std::string& needle);
