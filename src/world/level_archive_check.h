#pragma once

#include <string_view>

// The archive library trusts the file it reads: counts size allocations before anything is
// checked, and object-id back-references can make two list entries one object, which the level's
// destructor would then delete twice. So the text of a level archive is walked once first, token by
// token, along the level's description (world/level_layout.h) in the exact encoding this game
// writes: the signature and a library version the library can read, the class information where it
// first appears, every stored pointer a new object with the next object id, counts and string
// lengths within what the rest of the file can hold, numbers that parse in full and fit their
// type, nothing after the level.
//
// Throws std::runtime_error with the reason, naming the field as "planets[2].orbit.x", when the text
// is not such an archive.
void checkLevelArchive(std::string_view text);
