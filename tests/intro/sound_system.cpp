// The game's one sound object; the programs define it next to main, each test program that plays
// the game defines its own.
#include "audio/sound.h"

Sound soundSystem(44100, 16, 2);
