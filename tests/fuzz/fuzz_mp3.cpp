// Feeds arbitrary bytes to the MP3 decoder as a file: every frame, a rewind, and a few frames more,
// the way the music stream reads a repeating track.
#include "audio/mp3_file.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder reads files, so each input becomes one, removed again when the run ends.
    static const struct InputFile {
        std::string path = "/tmp/fuzz_mp3-" + std::to_string(getpid()) + ".mp3";
        ~InputFile() { std::remove(path.c_str()); }
    } input;
    const std::string& path = input.path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Mp3File decoder(path);
    decoder.decodeAll();
    decoder.rewind();
    for (int frame = 0; frame < 4 && !decoder.decodeFrame().empty(); ++frame) {
    }
    return 0;
}
