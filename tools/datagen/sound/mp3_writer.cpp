/*
 * Turns a stereo buffer into an MP3 file with LAME. The encoder is configured, fed one block at a
 * time and flushed, while the result gathers in memory. The file is opened after encoding has
 * succeeded, so a failure before that leaves an existing file untouched.
 */
#include "sound/mp3_writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace sound {

bool writeMp3(const Stereo& audio, const std::filesystem::path& path, int kilobitsPerSecond)
{
    // The pointer owns the encoder and closes it on each return path, the failing ones included.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) {
        std::fprintf(stderr, "[sound] cannot start the MP3 encoder\n");
        return false;
    }
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    // 7 is LAME's fast mode: plenty for game music, and it keeps the build quick.
    lame_set_quality(lame.get(), 7);
    // The "Info" frame would decode as a frame of silence in front of every sound.
    lame_set_bWriteVbrTag(lame.get(), 0);
    // Must follow all the settings and precede the first block: this call checks them and prepares
    // the encoder.
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "[sound] the MP3 encoder refused its settings\n");
        return false;
    }

    // LAME's own bound for a worst-case block: 1.25 × samples + 7200 bytes.
    const int block = 44100;
    std::vector<unsigned char> encoded;
    std::vector<unsigned char> buffer(block * 5 / 4 + 7200);
    for (size_t at = 0; at < audio.frames(); at += block) {
        // The last block is shorter: 100000 frames go in as 44100, 44100 and 11800.
        int n = static_cast<int>(std::min<size_t>(block, audio.frames() - at));
        int bytes = lame_encode_buffer_ieee_float(lame.get(), audio.left.data() + at, audio.right.data() + at, n,
                                                  buffer.data(), static_cast<int>(buffer.size()));
        // Zero is a valid result, since LAME holds samples back until a frame is full; negative
        // values are errors.
        if (bytes < 0) {
            std::fprintf(stderr, "[sound] MP3 encoding of %s failed (%d)\n", path.c_str(), bytes);
            return false;
        }
        encoded.insert(encoded.end(), buffer.begin(), buffer.begin() + bytes);
    }
    // Brings out the samples still held back; without it the end of the sound would be missing.
    int bytes = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) {
        std::fprintf(stderr, "[sound] MP3 encoding of %s failed (%d)\n", path.c_str(), bytes);
        return false;
    }
    encoded.insert(encoded.end(), buffer.begin(), buffer.begin() + bytes);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // A failed open shows up here too, because the stream keeps its failed state through the
    // write.
    if (!out) {
        std::fprintf(stderr, "[sound] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace sound
