/*
 * Turns clock times into frame indices; both public functions round down and leave the wrapping to
 * wrapFrame.
 */
#include "models/key_frames.h"

#include <cmath>

namespace {
int wrapFrame(double whole, int frameCount)
{
    double index = std::fmod(whole, frameCount);
    // fmod keeps the sign: -1 with 8 frames gives -1, then 7.
    if (index < 0) index += frameCount;
    // NaN fails both comparisons and yields 0.
    return index >= 0 && index < frameCount ? static_cast<int>(index) : 0;
}
}  // namespace

int keyFrameAt(float time, int frameCount)
{
    if (frameCount <= 0) return 0;
    return wrapFrame(std::floor(time), frameCount);
}

KeyFrameBlend keyFrameBlendAt(float time, int frameCount)
{
    if (frameCount <= 0) return {};
    // 30 frames at time 63 give 31.5: from 1, to 2, t 0.5.
    const float f = time * (static_cast<float>(frameCount) / 60.0f);
    const double whole = std::floor(f);
    KeyFrameBlend blend;
    blend.from = wrapFrame(whole, frameCount);
    blend.to = (blend.from + 1) % frameCount;
    blend.t = static_cast<float>(f - whole);
    if (!(blend.t >= 0.0f && blend.t < 1.0f)) blend.t = 0.0f;
    return blend;
}
