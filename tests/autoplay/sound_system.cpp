// The game's one sound object, for the autoplayer's tests.
#include "audio/sound.h"

Sound soundSystem(44100, 16, 2);
