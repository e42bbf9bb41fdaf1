#pragma once

#include "math/screen.h"

// The game's window, input, time and sleep, over GLFW 3.
//
// The game was written against GLFW 2, whose habits it relies on: one window that exists or not,
// events polled inside the buffer swap, a mouse wheel read as a position in whole notches, and a
// position callback that fires once when installed. This adapter keeps those habits so the rest of
// the game never sees GLFW 3 types. Main thread only, except time() and sleep().
namespace platform {

enum class WindowMode { Windowed, Fullscreen };

// What the window is opened with; the defaults are the game's.
struct WindowHints {
    int width = screenWidth;
    int height = screenHeight;
    int samples = 8;      // multisampling asked for; the driver may grant fewer
    int depthBits = 16;
    int stencilBits = 0;
    bool visible = true;  // tests may open a hidden window
    WindowMode mode = WindowMode::Windowed;
};

// Initialises GLFW; safe to call more than once. The result is ignored by the game, as a failure
// shows up again when the window cannot be opened.
bool init();
// Opens the single window and makes its context current. Initialises GLEW on success.
bool openWindow(const WindowHints& hints);
// Closes the window (if any) and shuts GLFW down; the wheel position and callbacks are reset.
void terminate();

bool windowOpen();  // false once the window is closed by the user, or before it is opened
void setWindowTitle(const char* title);
void setSwapInterval(int interval);
void setCursorVisible(bool visible);
void windowSize(int& width, int& height);
void framebufferSize(int& width, int& height);

// The game draws for the size it asked for. A full-screen mode may come out larger (a desktop
// without that mode); the game's picture is then centred in it with black borders, and mouse
// positions are reported relative to the picture. Every glViewport of the game goes through here.
void setViewport(int x, int y, int width, int height);

// Presents the back buffer, then polls events (callbacks run inside).
void swapBuffers();
void pollEvents();

double time();                // seconds since init()
void sleep(double seconds);

bool keyDown(int keyCode);    // codes of keys.h; a tap between two polls reads as down once
bool mouseButtonDown(int button);
void mousePos(int& x, int& y);  // pixels of the game's picture, origin top left
void setMousePos(int x, int y);
int mouseWheel();             // notches turned since start or since the last setMouseWheel
void setMouseWheel(int position);

using MousePosCallback = void (*)(int x, int y);
using MouseButtonCallback = void (*)(int button, int action);
// Installing a position callback calls it once with the current cursor position.
void setMousePosCallback(MousePosCallback callback);
void setMouseButtonCallback(MouseButtonCallback callback);

// Translates a GLFW 3 key code to the game's code, or -1 where the game has none.
int keyFromGlfw(int glfwKey);

}  // namespace platform
