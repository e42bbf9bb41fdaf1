#pragma once

// Drum sounds, each rendered once per piece and mixed in at every hit.

#include "sound/synth.h"

namespace sound {

struct DrumKit {
    Stereo kick, snare, hat, crash, tom;
};

// `tomHertz` tunes the tom: a deep one makes a timpani for the darker pieces.
DrumKit makeDrumKit(float tomHertz, float tomSeconds);

}  // namespace sound
