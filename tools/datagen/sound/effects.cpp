/*
 * Synthesises three effects frame by frame from seeded noise, sines and decaying envelopes. Each
 * maker allocates its full length, sums its layers, then sets the peak with normalise and last
 * tapers the ends with fadeEdges. Explosion and thunder give left and right their own noise and
 * filters, which makes them wide, and bend the sum through tanh; the beep is the same on both
 * sides.
 */
#include "sound/effects.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// Brown-ish noise: white noise through a leaky integrator, for rumbles.
class Rumble {
public:
    explicit Rumble(uint32_t seed) : random(seed) {}
    float next()
    {
        // The leak of 0.5% a sample keeps the sum from drifting away: with input within ±1 it
        // can't pass 0.1 / 0.005 = 20.
        value = value * 0.995f + random.bipolar() * 0.1f;
        return value;
    }

private:
    Random random;
    float value = 0;
};

void normalise(Stereo& audio, float peak)
{
    float p = audio.peak();
    // A silent buffer has peak 0 and is left alone, which avoids the division by zero.
    if (p > 0) audio.scale(peak / p);
}

}  // namespace

Stereo makeExplosion()
{
    const float seconds = 2.6f;
    Stereo out(secondsToFrames(seconds));
    Random crackle(21);
    Rumble rumbleLeft(22), rumbleRight(23);
    Random noiseLeft(24), noiseRight(25);
    Filter blastLeft, blastRight, lowLeft, lowRight;
    float phase = 0, crackleLevel = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        // Cutoffs are renewed every 32 frames, about 0.7 ms, rather than at each one. Frame 0
        // passes the test, so the filters are set before their first sample. The cutoff starts at
        // 3650 Hz and is near 1440 Hz after 0.12 s.
        if ((i & 31) == 0) {
            // The blast's brightness closes quickly: what is left is the low rumble.
            float cutoff = 150.0f + 3500.0f * std::exp(-t / 0.12f);
            blastLeft.setCutoff(cutoff, 0.2f);
            blastRight.setCutoff(cutoff, 0.2f);
            lowLeft.setCutoff(140.0f, 0.3f);
            lowRight.setCutoff(140.0f, 0.3f);
        }
        float attack = std::min(1.0f, t * 400.0f);
        // The thump: a sine falling from 95 Hz to 38 Hz.
        phase += (38.0f + 57.0f * std::exp(-t / 0.15f)) / sampleRate;
        float thump = fastSin(phase) * std::exp(-t / 0.35f) * attack;
        float blastEnvelope = std::exp(-t / 0.4f) * attack;
        float rumbleEnvelope = std::exp(-t / 0.9f) * std::min(1.0f, t * 20.0f);
        // Debris: sparse clicks that thin out.
        if (crackle.unit() < 0.004f * std::exp(-t / 0.5f)) crackleLevel = crackle.unit() * 0.5f;
        // A click loses 3% a frame and so halves in about 23 frames; a new one replaces the old
        // level instead of adding to it.
        crackleLevel *= 0.97f;
        float debris = crackleLevel * crackle.bipolar();
        float left = thump * 0.9f + blastLeft.lowPass(noiseLeft.bipolar()) * blastEnvelope * 0.8f +
                     lowLeft.lowPass(rumbleLeft.next()) * rumbleEnvelope * 1.2f + debris;
        float right = thump * 0.9f + blastRight.lowPass(noiseRight.bipolar()) * blastEnvelope * 0.8f +
                      lowRight.lowPass(rumbleRight.next()) * rumbleEnvelope * 1.2f + debris * 0.7f;
        out.left[i] = std::tanh(left * 1.3f);
        out.right[i] = std::tanh(right * 1.3f);
    }
    normalise(out, 0.8f);
    fadeEdges(out, 0.001f, 0.3f);
    return out;
}

Stereo makeThunder()
{
    const float seconds = 6.0f;
    Stereo out(secondsToFrames(seconds));
    Random noiseLeft(31), noiseRight(32), rolls(33);
    Rumble rumbleLeft(34), rumbleRight(35);
    Filter crackLeft, crackRight, lowLeft, lowRight;
    crackLeft.setCutoff(6000, 0.1f);
    crackRight.setCutoff(6000, 0.1f);
    lowLeft.setCutoff(220, 0.2f);
    lowRight.setCutoff(220, 0.2f);
    // The rolls: bumps of rumble at irregular times, each quieter than the last.
    float rollTimes[6], rollLevels[6];
    // Gaps run from 0.35 to 1.05 s for unit() between 0 and 1, so the sixth roll starts by 5.4 s
    // at the latest, inside the 6 s buffer.
    float when = 0.15f, level = 1.0f;
    for (int r = 0; r < 6; ++r) {
        rollTimes[r] = when;
        rollLevels[r] = level;
        when += 0.35f + rolls.unit() * 0.7f;
        level *= 0.55f + rolls.unit() * 0.2f;
    }
    for (size_t i = 0; i < out.frames(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        // The strike: a bright crack with a second, smaller one just after it.
        float crack = std::exp(-t / 0.06f) + 0.5f * (t > 0.09f ? std::exp(-(t - 0.09f) / 0.05f) : 0.0f);
        crack *= std::min(1.0f, t * 3000.0f);
        float roll = 0;
        for (int r = 0; r < 6; ++r) {
            float since = t - rollTimes[r];
            // A roll that hasn't begun must be skipped: a negative time would make its exponential
            // grow above 1. Rolls overlap and add up.
            if (since > 0) roll += rollLevels[r] * std::min(1.0f, since * 8.0f) * std::exp(-since / 0.9f);
        }
        // Falls in a straight line to zero at the buffer's end, since late rolls would still be
        // sounding there.
        float tail = std::max(0.0f, 1.0f - t / seconds);
        float left = crackLeft.lowPass(noiseLeft.bipolar()) * crack + lowLeft.lowPass(rumbleLeft.next()) * roll * 2.5f * tail;
        float right = crackRight.lowPass(noiseRight.bipolar()) * crack + lowRight.lowPass(rumbleRight.next()) * roll * 2.5f * tail;
        out.left[i] = std::tanh(left);
        out.right[i] = std::tanh(right);
    }
    normalise(out, 0.8f);
    fadeEdges(out, 0.001f, 0.5f);
    return out;
}

Stereo makeBeep()
{
    Stereo out(secondsToFrames(0.032f));
    for (size_t i = 0; i < out.frames(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.012f);
        // A little of the third harmonic makes it a blip rather than a pure whistle.
        float s = (fastSin(1650.0f * t) + 0.25f * fastSin(3 * 1650.0f * t)) * envelope;
        out.left[i] = s;
        out.right[i] = s;
    }
    normalise(out, 0.6f);
    // No fade-in is asked for, as the envelope already rises from zero over 2 ms.
    fadeEdges(out, 0.0f, 0.004f);
    return out;
}

}  // namespace sound
