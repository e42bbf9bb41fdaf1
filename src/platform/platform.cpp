/*
 * Wraps one GLFW window and turns its events and state into the game's own codes and layout
 * coordinates. The window, the screen mapping, the wheel sum and the last key set are shared by
 * the functions here. openWindow builds the mapping and installs the callbacks; from then on
 * resize events renew the mapping, which viewports, scissor rectangles and mouse positions go
 * through. Once per frame readInput compares the keys with the previous read and takes the wheel
 * sum, and swapBuffers shows the picture and polls for new events. terminate puts the shared state
 * back to its starting values.
 */
#include "platform/platform.h"

#include "math/screen.h"
#include "platform/keys.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {
namespace {

GLFWwindow* window = nullptr;
bool initialised = false;
// Kept as a double because GLFW 3 may report fractions of a notch; mouseWheel rounds the sum.
double wheelOffset = 0.0;  // scroll offset summed since the last setMouseWheel
MousePosCallback mousePosCallback = nullptr;
MouseButtonCallback mouseButtonCallback = nullptr;
// Maps the layout onto itself until openWindow measures the real window.
ScreenMapping mapping;
FrameInput::Keys keysAtLastRead;

// Special keys: the game's code and GLFW 3's. Printable keys share their character codes.
struct KeyPair {
    int game;
    int glfw;
};
// Searched in both directions, by glfwFromKey and keyFromGlfw, so one row serves both. F keys and
// keypad digits need no rows: they are consecutive in both numberings and are converted by offset.
constexpr KeyPair specialKeys[] = {
    {key::Escape, GLFW_KEY_ESCAPE},
    {key::Up, GLFW_KEY_UP},
    {key::Down, GLFW_KEY_DOWN},
    {key::Left, GLFW_KEY_LEFT},
    {key::Right, GLFW_KEY_RIGHT},
    {key::LeftShift, GLFW_KEY_LEFT_SHIFT},
    {key::RightShift, GLFW_KEY_RIGHT_SHIFT},
    {key::LeftControl, GLFW_KEY_LEFT_CONTROL},
    {key::RightControl, GLFW_KEY_RIGHT_CONTROL},
    {key::LeftAlt, GLFW_KEY_LEFT_ALT},
    {key::RightAlt, GLFW_KEY_RIGHT_ALT},
    {key::Tab, GLFW_KEY_TAB},
    {key::Enter, GLFW_KEY_ENTER},
    {key::Backspace, GLFW_KEY_BACKSPACE},
    {key::Insert, GLFW_KEY_INSERT},
    {key::Delete, GLFW_KEY_DELETE},
    {key::PageUp, GLFW_KEY_PAGE_UP},
    {key::PageDown, GLFW_KEY_PAGE_DOWN},
    {key::Home, GLFW_KEY_HOME},
    {key::End, GLFW_KEY_END},
    {key::Keypad0 + 10, GLFW_KEY_KP_DIVIDE},
    {key::Keypad0 + 11, GLFW_KEY_KP_MULTIPLY},
    {key::Keypad0 + 12, GLFW_KEY_KP_SUBTRACT},
    {key::Keypad0 + 13, GLFW_KEY_KP_ADD},
    {key::Keypad0 + 14, GLFW_KEY_KP_DECIMAL},
    {key::Keypad0 + 15, GLFW_KEY_KP_EQUAL},
    {key::Keypad0 + 16, GLFW_KEY_KP_ENTER},
};

int glfwFromKey(int keyCode)
{
    // F3 is 260, two past F1, and so becomes GLFW_KEY_F1 + 2.
    if (keyCode >= key::F1 && keyCode <= key::F25) return GLFW_KEY_F1 + (keyCode - key::F1);
    if (keyCode >= key::Keypad0 && keyCode <= key::Keypad0 + 9) return GLFW_KEY_KP_0 + (keyCode - key::Keypad0);
    for (const KeyPair& pair : specialKeys) {
        if (pair.game == keyCode) return pair.glfw;
    }
    // Codes 32 to 96 are the same on both sides. 'A' (65) passes through, while 'a' (97) lies
    // outside and gives GLFW_KEY_UNKNOWN.
    if (keyCode >= GLFW_KEY_SPACE && keyCode <= GLFW_KEY_GRAVE_ACCENT) return keyCode;
    return GLFW_KEY_UNKNOWN;
}

// Both sizes are needed: on a high-density display the framebuffer can have more pixels than the
// window has units, and cursor positions come in window units.
void remap()
{
    int framebufferWidth = 0, framebufferHeight = 0, windowWidth = 0, windowHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    mapping = ScreenMapping(framebufferWidth, framebufferHeight, windowWidth, windowHeight);
}

// Serves both the framebuffer and the window size callback, as either size may change without the
// other. The sizes passed in are ignored because remap asks for both afresh.
void onResize(GLFWwindow*, int, int) { remap(); }

void onCursorPos(GLFWwindow*, double windowX, double windowY)
{
    if (!mousePosCallback) return;
    int x = 0, y = 0;
    mapping.toLayout(windowX, windowY, x, y);
    mousePosCallback(x, y);
}

void onMouseButton(GLFWwindow*, int button, int action, int)
{
    // GLFW's release and press are 0 and 1, the same as in the action namespace, so they pass
    // unchanged. A repeat has no code there and is dropped.
    if (mouseButtonCallback && action != GLFW_REPEAT) mouseButtonCallback(button, action);
}

void onScroll(GLFWwindow*, double, double yOffset) { wheelOffset += yOffset; }

// Every key the game has a code for, each asked once: GLFW's sticky keys then report a tap between
// two reads exactly once.
FrameInput::Keys keysDownNow()
{
    FrameInput::Keys down;
    if (!window) return down;
    for (int code = 0; code < FrameInput::KeyCodes; ++code) {
        const int glfwKey = glfwFromKey(code);
        // GLFW_KEY_UNKNOWN is no valid argument for glfwGetKey, so codes without a key are skipped
        // and their bits stay clear.
        if (glfwKey != GLFW_KEY_UNKNOWN && glfwGetKey(window, glfwKey) == GLFW_PRESS) down.set(static_cast<size_t>(code));
    }
    return down;
}

}  // namespace

// The inverse of glfwFromKey. A result of -1 is outside FrameInput's range, so its queries answer
// false for it.
int keyFromGlfw(int glfwKey)
{
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F25) return key::F1 + (glfwKey - GLFW_KEY_F1);
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return key::Keypad0 + (glfwKey - GLFW_KEY_KP_0);
    for (const KeyPair& pair : specialKeys) {
        if (pair.glfw == glfwKey) return pair.game;
    }
    if (glfwKey >= GLFW_KEY_SPACE && glfwKey <= GLFW_KEY_GRAVE_ACCENT) return glfwKey;
    return -1;
}

bool init()
{
    // A call after success does nothing, while a call after a failure tries again.
    if (!initialised) initialised = glfwInit() == GLFW_TRUE;
    return initialised;
}

bool openWindow(const WindowHints& hints)
{
    if (!init() || window) return false;
    // Hints persist from one window to the next, so the reset keeps colour depths or a refresh
    // rate set by an earlier call out of this one.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_SAMPLES, hints.samples);
    glfwWindowHint(GLFW_DEPTH_BITS, hints.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, hints.stencilBits);
    glfwWindowHint(GLFW_VISIBLE, hints.visible ? GLFW_TRUE : GLFW_FALSE);
    // Without a window manager a full-screen window never gets focus and would iconify at once.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    int width = hints.width, height = hints.height;
    GLFWmonitor* monitor = hints.mode == WindowMode::Fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    // Without a monitor or a video mode the size from the hints stands. A null monitor also makes
    // glfwCreateWindow open an ordinary window.
    if (const GLFWvidmode* desktop = monitor ? glfwGetVideoMode(monitor) : nullptr) {
        // Asking for the mode the monitor already shows makes a borderless full-screen window:
        // no mode switch, and the same on desktops that offer no other mode.
        width = desktop->width;
        height = desktop->height;
        glfwWindowHint(GLFW_RED_BITS, desktop->redBits);
        glfwWindowHint(GLFW_GREEN_BITS, desktop->greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, desktop->blueBits);
        glfwWindowHint(GLFW_REFRESH_RATE, desktop->refreshRate);
    }
    window = glfwCreateWindow(width, height, "", monitor, nullptr);
    if (!window) return false;
    glfwMakeContextCurrent(window);
    // A key tapped between two slow frames must still be seen once by the game's key polling.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    // The size callbacks report changes, not the starting size, so the first mapping is made here;
    // setViewport below already uses it.
    remap();
    glfwSetFramebufferSizeCallback(window, onResize);
    glfwSetWindowSizeCallback(window, onResize);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
    // Must be set before glewInit, which then also loads entry points the driver does not list as
    // extensions. glewInit itself needs the context made current above.
    glewExperimental = GL_TRUE;
    glewInit();
    setViewport(0, 0, screenWidth, screenHeight);
    return true;
}

void terminate()
{
    // The window goes before GLFW itself. Clearing the pointer and the flag lets init and
    // openWindow start over afterwards.
    if (window) glfwDestroyWindow(window);
    window = nullptr;
    if (initialised) glfwTerminate();
    initialised = false;
    wheelOffset = 0.0;
    mapping = ScreenMapping();
    mousePosCallback = nullptr;
    mouseButtonCallback = nullptr;
    keysAtLastRead.reset();
}

bool windowOpen() { return window && !glfwWindowShouldClose(window); }

void setWindowTitle(const char* title)
{
    if (window) glfwSetWindowTitle(window, title);
}

void setSwapInterval(int interval)
{
    if (window) glfwSwapInterval(interval);
}

void setCursorVisible(bool visible)
{
    if (window) glfwSetInputMode(window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void windowSize(int& width, int& height)
{
    // Without a window the caller gets 0 by 0 rather than whatever the variables held.
    width = height = 0;
    if (window) glfwGetWindowSize(window, &width, &height);
}

void setWindowSize(int width, int height)
{
    if (window) glfwSetWindowSize(window, width, height);
}

void framebufferSize(int& width, int& height)
{
    width = height = 0;
    if (window) glfwGetFramebufferSize(window, &width, &height);
}

const ScreenMapping& screen() { return mapping; }

void setViewport(int x, int y, int width, int height)
{
    const PixelRect r = mapping.toFramebuffer(x, y, width, height);
    glViewport(r.x, r.y, r.width, r.height);
}

void setScissor(int x, int y, int width, int height)
{
    const PixelRect r = mapping.toFramebuffer(x, y, width, height);
    // A negative size is an error to glScissor and would leave the old rectangle in force; clamped
    // to 0 it clips everything away.
    glScissor(r.x, r.y, std::max(r.width, 0), std::max(r.height, 0));
}

void clearBars()
{
    if (!mapping.hasBars()) return;
    // Only the bars: the picture is about to be drawn over, and a full clear costs a whole pass.
    const PixelRect p = mapping.picture();
    const int right = p.x + p.width, top = p.y + p.height;
    // The left and right bars take the full height, the bottom and top ones the width between
    // them, so none overlap. A 1440x1080 picture at x = 240 in a 1920x1080 framebuffer gives side
    // bars of 240 at x = 0 and x = 1680; the other two have height 0 and are skipped.
    const PixelRect bars[] = {{0, 0, p.x, mapping.framebufferHeight()},
                              {right, 0, mapping.framebufferWidth() - right, mapping.framebufferHeight()},
                              {p.x, 0, p.width, p.y},
                              {p.x, top, p.width, mapping.framebufferHeight() - top}};
    // Saves the scissor test, its rectangle and the clear colour, all changed below, so that the
    // caller's drawing state survives.
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const PixelRect& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glPopAttrib();
}

void swapBuffers()
{
    if (!window) return;
    glfwSwapBuffers(window);
    // A resize handled here changes the mapping after one picture is shown and before the next is
    // drawn.
    glfwPollEvents();
}

void pollEvents()
{
    if (initialised) glfwPollEvents();
}

double time() { return initialised ? glfwGetTime() : 0.0; }

#ifdef __EMSCRIPTEN__
void sleep(double) {}

void runFrames(FrameFunction frame)
{
    // Emscripten takes a plain function pointer, so the lambda can capture nothing and finds the
    // frame function through this static.
    static FrameFunction running = nullptr;
    running = frame;
    // A rate of 0 selects the browser's animation frames, and false makes the call return instead
    // of holding the caller.
    emscripten_set_main_loop([] {
        if (!running()) emscripten_cancel_main_loop();
    }, 0, false);
}
#else
void sleep(double seconds)
{
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void runFrames(FrameFunction frame)
{
    while (frame()) {
    }
}
#endif

FrameInput readInput()
{
    const FrameInput::Keys down = keysDownNow();
    // The wheel must be read before it is set to 0 below. A key down in two reads running is
    // pressed in the first and merely held in the second, because keysAtLastRead then contains it.
    const FrameInput input(down, keysAtLastRead, mouseWheel());
    keysAtLastRead = down;
    setMouseWheel(0);
    return input;
}

// The wheel sum is left alone. A key let go before the next read shows up there as released.
void restartInput() { keysAtLastRead = keysDownNow(); }

bool keyDown(int keyCode)
{
    const int glfwKey = glfwFromKey(keyCode);
    // Asking uses up a sticky tap, so a tap reported here is no longer seen by the next readInput.
    return window && glfwKey != GLFW_KEY_UNKNOWN && glfwGetKey(window, glfwKey) == GLFW_PRESS;
}

bool mouseButtonDown(int button)
{
    return window && button >= 0 && button <= GLFW_MOUSE_BUTTON_LAST &&
           glfwGetMouseButton(window, button) == GLFW_PRESS;
}

void mousePos(int& x, int& y)
{
    double windowX = 0.0, windowY = 0.0;
    if (window) glfwGetCursorPos(window, &windowX, &windowY);
    mapping.toLayout(windowX, windowY, x, y);
}

void setMousePos(int x, int y)
{
    double windowX = 0.0, windowY = 0.0;
    mapping.toWindow(x, y, windowX, windowY);
    if (window) glfwSetCursorPos(window, windowX, windowY);
}

// Rounds to the nearest notch, halves away from zero: 1.5 gives 2 and -1.5 gives -2.
int mouseWheel() { return static_cast<int>(std::lround(wheelOffset)); }

void setMouseWheel(int position) { wheelOffset = position; }

void setMousePosCallback(MousePosCallback callback)
{
    mousePosCallback = callback;
    // GLFW reports movement, so without this first call the receiver would not know where a
    // resting cursor is.
    if (callback && window) {
        int x = 0, y = 0;
        mousePos(x, y);
        callback(x, y);
    }
}

void setMouseButtonCallback(MouseButtonCallback callback) { mouseButtonCallback = callback; }

}  // namespace platform
