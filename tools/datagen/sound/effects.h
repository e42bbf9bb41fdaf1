#pragma once

// The game's sound effects, synthesised from noise and sines.

#include "sound/synth.h"

namespace sound {

// A deep boom for every alien that dies or reaches the sun; the game plays it at pitches from
// 0.75 to 1.45, so it carries its weight in the lows without booming out the speakers when raised.
Stereo makeExplosion();

// The crack and the rolling rumble under the intro's title.
Stereo makeThunder();

// One typed character of the intro's story. The intro plays it at about 0.6 of its pitch, so it is
// made high and short: heard, it is a soft blip near 1 kHz of about 50 ms.
Stereo makeBeep();

}  // namespace sound
