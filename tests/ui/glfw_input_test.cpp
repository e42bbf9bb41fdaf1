/*
 * Feeds GLFWInput the way the platform does, by key and mouse callbacks and by the wheel's
 * position, and checks the guichan events that come out. The push functions are static and fill
 * queues that exist without an input object, so a test clears them first and may create its
 * GLFWInput after the pushes. Button and key events wait in the queue from the push on, while
 * wheel turns become events in _pollInput. Events are dequeued in the order they were pushed.
 */
#include "platform/keys.h"
#include "platform/platform.h"
#include "support/gl_window.h"
#include "ui/glfw_input.h"

#include <guichan/exception.hpp>
#include <guichan/key.hpp>
#include <gtest/gtest.h>

using gcn::MouseInput;

// Pushes the whole table before reading anything back, so the queue must keep nine events apart
// and in order.
TEST(GLFWInput, MouseCallbacksBecomeWidgetEventsInOrder)
{
    struct Case {
        int button, action;
        unsigned int expectedButton, expectedType;
    };
    const Case cases[] = {
        {-1, -1, MouseInput::EMPTY, MouseInput::MOVED},  // cursor move
        {0, 1, MouseInput::LEFT, MouseInput::PRESSED},
        {0, 0, MouseInput::LEFT, MouseInput::RELEASED},
        {1, 1, MouseInput::RIGHT, MouseInput::PRESSED},
        {1, 0, MouseInput::RIGHT, MouseInput::RELEASED},
        {2, 1, MouseInput::MIDDLE, MouseInput::PRESSED},
        {3, 1, MouseInput::EMPTY, MouseInput::PRESSED},   // a fourth button has no widget button
        {3, 0, MouseInput::EMPTY, MouseInput::RELEASED},
        {0, 2, MouseInput::LEFT, MouseInput::MOVED},      // an unknown action counts as a move
    };
    // The queues are shared by the whole program; an event left by an earlier test would come out
    // first and shift every comparison.
    GLFWInput::clearQueues();
    int x = 10;
    // Each event carries its own x, 10 to 18, so two events in the wrong order fail even where
    // button and type are alike.
    for (const Case& c : cases) GLFWInput::pushMouseInput(c.button, c.action, x++, 700);

    GLFWInput input;
    x = 10;
    for (const Case& c : cases) {
        ASSERT_FALSE(input.isMouseQueueEmpty());
        const MouseInput event = input.dequeueMouseInput();
        EXPECT_EQ(event.getButton(), c.expectedButton) << c.button << "/" << c.action;
        EXPECT_EQ(event.getType(), c.expectedType) << c.button << "/" << c.action;
        EXPECT_EQ(event.getX(), x++);
        EXPECT_EQ(event.getY(), 700);
    }
    EXPECT_TRUE(input.isMouseQueueEmpty());
}

// An empty queue must throw instead of returning a made-up event. FAIL is reached only if the call
// returns, and it ends the test there.
TEST(GLFWInput, EmptyQueuesThrowWithTheirMessages)
{
    GLFWInput::clearQueues();
    GLFWInput input;
    try {
        input.dequeueMouseInput();
        FAIL() << "no exception";
    } catch (const gcn::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Mouse queue is empty.");
        EXPECT_EQ(e.getFunction(), "dequeueMouseInput");
    }
    try {
        input.dequeueKeyInput();
        FAIL() << "no exception";
    } catch (const gcn::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Key queue is empty.");
        EXPECT_EQ(e.getFunction(), "dequeueKeyInput");
    }
}

// Keys with a widget counterpart are translated and the others keep their number, as the last rows
// show: the value just past F15 and a keypad digit come out as they went in.
TEST(GLFWInput, KeysMapToWidgetValuesOrPassThrough)
{
    struct Case {
        int platformKey, widgetKey;
    };
    const Case cases[] = {
        {key::Space, gcn::Key::SPACE},        {key::Escape, gcn::Key::ESCAPE},
        {key::F1, gcn::Key::F1},              {key::F12, gcn::Key::F12},
        {key::F15, gcn::Key::F15},            {key::Up, gcn::Key::UP},
        {key::Down, gcn::Key::DOWN},          {key::Left, gcn::Key::LEFT},
        {key::Right, gcn::Key::RIGHT},        {key::LeftShift, gcn::Key::LEFT_SHIFT},
        {key::RightControl, gcn::Key::RIGHT_CONTROL}, {key::LeftAlt, gcn::Key::LEFT_ALT},
        {key::Tab, gcn::Key::TAB},            {key::Enter, gcn::Key::ENTER},
        {key::Backspace, gcn::Key::BACKSPACE}, {key::Insert, gcn::Key::INSERT},
        {key::PageUp, gcn::Key::PAGE_UP},     {key::PageDown, gcn::Key::PAGE_DOWN},
        {key::Home, gcn::Key::HOME},          {key::End, gcn::Key::END},
        {'A', 'A'},                           {key::Delete, key::Delete},  // no row: unchanged
        {key::F15 + 1, key::F15 + 1},         {key::Keypad0, key::Keypad0},
    };
    GLFWInput::clearQueues();
    for (const Case& c : cases) GLFWInput::pushKeyInput(c.platformKey, 1);
    // Only action 1 is a press. Both 0 and the unknown 7 come out as RELEASED, unlike the mouse,
    // where an unknown action counts as a move.
    GLFWInput::pushKeyInput('A', 0);
    GLFWInput::pushKeyInput('A', 7);

    GLFWInput input;
    for (const Case& c : cases) {
        const gcn::KeyInput event = input.dequeueKeyInput();
        EXPECT_EQ(event.getKey().getValue(), c.widgetKey) << c.platformKey;
        EXPECT_EQ(event.getType(), gcn::KeyInput::PRESSED);
        // A modifier key arrives as a key of its own; even the LeftShift row sets no shift flag on
        // its event.
        EXPECT_FALSE(event.isShiftPressed() || event.isControlPressed() || event.isAltPressed());
    }
    EXPECT_EQ(input.dequeueKeyInput().getType(), gcn::KeyInput::RELEASED);
    EXPECT_EQ(input.dequeueKeyInput().getType(), gcn::KeyInput::RELEASED);
    EXPECT_TRUE(input.isKeyQueueEmpty());
}

// setMouseWheel takes a position, not a turn: the input compares it with the position it last saw
// and queues one event per notch of difference.
TEST(GLFWInput, EveryWheelNotchSincePollingBecomesOneEvent)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    GLFWInput::clearQueues();
    platform::setMouseWheel(2);  // turned before the input exists: no events for it
    GLFWInput input;
    input._pollInput();
    EXPECT_TRUE(input.isMouseQueueEmpty());

    // From 2 to 5 is three notches, so one poll yields three separate upward events.
    platform::setMouseWheel(5);
    input._pollInput();
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(input.isMouseQueueEmpty());
        const MouseInput event = input.dequeueMouseInput();
        EXPECT_EQ(event.getType(), MouseInput::WHEEL_MOVED_UP);
        EXPECT_EQ(event.getButton(), MouseInput::EMPTY);
    }
    EXPECT_TRUE(input.isMouseQueueEmpty());

    // From 5 to 4 is one notch down. This also shows that the last poll moved the remembered
    // position on to 5; measured from 2 it would still be upward.
    platform::setMouseWheel(4);
    input._pollInput();
    EXPECT_EQ(input.dequeueMouseInput().getType(), MouseInput::WHEEL_MOVED_DOWN);
    EXPECT_TRUE(input.isMouseQueueEmpty());
}
