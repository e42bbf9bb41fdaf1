#pragma once

#include "math/screen.h"
#include "platform/frame_input.h"
#include "platform/screen_mapping.h"

// The game's window, input, time and sleep, over GLFW 3.
//
// The game was written against GLFW 2, whose habits it relies on: one window that exists or not,
// events polled inside the buffer swap, a mouse wheel read as a position in whole notches, and a
// position callback that fires once when installed. This adapter keeps those habits so the rest of
// the game never sees GLFW 3 types. Main thread only, except time() and sleep().
namespace platform {

enum class WindowMode { Windowed, Fullscreen };

// What the window is opened with; the defaults are the game's. A full-screen window takes the
// monitor's current mode instead of width and height, so no mode is ever switched.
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
void setWindowSize(int width, int height);  // the window manager may refuse or adjust it
void framebufferSize(int& width, int& height);

// The game lays itself out in screenWidth x screenHeight; the window may have any size and can be
// resized while the game runs. screen() maps the layout onto the framebuffer as it is now, and
// every viewport, scissor rectangle and mouse position of the game goes through it.
const ScreenMapping& screen();
// glViewport and glScissor for a layout rectangle (origin bottom left).
void setViewport(int x, int y, int width, int height);
void setScissor(int x, int y, int width, int height);
// Clears what the picture leaves of the framebuffer to black; nothing when it fills it.
void clearBars();

// Presents the back buffer, then polls events (callbacks run inside).
void swapBuffers();
void pollEvents();

double time();                // seconds since init()
// Waits that long; nothing in a browser, whose page must not block (its frames are paced by it).
void sleep(double seconds);

// Whether the platform runs threads of its own: the browser build runs everything on the page's
// one thread, so what would stream on a thread is serviced from the frame instead.
#ifdef __EMSCRIPTEN__
inline constexpr bool threadsAvailable = false;
#else
inline constexpr bool threadsAvailable = true;
#endif

// Runs frame() once per frame until it returns false: a loop on the desktop, the browser's
// animation frames in a page (this returns at once there and the frames go on after it).
using FrameFunction = bool (*)();
void runFrames(FrameFunction frame);

// The frame's keys and wheel, read once per frame by whoever runs the frames and handed on from
// there: presses and releases since the last read, the wheel's notches since then (the wheel is
// back at 0 afterwards). Nothing is held without a window.
FrameInput readInput();
// Makes the keys down now count as held, not pressed, at the next read: a key still down from an
// earlier screen does nothing in the next one.
void restartInput();

bool keyDown(int keyCode);    // codes of keys.h; a tap between two polls reads as down once
bool mouseButtonDown(int button);
void mousePos(int& x, int& y);  // layout pixels, origin top left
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
