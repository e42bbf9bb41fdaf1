#pragma once

#include "platform/platform.h"
#include "world/difficulty.h"

class FrameTimer;
class Intro;
class Game;

// The program's two states: the intro, then the game. The intro hands over to the game inside the
// update in which it reports that it has finished; the game never returns to the intro.
class StateMachine {
public:
    static constexpr int IntroState = 1;
    static constexpr int GameState = 3;

    void createState();   // builds the object of the current state and runs its start-up
    void destroyState();  // runs the current state's release and deletes it
    void draw(const FrameTimer& timer);
    // The frame's input goes to the intro or the game; left out, the keys are read as they are now.
    void update(const FrameTimer& timer, const FrameInput& input = platform::readInput());

    int state = IntroState;  // any other value makes every operation a no-op
    Intro* intro = nullptr;  // owned; only while state is IntroState
    Game* game = nullptr;    // owned; only while state is GameState
    Difficulty difficulty = Difficulty::Normal;  // chosen in the intro, the game's from its start
};
