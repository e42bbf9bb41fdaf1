#pragma once

#include "audio/bstdfile.h"

#include <mad.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One MP3 file decoded with libmad, a frame at a time or whole, into interleaved 16-bit
// little-endian stereo PCM (left low, left high, right low, right high). Mono is doubled to both
// channels. The file's own sample rate is not looked at: callers play everything at 44100 Hz.
//
// Used by one thread at a time. Problems are written to standard error, prefixed with the program
// path; after a read error or an unrecoverable frame error the decoder yields empty arrays.
class Mp3File {
public:
    static constexpr std::size_t inputBufferSize = 40960;

    // Opens the file; throws std::runtime_error ("could not open <path>: <reason>") when it cannot.
    explicit Mp3File(const std::string& path);
    virtual ~Mp3File();
    Mp3File(const Mp3File&) = delete;
    Mp3File& operator=(const Mp3File&) = delete;

    // The next frame as PCM; empty at the end of the file or after an unrecoverable error.
    std::vector<std::uint8_t> decodeFrame();
    // Every remaining frame, concatenated.
    std::vector<std::uint8_t> decodeAll();
    // Starts over at the beginning of the file. Bytes libmad still holds are decoded first; it
    // then finds the first frame again by itself.
    void rewind();

private:
    // Moves an unfinished frame to the front of the input buffer and tops it up from the file.
    // Returns -1 when nothing more can be read.
    int fillInputBuffer();

    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    std::FILE* file = nullptr;
    bstdfile_t* reader = nullptr;
    unsigned char inputBuffer[inputBufferSize + MAD_BUFFER_GUARD];
};

// A libmad sample (28 fraction bits) as a 16-bit sample: clipped to +-32767, then truncated
// towards minus infinity, without rounding or dither.
std::int16_t convertSample(mad_fixed_t sample);
