// Feeds arbitrary bytes to the MP3 decoder as a file: every frame, a rewind, and a few frames more,
// the way the music stream reads a repeating track.
#include "audio/mp3_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder reads files by name, so each input becomes a file; one in memory, rewritten for
    // every input, because a file on disk costs more than decoding it.
    static const int fd = memfd_create("fuzz_mp3", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;

    Mp3File decoder(path);
    decoder.decodeAll();
    decoder.rewind();
    for (int frame = 0; frame < 4 && !decoder.decodeFrame().empty(); ++frame) {
    }
    return 0;
}
