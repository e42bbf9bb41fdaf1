// corvantis-datagen FAMILY DATA_DIR   writes one family of the game's data below DATA_DIR
// corvantis-datagen --list FAMILY     prints the files that family writes, one a line
// corvantis-datagen --families        prints the families of the data tree, one a line
// The build reads the two lists, so a family's files are named only in its own table.
#include "family.h"

#include <cstdio>
#include <cstring>

namespace {

const DataFamily* findFamily(const char* name)
{
    for (int i = 0; i < dataFamilyCount; ++i)
        if (std::strcmp(dataFamilies[i].name, name) == 0) return &dataFamilies[i];
    return nullptr;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s FAMILY DATA_DIR | --list FAMILY | --families\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--families") == 0) {
        for (int i = 0; i < dataFamilyCount; ++i)
            if (dataFamilies[i].inDataTree) std::printf("%s\n", dataFamilies[i].name);
        return 0;
    }
    if (argc != 3) return usage(argv[0]);
    const bool listing = std::strcmp(argv[1], "--list") == 0;
    const char* name = listing ? argv[2] : argv[1];
    const DataFamily* family = findFamily(name);
    if (family == nullptr) {
        std::fprintf(stderr, "%s: unknown family %s\n", argv[0], name);
        return 2;
    }
    if (!listing) return family->generate(argv[2]);
    for (const std::string& path : family->list()) std::printf("%s\n", path.c_str());
    return 0;
}
