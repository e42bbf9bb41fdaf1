// Entry point of both programs; CORVANTIS_FULLSCREEN selects the window mode at build time.
#include "core/program.h"

#include <cstdlib>
#include <ctime>

const char* programPath = "";

int main(int, char** argv)
{
    programPath = argv[0];
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return runProgram(CORVANTIS_FULLSCREEN ? platform::WindowMode::Fullscreen : platform::WindowMode::Windowed);
}
