#pragma once

// The building blocks of our music and effects synthesiser. Everything is rendered into float
// stereo at the one rate the game plays (44100 Hz), from deterministic sources only, so that the
// generator writes the same bytes on every run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

constexpr int sampleRate = 44100;
constexpr float pi = 3.14159265358979f;

// Stereo float audio; both channels always have the same length.
struct Stereo {
    std::vector<float> left, right;

    explicit Stereo(size_t frames = 0) : left(frames), right(frames) {}
    size_t frames() const { return left.size(); }
    // Grows (never shrinks) so that `frames` fit; new frames are silent.
    void reserveFrames(size_t frames);
    // Adds `other` × gain starting at frame `at`, growing as needed.
    void mix(const Stereo& other, size_t at, float gainLeft, float gainRight);
    float peak() const;
    float rms() const;
    void scale(float gain);
};

inline size_t secondsToFrames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * sampleRate + 0.5); }

// xorshift32: cheap, and the same numbers on every machine (unlike rand()).
class Random {
public:
    explicit Random(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }            // [0, 1)

private:
    uint32_t state;
};

// Sine from a table: std::sin per sample would cost more than the rest of a voice.
struct SineTable {
    static constexpr int size = 4096;
    float values[size + 1];
    SineTable();
};
extern const SineTable sineTable;
inline float fastSin(float phase)  // phase in cycles, any value
{
    float position = (phase - std::floor(phase)) * SineTable::size;
    int index = static_cast<int>(position);
    float fraction = position - index;
    // A phase just below a whole cycle rounds up to exactly 1: that is the start of the next cycle.
    if (index >= SineTable::size) index = 0, fraction = 0.0f;
    const float* t = sineTable.values;
    return t[index] + (t[index + 1] - t[index]) * fraction;
}

// Band-limited oscillators (polyBLEP) over a phase in cycles [0, 1); `step` is the phase advance
// per sample.
inline float polyBlep(float t, float step)  // takes the jump out of a discontinuity
{
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - step) {
        t = (t - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
inline float sawWave(float phase, float step) { return 2.0f * phase - 1.0f - polyBlep(phase, step); }
inline float squareWave(float phase, float step)
{
    float shifted = phase + 0.5f;
    if (shifted >= 1.0f) shifted -= 1.0f;
    return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, step) - polyBlep(shifted, step);
}
inline float triangleWave(float phase) { return 4.0f * std::fabs(phase - 0.5f) - 1.0f; }

// Zavalishin's state-variable filter; cutoff changes are cheap enough to follow an envelope.
class Filter {
public:
    void setCutoff(float hertz, float resonance);  // resonance 0 (none) to just below 1
    struct Outputs { float low, band, high; };
    Outputs process(float in)
    {
        float v3 = in - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, in - k * v1 - v2};
    }
    float lowPass(float in) { return process(in).low; }
    float highPass(float in) { return process(in).high; }
    float bandPass(float in) { return process(in).band; }

private:
    float a1 = 0, a2 = 0, a3 = 0, k = 2;
    float ic1 = 0, ic2 = 0;
};

// A stereo room: Schroeder-Moorer combs and all-passes with a spread between the channels.
// Adds the reverberated `send` to `mix`.
void addReverb(const Stereo& send, Stereo& mix, float roomSize, float damping, float wet);

// A ping-pong echo of `send` into `mix`.
void addEcho(const Stereo& send, Stereo& mix, float delaySeconds, float feedback, float wet);

// Fades the first and last frames so the file starts and ends without a click.
void fadeEdges(Stereo& audio, float fadeInSeconds, float fadeOutSeconds);

}  // namespace sound
