/*
 * Opens the window, readies OpenGL, then runs frames until Escape is held or the window closes.
 * Each frame ticks the timer, draws, services the music, reads the keys and updates, so the
 * picture shows the state left by the previous update. The state machine decides whether intro or
 * game receives those calls.
 */
#include "core/program.h"

#include "audio/sound.h"
#include "core/frame_timer.h"
#include "core/state_machine.h"
#include "language/language.h"
#include "platform/keys.h"
#include "render/shader.h"

#include <cstdio>

bool openGameWindow(const platform::WindowHints& hints)
{
    platform::init();
    if (!platform::openWindow(hints)) {
        std::fputs("[Error] Couldn't open GLFW window!\n", stderr);
        return false;
    }
    // Both calls work on the GL context, so they must follow the successful window opening.
    setFixedOpenGlState();
    initShaders();
    return true;
}

int runProgram(platform::WindowMode mode)
{
    language::selectFromProcessEnvironment();
    platform::WindowHints hints;
    hints.mode = mode;
    if (!openGameWindow(hints)) {
        platform::terminate();
        return 0;
    }
    platform::setCursorVisible(true);
    platform::setSwapInterval(1);
    platform::setWindowTitle("Corvantis");

    // Both live until the process ends.
    static StateMachine* const machine = new StateMachine();
    // Being static, both pointers are usable in the frame lambda without a capture.
    static FrameTimer* const timer = new FrameTimer();
    timer->start(platform::time());
    machine->createState();

    platform::runFrames([] {
        timer->tick(platform::time());
        machine->draw(*timer);
        soundSystem.serviceMusic();
        // Read after the draw's event poll, so a key reaches the update of the frame that saw it.
        const FrameInput input = platform::readInput();
        machine->update(*timer, input);
        if (!input.held(key::Escape) && platform::windowOpen()) return true;
        // The state and the shaders are released before terminate(), while the window's GL context
        // can still take their calls.
        machine->destroyState();
        releaseShaders();
        platform::terminate();
        return false;
    });
    return 0;
}
