// Level files come from outside the program: whatever bytes they hold, reading one must end in a
// level or in LevelFileError, never in a crash, a leak or an allocation beyond the file's size.
#include "world/level.h"
#include "world/level_file.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Level level;
    try {
        readLevel(in, level, "fuzz.lvl");
    } catch (const LevelFileError&) {
    }
    return 0;
}
