/*
 * Holds the stereo buffer operations, the filter coefficients and the effects that finish a mix.
 * Buffers grow on demand and keep both channels equally long, which the loops over frames rely on.
 * Reverb and echo read a send buffer and add only their wet sound to the mix, extending it for
 * their tails; fadeEdges shapes the ends in place and so belongs after them.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

// Only grows, filling with silence; a smaller request leaves the audio as it is.
void Stereo::reserveFrames(size_t frames)
{
    if (frames > left.size()) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
}

// Adds to what is there rather than replacing it, and lengthens this buffer when the other one
// reaches past its end.
void Stereo::mix(const Stereo& other, size_t at, float gainLeft, float gainRight)
{
    reserveFrames(at + other.frames());
    for (size_t i = 0; i < other.frames(); ++i) {
        left[at + i] += other.left[i] * gainLeft;
        right[at + i] += other.right[i] * gainRight;
    }
}

float Stereo::peak() const
{
    float p = 0;
    for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
    return p;
}

float Stereo::rms() const
{
    if (frames() == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < frames(); ++i) sum += double(left[i]) * left[i] + double(right[i]) * right[i];
    return static_cast<float>(std::sqrt(sum / (2.0 * frames())));
}

void Stereo::scale(float gain)
{
    for (float& s : left) s *= gain;
    for (float& s : right) s *= gain;
}

// The extra entry at the end closes the cycle, so the table runs from one zero crossing to the
// same point a period later.
SineTable::SineTable()
{
    for (int i = 0; i <= size; ++i) values[i] = static_cast<float>(std::sin(2.0 * M_PI * i / size));
}
const SineTable sineTable;

void Filter::setCutoff(float hertz, float resonance)
{
    // The tangent goes to infinity at half the sample rate; stopping at 0.45 of the rate keeps the
    // coefficient finite.
    hertz = std::clamp(hertz, 10.0f, sampleRate * 0.45f);
    float g = std::tan(pi * hertz / sampleRate);
    // Damping falls from 2 without resonance to 0.04 at the limit of 0.98, and so stays above
    // zero.
    k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

namespace {

class Comb {
public:
    explicit Comb(size_t length) : buffer(length, 0.0f) {}
    float process(float in, float feedback, float damping)
    {
        float out = buffer[index];
        // A one-pole low-pass inside the loop: each round loses more treble than bass, as echoes
        // in a room do.
        store = out * (1.0f - damping) + store * damping;
        buffer[index] = in + store * feedback;
        if (++index == buffer.size()) index = 0;
        return out;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
    float store = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : buffer(length, 0.0f) {}
    float process(float in)
    {
        float delayed = buffer[index];
        buffer[index] = in + delayed * 0.5f;
        if (++index == buffer.size()) index = 0;
        return delayed - in;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
};

// One channel of the room; the right channel uses slightly longer lines so the two decorrelate.
class Room {
public:
    explicit Room(size_t spread)
    {
        for (size_t length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs.emplace_back(length + spread);
        for (size_t length : {556, 441, 341, 225}) allPasses.emplace_back(length + spread);
    }
    // The combs run side by side and build the decay; the all-passes follow in series and thicken
    // it.
    float process(float in, float feedback, float damping)
    {
        float out = 0;
        for (Comb& c : combs) out += c.process(in, feedback, damping);
        for (AllPass& a : allPasses) out = a.process(out);
        return out;
    }

private:
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
};

}  // namespace

void addReverb(const Stereo& send, Stereo& mix, float roomSize, float damping, float wet)
{
    // The tail outlasts the send: give it room to die away.
    size_t tail = secondsToFrames(1.0 + 4.0 * roomSize);
    mix.reserveFrames(send.frames() + tail);
    Room left(0), right(23);
    // A room size of 0.5 gives a feedback of 0.84 and a tail of 3 s. Feedback must stay below 1
    // for the sound to die away, which holds for sizes from 0 to 1.
    float feedback = 0.7f + 0.28f * roomSize;
    const float inputGain = 0.015f;  // eight combs in parallel add up
    for (size_t i = 0; i < send.frames() + tail; ++i) {
        float in = i < send.frames() ? (send.left[i] + send.right[i]) * inputGain : 0.0f;
        mix.left[i] += left.process(in, feedback, damping) * wet;
        mix.right[i] += right.process(in, feedback, damping) * wet;
    }
}

void addEcho(const Stereo& send, Stereo& mix, float delaySeconds, float feedback, float wet)
{
    size_t delay = secondsToFrames(delaySeconds);
    if (delay == 0) return;
    // Repeats until they have fallen below -60 dB.
    int repeats = static_cast<int>(std::ceil(std::log(0.001f) / std::log(std::max(feedback, 0.01f))));
    size_t length = send.frames() + delay * (repeats + 1);
    mix.reserveFrames(length);
    // Two delay lines of one delay each; the left one feeds the right one and back, so the
    // repeats bounce between the speakers.
    std::vector<float> lineLeft(delay, 0.0f), lineRight(delay, 0.0f);
    for (size_t i = 0, at = 0; i < length; ++i) {
        float in = i < send.frames() ? (send.left[i] + send.right[i]) * 0.5f : 0.0f;
        float fromLeft = lineLeft[at], fromRight = lineRight[at];
        // Input enters the left line alone. The outputs are crossed below, so the first repeat
        // comes from the right at full strength, the second from the left at 0.35 and the third
        // from the right at 0.12, for a feedback of 0.35.
        lineLeft[at] = in + fromRight * feedback;
        lineRight[at] = fromLeft * feedback;
        if (++at == delay) at = 0;
        mix.left[i] += fromRight * wet;
        mix.right[i] += fromLeft * wet;
    }
}

void fadeEdges(Stereo& audio, float fadeInSeconds, float fadeOutSeconds)
{
    size_t n = audio.frames();
    size_t in = std::min(n, secondsToFrames(fadeInSeconds));
    for (size_t i = 0; i < in; ++i) {
        float g = static_cast<float>(i) / in;
        audio.left[i] *= g;
        audio.right[i] *= g;
    }
    // Counted back from the end, so the last frame is exactly zero. Limiting the fade to the
    // length of the audio keeps the index in range for short sounds.
    size_t out = std::min(n, secondsToFrames(fadeOutSeconds));
    for (size_t i = 0; i < out; ++i) {
        float g = static_cast<float>(i) / out;
        audio.left[n - 1 - i] *= g;
        audio.right[n - 1 - i] *= g;
    }
}

}  // namespace sound
