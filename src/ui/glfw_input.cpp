/*
 * Collects mouse and key events in two queues and hands them to the widget library one at a time,
 * in the order they arrived. Button, movement and key events enter through the static push
 * methods, which translate platform codes to the library's, while polling adds the wheel's turns.
 * The library is expected to test a queue for emptiness before taking from it.
 */
#include "ui/glfw_input.h"

#include "platform/keys.h"
#include "platform/platform.h"

#include <guichan/exception.hpp>
#include <guichan/key.hpp>

#include <queue>

using gcn::Exception;
using gcn::Key;
using gcn::KeyInput;
using gcn::MouseInput;

namespace {

// Created on first use and not destroyed, so a push works during static initialisation or shutdown
// alike.
std::queue<MouseInput>& mouseQueue()
{
    static std::queue<MouseInput>* const queue = new std::queue<MouseInput>();
    return *queue;
}

std::queue<KeyInput>& keyQueue()
{
    static std::queue<KeyInput>* const queue = new std::queue<KeyInput>();
    return *queue;
}

// Milliseconds since the platform clock started, as the library wants for double clicks.
int timeStamp() { return static_cast<int>(platform::time() * 1000.0); }

struct KeyRow {
    int platformKey;
    int widgetKey;
};

// Platform keys whose widget value differs from their code. F1 to F15 are handled as a range.
constexpr KeyRow keyTable[] = {
    {key::Space, Key::SPACE},
    {key::Escape, Key::ESCAPE},
    {key::Up, Key::UP},
    {key::Down, Key::DOWN},
    {key::Left, Key::LEFT},
    {key::Right, Key::RIGHT},
    {key::LeftShift, Key::LEFT_SHIFT},
    {key::RightShift, Key::RIGHT_SHIFT},
    {key::LeftControl, Key::LEFT_CONTROL},
    {key::RightControl, Key::RIGHT_CONTROL},
    {key::LeftAlt, Key::LEFT_ALT},
    {key::RightAlt, Key::RIGHT_ALT},
    {key::Tab, Key::TAB},
    {key::Enter, Key::ENTER},
    {key::Backspace, Key::BACKSPACE},
    {key::Insert, Key::INSERT},
    {key::PageUp, Key::PAGE_UP},
    {key::PageDown, Key::PAGE_DOWN},
    {key::Home, Key::HOME},
    {key::End, Key::END},
};

}  // namespace

GLFWInput::GLFWInput() : mWheelPosition(platform::mouseWheel()) {}

bool GLFWInput::isKeyQueueEmpty() { return keyQueue().empty(); }

KeyInput GLFWInput::dequeueKeyInput()
{
    // Calling front() on an empty standard queue is undefined, so this check turns misuse into an
    // exception.
    if (isKeyQueueEmpty()) throw Exception("Key queue is empty.", "dequeueKeyInput", __FILE__, __LINE__);
    KeyInput input = keyQueue().front();
    keyQueue().pop();
    return input;
}

bool GLFWInput::isMouseQueueEmpty() { return mouseQueue().empty(); }

MouseInput GLFWInput::dequeueMouseInput()
{
    if (isMouseQueueEmpty()) throw Exception("Mouse queue is empty.", "dequeueMouseInput", __FILE__, __LINE__);
    MouseInput input = mouseQueue().front();
    mouseQueue().pop();
    return input;
}

void GLFWInput::_pollInput()
{
    // Events are polled first so that the wheel and cursor read below are current.
    platform::pollEvents();
    const int wheel = platform::mouseWheel();
    int x = 0, y = 0;
    platform::mousePos(x, y);
    // One event per notch: going from 3 to 5 queues two upward turns. Both loops leave
    // mWheelPosition equal to the wheel, so a turn is not reported again on the next poll.
    for (; mWheelPosition < wheel; ++mWheelPosition) {
        mouseQueue().push(MouseInput(MouseInput::EMPTY, MouseInput::WHEEL_MOVED_UP, x, y, timeStamp()));
    }
    for (; mWheelPosition > wheel; --mWheelPosition) {
        mouseQueue().push(MouseInput(MouseInput::EMPTY, MouseInput::WHEEL_MOVED_DOWN, x, y, timeStamp()));
    }
}

void GLFWInput::pushMouseInput(int button, int action, int x, int y)
{
    unsigned int widgetButton = MouseInput::EMPTY;
    if (button == mouse::Left) widgetButton = MouseInput::LEFT;
    if (button == mouse::Right) widgetButton = MouseInput::RIGHT;
    if (button == mouse::Middle) widgetButton = MouseInput::MIDDLE;

    unsigned int type = MouseInput::MOVED;
    // The parameter shares its name with the scope before the colons, but lookup there considers
    // only namespaces and types, so action::Press is still found.
    if (action == action::Press) type = MouseInput::PRESSED;
    if (action == action::Release) type = MouseInput::RELEASED;

    mouseQueue().push(MouseInput(widgetButton, type, x, y, timeStamp()));
}

int GLFWInput::toWidgetKey(int platformKey)
{
    // Relies on both sets of function keys being numbered consecutively: F3 is 2 above F1 in
    // either.
    if (platformKey >= key::F1 && platformKey <= key::F15) return Key::F1 + (platformKey - key::F1);
    for (const KeyRow& row : keyTable) {
        if (row.platformKey == platformKey) return row.widgetKey;
    }
    return platformKey;
}

void GLFWInput::pushKeyInput(int platformKey, int action)
{
    const unsigned int type = action == action::Press ? KeyInput::PRESSED : KeyInput::RELEASED;
    keyQueue().push(KeyInput(Key(toWidgetKey(platformKey)), type));
}

// Empties the queues for every GLFWInput at once; the remembered wheel position is left as it is.
void GLFWInput::clearQueues()
{
    while (!mouseQueue().empty()) mouseQueue().pop();
    while (!keyQueue().empty()) keyQueue().pop();
}

