// Feeds arbitrary bytes to the message catalogue reader, which reads the data tree's .mo files.
#include "language/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Catalogue catalogue;
    std::string error;
    const bool read = catalogue.parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // A refused catalogue keeps nothing, and says why.
    if (!read && (catalogue.size() != 0 || error.empty())) __builtin_trap();
    return 0;
}
