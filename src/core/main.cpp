// Entry point of both programs; CORVANTIS_FULLSCREEN selects the window mode at build time.
#include "audio/sound.h"
#include "core/program.h"
#include "platform/program_path.h"

#include <cstdlib>
#include <ctime>

// Built before main, so its "[sound] init..." line is the first thing the program writes.
Sound soundSystem(44100, 16, 2);

int main(int, char** argv)
{
    programPath = argv[0];
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return runProgram(CORVANTIS_FULLSCREEN ? platform::WindowMode::Fullscreen : platform::WindowMode::Windowed);
}
