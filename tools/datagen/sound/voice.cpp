/*
 * Renders single notes by mixing basic waveforms, noise and an FM sine, as weighted by a table
 * row. Up to eight detuned copies are summed into left and right; each channel then passes through
 * its own low-pass filter and the shared amplitude envelope. A caller looks the row up by name and
 * hands it to renderNote, which adds the result to two buffers, divided by the row's send share.
 * Phases, filters, envelopes and the random generator live only for one call, so equal arguments
 * add equal samples.
 */
#include "sound/voice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sound {

namespace {

// clang-format off
const Instrument instruments[] = {
    // name             saw   sq    tri   sin   noise fmR  fmI  fmD  uni det  cut   envCut fDec res   att    dec  sus   rel   vib   gain  send
    {"warm pad",        1.0f, 0,    0,    0,    0,    0,   0,   0,   3,  14,  700,  500,   1.5f,0.1f, 0.6f,  1.5f,0.8f, 1.6f, 0,    0.10f,0.5f},
    {"dark pad",        0.7f, 0.3f, 0,    0,    0,    0,   0,   0,   3,  10,  350,  250,   3,   0.15f,1.5f,  2,   0.9f, 2.5f, 0,    0.12f,0.6f},
    {"string cluster",  1.0f, 0,    0,    0,    0,    0,   0,   0,   4,  22,  1400, 800,   2.5f,0.05f,2.0f,  1,   1.0f, 2.0f, 0,    0.07f,0.6f},
    {"glass pad",       0,    0,    0.6f, 0.4f, 0,    2,   0.5f,3,   2,  8,   3000, 0,     1,   0,    1.2f,  2,   0.8f, 2.5f, 0,    0.12f,0.7f},
    {"sub bass",        0.35f,0,    0,    1.0f, 0,    0,   0,   0,   1,  0,   400,  300,   0.2f,0.1f, 0.005f,0.4f,0.75f,0.08f,0,    0.35f,0.05f},
    {"pluck bass",      1.0f, 0.3f, 0,    0.5f, 0,    0,   0,   0,   1,  0,   180,  1200,  0.12f,0.35f,0.003f,0.3f,0.5f, 0.08f,0,    0.28f,0.05f},
    {"pluck",           0.6f, 0.4f, 0,    0,    0,    0,   0,   0,   2,  8,   700,  3500,  0.1f,0.2f, 0.002f,0.35f,0,   0.25f,0,    0.10f,0.45f},
    {"e-piano",         0,    0,    0,    1.0f, 0,    1,   2.2f,0.6f,1,  0,   8000, 0,     1,   0,    0.003f,2.0f,0,    0.5f, 0,    0.16f,0.4f},
    {"bell",            0,    0,    0,    1.0f, 0,    3.5f,3,   1.0f,1,  0,   9000, 0,     1,   0,    0.002f,2.5f,0,    1.0f, 0,    0.10f,0.6f},
    {"flute",           0,    0,    0.5f, 0.6f, 0.04f,0,   0,   0,   1,  0,   3500, 0,     1,   0,    0.06f, 0.3f,0.85f,0.25f,0.18f,0.22f,0.45f},
    {"square lead",     0.3f, 0.7f, 0,    0,    0,    0,   0,   0,   2,  6,   1800, 1800,  0.3f,0.15f,0.01f, 0.4f,0.7f, 0.2f, 0.2f, 0.14f,0.35f},
    {"saw lead",        1.0f, 0,    0,    0,    0,    0,   0,   0,   3,  12,  2200, 2500,  0.4f,0.2f, 0.02f, 0.5f,0.75f,0.3f, 0.22f,0.11f,0.4f},
    {"brass",           1.0f, 0,    0,    0,    0,    0,   0,   0,   3,  8,   600,  1800,  0.35f,0.1f,0.06f, 0.5f,0.8f, 0.3f, 0.12f,0.11f,0.4f},
};
// clang-format on

}  // namespace

// The match is exact, case included. The reference points into the static table, so it stays valid
// for the whole run.
const Instrument& instrument(const char* name)
{
    for (const Instrument& i : instruments) {
        if (std::strcmp(i.name, name) == 0) return i;
    }
    // The scores are ours: a misspelt name is a bug in the generator, not a data error.
    std::fprintf(stderr, "[sound] no instrument named %s\n", name);
    std::abort();
}

void renderNote(const Instrument& in, const Note& note, size_t at, Stereo& dry, Stereo& send, uint32_t seed)
{
    const float dt = 1.0f / sampleRate;
    // A zero or negative length gives held = 0: the loop then starts in the release with envelope
    // 0, and the note is silent.
    const size_t held = secondsToFrames(note.seconds);
    const size_t total = held + secondsToFrames(in.release);
    // Both buffers must grow first, because the loop below writes to them by index without
    // checking.
    dry.reserveFrames(at + total);
    send.reserveFrames(at + total);

    Random random(seed);
    const int voices = std::max(in.unison, 1);
    float phases[8], modPhases[8], ratios[8], pansLeft[8], pansRight[8];
    for (int v = 0; v < voices && v < 8; ++v) {
        // Runs from -0.5 to 0.5 across the copies: three get -0.5, 0 and 0.5. A lone copy stays at
        // 0, which also avoids dividing by zero.
        float spread = voices > 1 ? static_cast<float>(v) / (voices - 1) - 0.5f : 0.0f;
        // There are 1200 cents in an octave, so 14 cents over three copies gives -7, 0 and +7, the
        // last a ratio of about 1.004.
        ratios[v] = std::exp2(spread * in.detuneCents / 1200.0f);
        // Random start phases keep the copies from beginning in step and adding up to one sharp
        // peak.
        phases[v] = random.unit();
        modPhases[v] = 0;
        // The outermost copies sit 0.6 either side of the note's pan. The cosine and sine keep the
        // power constant: a centred copy gets about 0.707 in both channels.
        float pan = std::clamp(note.pan + spread * 1.2f, -1.0f, 1.0f);
        pansLeft[v] = std::cos((pan + 1.0f) * pi / 4.0f);
        pansRight[v] = std::sin((pan + 1.0f) * pi / 4.0f);
    }
    const int usedVoices = std::min(voices, 8);
    // Copies out of step add in power rather than amplitude, so the square root keeps loudness
    // roughly equal whatever their number.
    const float level = in.gain * note.velocity / std::sqrt(static_cast<float>(usedVoices));

    Filter filterLeft, filterRight;
    // Envelopes advance by a factor per sample: an exp() per sample would cost more than the oscillators.
    const float decayFactor = std::exp(-4.6f / (std::max(in.decay, 0.001f) * sampleRate));
    // exp(-6.9) is about 0.001, so the envelope is 60 dB down just as the loop ends. The decay's
    // 4.6 leaves about 1% of its drop. The 0.001 floors prevent division by zero.
    const float releaseFactor = std::exp(-6.9f / (std::max(in.release, 0.001f) * sampleRate));
    const float fmFactor = std::exp(-1.0f / (std::max(in.fmDecay, 0.001f) * sampleRate));
    const size_t attackFrames = secondsToFrames(in.attack);
    // `decaying` is the part of the envelope above the sustain level; it starts so that the two
    // sum to 1, where the attack ramp ends.
    float envelope = 0, decaying = 1.0f - in.sustain, modIndex = in.fmIndex, vibratoPhase = 0;
    for (size_t i = 0; i < total; ++i) {
        float t = i * dt;
        // The cutoff moves in steps of 32 samples, about 0.7 ms. Sample 0 is included, so the
        // filters have coefficients before their first input.
        if ((i & 31) == 0) {
            float sweep = in.envCutoff * note.velocity * std::exp(-t / std::max(in.filterDecay, 0.001f));
            filterLeft.setCutoff(in.cutoff + sweep, in.resonance);
            filterRight.setCutoff(in.cutoff + sweep, in.resonance);
        }
        // Tested before the attack, so a short note releases from the level it reached: 0.3 s held
        // with a 0.6 s attack falls from about 0.5, without a jump.
        if (i >= held) {
            envelope *= releaseFactor;
        } else if (i < attackFrames) {
            envelope = static_cast<float>(i) / attackFrames;
        } else {
            envelope = in.sustain + decaying;
            decaying *= decayFactor;
        }

        float pitch = note.frequency;
        if (in.vibratoSemitones > 0) {
            vibratoPhase += 5.5f * dt;
            // 0.0578 is ln 2 / 12, the relative pitch change of one semitone for small depths.
            pitch *= 1.0f + in.vibratoSemitones * 0.0578f * std::min(t * 2.0f, 1.0f) * fastSin(vibratoPhase);
        }
        modIndex *= fmFactor;

        float left = 0, right = 0;
        for (int v = 0; v < usedVoices; ++v) {
            float step = pitch * ratios[v] * dt;
            float s = 0;
            if (in.saw > 0) s += in.saw * sawWave(phases[v], step);
            if (in.square > 0) s += in.square * squareWave(phases[v], step);
            if (in.triangle > 0) s += in.triangle * triangleWave(phases[v]);
            if (in.sine > 0) {
                float modulation = 0;
                if (in.fmIndex > 0) {
                    // The index is in radians and fastSin takes cycles, hence the division by 2
                    // pi.
                    modulation = modIndex * fastSin(modPhases[v]) / (2.0f * pi);
                    modPhases[v] += step * in.fmRatio;
                    modPhases[v] -= std::floor(modPhases[v]);
                }
                s += in.sine * fastSin(phases[v] + modulation);
            }
            if (in.noise > 0) s += in.noise * random.bipolar();
            left += s * pansLeft[v];
            right += s * pansRight[v];
            // One subtraction is enough to wrap while the step is below a whole cycle; the
            // oscillators need a phase in [0, 1).
            phases[v] += step;
            if (phases[v] >= 1.0f) phases[v] -= 1.0f;
        }
        float gain = envelope * level;
        left = filterLeft.lowPass(left) * gain;
        right = filterRight.lowPass(right) * gain;
        dry.left[at + i] += left * (1.0f - in.send);
        dry.right[at + i] += right * (1.0f - in.send);
        send.left[at + i] += left * in.send;
        send.right[at + i] += right * in.send;
    }
}

}  // namespace sound
