// corvantis-datagen FAMILY DATA_DIR: writes one family of the game's data below DATA_DIR.
#include "family.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FAMILY DATA_DIR\n", argv[0]);
        return 2;
    }
    for (int i = 0; i < dataFamilyCount; ++i) {
        if (std::strcmp(dataFamilies[i].name, argv[1]) == 0) return dataFamilies[i].generate(argv[2]);
    }
    std::fprintf(stderr, "%s: unknown family %s\n", argv[0], argv[1]);
    return 2;
}
