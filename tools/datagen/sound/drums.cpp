/*
 * Builds the five drum sounds from two recipes: a falling sine with a noise click, and band-passed
 * noise. makeDrumKit calls them with fixed noise seeds, so a hit sounds the same in each build.
 * The snare alone joins both, its tonal body mixed into finished noise.
 */
#include "sound/drums.h"

#include <cmath>

namespace sound {

namespace {

// A sine that falls from `startHertz` to `endHertz` while its level decays: kicks and toms.
Stereo pitchedThump(float startHertz, float endHertz, float sweepSeconds, float decaySeconds, float click, uint32_t seed)
{
    // The level is down to 1% (e^-4.6) after decaySeconds; 1.6 times that length lets the tail
    // sink below 0.1%.
    Stereo out(secondsToFrames(decaySeconds * 1.6f));
    Random random(seed);
    Filter clickFilter;
    clickFilter.setCutoff(3000, 0);
    float phase = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float hertz = endHertz + (startHertz - endHertz) * std::exp(-t / sweepSeconds);
        // Phase counts cycles and is summed frame by frame, so the wave stays continuous while its
        // pitch falls.
        phase += hertz / sampleRate;
        float body = fastSin(phase) * std::exp(-t * 4.6f / decaySeconds);
        float snap = clickFilter.lowPass(random.bipolar()) * click * std::exp(-t * 300.0f);
        float s = std::tanh((body + snap) * 1.5f) * 0.8f;
        out.left[i] = s;
        out.right[i] = s;
    }
    return out;
}

// Filtered noise with a fast decay; `lowHertz`/`highHertz` choose the band.
Stereo noiseBurst(float lowHertz, float highHertz, float decaySeconds, uint32_t seed)
{
    Stereo out(secondsToFrames(decaySeconds * 1.5f));
    Random random(seed);
    // Each channel needs its own pair, because a filter remembers its past samples.
    Filter lowLeft, lowRight, highLeft, highRight;
    lowLeft.setCutoff(highHertz, 0.1f);
    lowRight.setCutoff(highHertz, 0.1f);
    highLeft.setCutoff(lowHertz, 0.1f);
    highRight.setCutoff(lowHertz, 0.1f);
    for (size_t i = 0; i < out.frames(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float envelope = std::exp(-t * 4.6f / decaySeconds) * std::min(1.0f, t * 2000.0f);
        out.left[i] = highLeft.highPass(lowLeft.lowPass(random.bipolar())) * envelope;
        out.right[i] = highRight.highPass(lowRight.lowPass(random.bipolar())) * envelope;
    }
    return out;
}

}  // namespace

DrumKit makeDrumKit(float tomHertz, float tomSeconds)
{
    DrumKit kit;
    kit.kick = pitchedThump(160, 48, 0.035f, 0.45f, 0.5f, 11);
    kit.snare = noiseBurst(900, 9000, 0.2f, 12);
    // The body lasts 0.192 s against the noise's 0.3 s, so it ends inside the snare.
    Stereo snareBody = pitchedThump(260, 180, 0.02f, 0.12f, 0, 13);
    kit.snare.mix(snareBody, 0, 0.6f, 0.6f);
    kit.hat = noiseBurst(7500, 16000, 0.05f, 14);
    kit.crash = noiseBurst(3500, 15000, 1.8f, 15);
    kit.tom = pitchedThump(tomHertz * 1.4f, tomHertz, 0.08f, tomSeconds, 0.2f, 16);
    return kit;
}

}  // namespace sound
