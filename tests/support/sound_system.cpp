// The game's sound object for test programs that reach it without defining their own (the intro
// plays through it). Built before main, like the program's; OpenAL writes into the test wave file.
#include "audio/sound.h"

Sound soundSystem(44100, 16, 2);
