// Test programs stand in for the game's entry file, which owns the program path.
#include "core/program.h"

const char* programPath = "corvantis-tests";
