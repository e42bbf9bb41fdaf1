#pragma once

#include "platform/platform.h"

// Start-up, main loop and shut-down of the game, in the given window mode. Returns the exit status
// (always 0, also when the window cannot be opened).
int runProgram(platform::WindowMode mode);

// The OpenGL state every drawing step relies on; set once after the window opens.
void setFixedOpenGlState();

// Opens the game's window with these hints and readies it for the game's drawing (fixed state,
// shaders). False, after saying so on standard error, when no window opens.
bool openGameWindow(const platform::WindowHints& hints);
