/*
 * Builds audio inputs of known pitch and loudness and turns decoded or recorded sound back into
 * numbers a test can compare. A tone goes from encodeToneMp3 through writeFile into one temporary
 * folder, which also holds the OpenAL output and the captured error text. On the way back,
 * readWave or pcmSamples yields interleaved samples, Wave::channel or pcmChannel picks one
 * channel, and loudRange or loudStretches finds the part that toneFrequency, peak and
 * toneAmplitude then measure. Two things change for the whole process: the environment variable
 * naming OpenAL's configuration, and file descriptor 2, which CapturedStderr later puts back.
 */
#include "audio_fixtures.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Length in bytes of the MPEG audio Layer III frame whose header starts at p, or 0 if none does.
std::size_t layer3FrameLength(const std::uint8_t* p, std::size_t available)
{
    // The size test comes first so that no header byte is read past the end; a header opens with
    // eleven set bits.
    if (available < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    const int version = (p[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 1: Layer III
    if (layer != 1 || version == 1) return 0;
    // The zeros at both ends stand for the free-format and forbidden bitrate indexes, and the last
    // rate for the reserved one; each makes the function return 0 before the division.
    static const int mpeg1Kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int mpeg2Kbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int mpeg1Rates[] = {44100, 48000, 32000, 0};
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? mpeg1Kbps : mpeg2Kbps)[p[2] >> 4];
    int rate = mpeg1Rates[(p[2] >> 2) & 3];
    // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: 44100 becomes 22050 or 11025.
    if (!mpeg1) rate /= version == 2 ? 2 : 4;
    if (kbps == 0 || rate == 0) return 0;
    const int padding = (p[2] >> 1) & 1;
    // The division must round down before the padding byte is added: 128 kbit/s at 44100 Hz gives
    // 144 * 128000 / 44100 = 417 bytes, or 418 padded.
    return static_cast<std::size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/corvantis-audio-test-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempFolder()
    {
        // The overload taking an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

std::vector<std::uint8_t> encodeToneMp3(const ToneMp3& tone)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, tone.sampleRate);
    lame_set_out_samplerate(lame, tone.sampleRate);
    lame_set_num_channels(lame, tone.channels);
    lame_set_mode(lame, tone.channels == 1 ? MONO : STEREO);
    lame_set_brate(lame, tone.sampleRate >= 32000 ? 128 : 64);
    // LAME's tag would be an extra frame ahead of the tone, and the cut below would count it as
    // one of the wanted frames.
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_disable_reservoir(lame, 1);
    lame_set_quality(lame, 5);
    EXPECT_GE(lame_init_params(lame), 0);

    const int samplesPerFrame = tone.sampleRate >= 32000 ? 1152 : 576;
    // A few frames more than needed: the encoder's delay pushes the tone into later frames.
    const int samples = (tone.frames + 4) * samplesPerFrame;
    std::vector<float> left(samples), right(samples);
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / tone.sampleRate;
        left[i] = static_cast<float>(tone.amplitude * std::sin(2.0 * M_PI * tone.leftHz * t));
        right[i] = static_cast<float>(tone.amplitude * std::sin(2.0 * M_PI * tone.rightHz * t));
    }
    // Larger than the 1.25 * samples + 7200 bytes LAME names as its worst case, which leaves room
    // for the flush as well.
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(samples) * 2 + 16384);
    int size = lame_encode_buffer_ieee_float(lame, left.data(), right.data(), samples, encoded.data(),
                                             static_cast<int>(encoded.size()));
    EXPECT_GE(size, 0);
    size += lame_encode_flush(lame, encoded.data() + size, static_cast<int>(encoded.size()) - size);
    lame_close(lame);
    encoded.resize(static_cast<std::size_t>(size));

    // Walks from header to header to find where the wanted frames end; whatever the encoder
    // produced after them is dropped.
    std::size_t offset = 0;
    for (int frame = 0; frame < tone.frames; ++frame) {
        const std::size_t length = layer3FrameLength(encoded.data() + offset, encoded.size() - offset);
        EXPECT_GT(length, 0u) << "frame " << frame << " of the encoded tone";
        if (length == 0) break;
        offset += length;
    }
    // Without the minimum, a last frame announcing more bytes than are present would make resize
    // append zeros.
    encoded.resize(std::min(offset, encoded.size()));
    return encoded;
}

std::string tempPath(const std::string& name)
{
    // Created on the first call and destroyed at normal process exit, so paths handed out stay
    // usable throughout the tests.
    static TempFolder folder;
    return (folder.path / name).string();
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string writeToneMp3(const std::string& name, const ToneMp3& tone)
{
    const std::string path = tempPath(name);
    writeFile(path, encodeToneMp3(tone));
    return path;
}

const std::string& captureOpenAlOutput()
{
    static const std::string wavePath = [] {
        const std::string wave = tempPath("openal-output.wav");
        const std::string conf = tempPath("openal.conf");
        std::ofstream out(conf);
        out << "[general]\nchannels = stereo\nfrequency = 44100\nsample-type = float32\nhrtf = false\n"
               "drivers = wave\n\n[wave]\nfile = "
            << wave << "\n";
        // The text must have left the stream's buffer before OpenAL can be pointed at the file.
        out.close();
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        return wave;
    }();
    return wavePath;
}

std::vector<float> Wave::channel(int index) const
{
    std::vector<float> out;
    out.reserve(frames());
    for (std::size_t i = static_cast<std::size_t>(index); i < samples.size(); i += channels) out.push_back(samples[i]);
    return out;
}

Wave readWave(const std::string& path)
{
    Wave wave;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Assembles little-endian values byte by byte, whatever the host's byte order or the offset's
    // alignment. Neither helper checks bounds; the callers do so first.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << path << " is not a wave file (" << bytes.size() << " bytes)";
        return wave;
    }
    // These stay 0 until a format chunk is read, so sample data ahead of it is reported as an
    // unexpected format.
    unsigned format = 0, bitsPerSample = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        // A chunk may claim more than the file holds; only the bytes present are used.
        const std::size_t length = std::min(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && length >= 16) {
            format = u16(body);
            wave.channels = static_cast<int>(u16(body + 2));
            wave.sampleRate = static_cast<int>(u32(body + 4));
            bitsPerSample = u16(body + 14);
            if (format == 0xFFFE && length >= 26) format = u16(body + 24);  // the sub-format's tag
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (format == 3 && bitsPerSample == 32) {
                wave.samples.resize(length / 4);
                std::memcpy(wave.samples.data(), bytes.data() + body, wave.samples.size() * 4);
            } else if (format == 1 && bitsPerSample == 16) {
                for (std::size_t i = 0; i + 1 < length; i += 2)
                    wave.samples.push_back(static_cast<std::int16_t>(u16(body + i)) / 32768.0f);
            } else {
                ADD_FAILURE() << path << ": unexpected sample format " << format << "/" << bitsPerSample;
            }
        }
        // Steps by the claimed size, plus the pad byte that follows an odd chunk: size 5 advances
        // 6 bytes past the body.
        at = body + size + (size & 1);
    }
    return wave;
}

std::vector<std::int16_t> pcmSamples(const std::vector<std::uint8_t>& pcm)
{
    // An odd last byte is dropped. The low byte comes first, so FF 7F gives 32767 and 00 80 gives
    // -32768.
    std::vector<std::int16_t> samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
    return samples;
}

std::vector<float> pcmChannel(const std::vector<std::uint8_t>& pcm, int channel)
{
    const std::vector<std::int16_t> samples = pcmSamples(pcm);
    std::vector<float> out;
    // Steps by two because the input is taken as stereo; dividing by 32768 turns 16384 into 0.5.
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2) out.push_back(samples[i] / 32768.0f);
    return out;
}

Range loudRange(const std::vector<float>& signal, float threshold, std::size_t from)
{
    // A begin equal to the signal's size means nothing loud was found yet. Quiet dips between loud
    // samples stay inside: with threshold 0.5, the samples 0, 0.6, 0.1, 0.7, 0 give begin 1 and
    // end 4.
    Range range{signal.size(), signal.size()};
    for (std::size_t i = from; i < signal.size(); ++i) {
        if (std::fabs(signal[i]) <= threshold) continue;
        if (range.begin == signal.size()) range.begin = i;
        range.end = i + 1;
    }
    return range;
}

std::vector<Range> loudStretches(const std::vector<float>& signal, float threshold, std::size_t quietGap)
{
    std::vector<Range> stretches;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (std::fabs(signal[i]) <= threshold) continue;
        // The end is one past the last loud sample, so the difference counts the quiet ones
        // between. Loud samples at 10 and 14 have three between them: a quietGap of 3 splits them,
        // 4 joins them.
        if (stretches.empty() || i - stretches.back().end >= quietGap)
            stretches.push_back({i, i + 1});
        else
            stretches.back().end = i + 1;
    }
    return stretches;
}

double toneFrequency(const std::vector<float>& signal, Range range, int sampleRate)
{
    std::size_t first = 0, last = 0;
    int crossings = 0;
    for (std::size_t i = range.begin + 1; i < range.end && i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    // The crossings enclose one period fewer than their number: 11 of them spanning 1000 samples
    // at 44100 Hz give 10 * 44100 / 1000 = 441 Hz. Fewer than two enclose none, hence the 0 above.
    return (crossings - 1) * static_cast<double>(sampleRate) / static_cast<double>(last - first);
}

float peak(const std::vector<float>& signal, Range range)
{
    float highest = 0.0f;
    for (std::size_t i = range.begin; i < range.end && i < signal.size(); ++i) highest = std::max(highest, std::fabs(signal[i]));
    return highest;
}

double toneAmplitude(const std::vector<float>& signal, Range range, double hz, int sampleRate)
{
    const std::size_t end = std::min(range.end, signal.size());
    if (end <= range.begin) return 0.0;
    double re = 0.0, im = 0.0;
    const double step = 2.0 * M_PI * hz / sampleRate;
    for (std::size_t i = range.begin; i < end; ++i) {
        re += signal[i] * std::cos(step * static_cast<double>(i));
        im += signal[i] * std::sin(step * static_cast<double>(i));
    }
    // Combining the cosine and sine sums makes the result independent of the tone's phase. Over
    // many periods a tone of amplitude A sums to about A / 2 per sample, which the factor 2
    // undoes.
    return 2.0 * std::hypot(re, im) / static_cast<double>(end - range.begin);
}

CapturedStderr::CapturedStderr()
{
    static int counter = 0;
    path = tempPath("stderr-" + std::to_string(counter++) + ".txt");
    // Text buffered earlier must still reach the old destination, so it is flushed before the
    // descriptor is switched.
    std::fflush(stderr);
    savedFd = dup(2);
    FILE* target = std::fopen(path.c_str(), "w");
    dup2(fileno(target), 2);
    // Descriptor 2 is now a duplicate of its own, so closing the stream does not end the capture.
    std::fclose(target);
}

CapturedStderr::~CapturedStderr() { text(); }

std::string CapturedStderr::text()
{
    // A savedFd of -1 marks the capture as finished, so later calls, the destructor's included,
    // just use the stored text.
    if (savedFd >= 0) {
        // Flushed while descriptor 2 still leads to the file, or the tail of the output would go
        // to the real standard error.
        std::fflush(stderr);
        dup2(savedFd, 2);
        close(savedFd);
        savedFd = -1;
        std::ifstream in(path);
        captured.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
    }
    return captured;
}

int countOf(const std::string& text, const std::string& needle)
{
    int count = 0;
    // Resumes after each match, so overlapping ones are not counted: "aa" occurs twice in "aaaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}
