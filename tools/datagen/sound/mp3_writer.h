#pragma once

// Encodes our stereo audio as the game's MP3 files: MPEG-1 Layer III, 44100 Hz, joint stereo, at a
// constant bit rate, without tags, so that every frame the decoder meets is audio.

#include "sound/synth.h"

#include <filesystem>

namespace sound {

// Writes `audio` to `path`; false (with a line on standard error) when encoding or writing fails.
bool writeMp3(const Stereo& audio, const std::filesystem::path& path, int kilobitsPerSecond);

}  // namespace sound
