#include "core/frame_timer.h"
#include "core/state_machine.h"
#include "support/gl_window.h"

#include <gtest/gtest.h>

TEST(StateMachine, IntroHandsOverToTheGameInsideOneUpdate)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    StateMachine machine;
    FrameTimer timer;
    machine.createState();
    ASSERT_NE(machine.intro, nullptr);
    EXPECT_EQ(machine.game, nullptr);

    // One frame long enough for the whole intro; the next frame draws its end.
    timer.start(0.0);
    timer.tick(1000.0);
    machine.draw(timer);
    machine.update(timer);
    EXPECT_EQ(machine.state, StateMachine::IntroState);
    ASSERT_NE(machine.intro, nullptr);

    // The intro is drawn once more in the frame in which it finishes; the game is built in the update.
    machine.draw(timer);
    machine.update(timer);
    EXPECT_EQ(machine.state, StateMachine::GameState);
    EXPECT_EQ(machine.intro, nullptr);
    ASSERT_NE(machine.game, nullptr);

    machine.destroyState();
    EXPECT_EQ(machine.game, nullptr);
    EXPECT_EQ(machine.state, StateMachine::GameState);
}

TEST(StateMachine, AnUnknownStateDoesNothing)
{
    StateMachine machine;
    machine.state = 2;
    FrameTimer timer;
    machine.createState();
    machine.draw(timer);
    machine.update(timer);
    machine.destroyState();
    EXPECT_EQ(machine.state, 2);
    EXPECT_EQ(machine.intro, nullptr);
    EXPECT_EQ(machine.game, nullptr);
}
