#pragma once

// Which key frames a model shows at a clock time. The clock counts sixtieths of a second and never
// runs backwards; even so, a negative or non-finite time only ever yields indices inside the frames.

// The key frame a still draw shows: the whole part of time, wrapped around the frame count.
int keyFrameAt(float time, int frameCount);

// Two neighbouring key frames and how far the pose has moved from the first to the second.
struct KeyFrameBlend {
    int from = 0;
    int to = 0;
    float t = 0.0f;  // 0 = exactly frame from, towards 1 = frame to
};

// An animated model runs through all its key frames once per second (60 clock units), whatever
// their number; after the last frame it blends back into the first.
KeyFrameBlend keyFrameBlendAt(float time, int frameCount);
