/*
 * Forwards drawing and updating to the intro or the game, whichever is live, and performs the one
 * change between them. Creating and destroying both go by the current value of state. A change
 * must therefore destroy first, then set state, then create.
 */
#include "core/state_machine.h"

#include "core/frame_timer.h"
#include "core/game.h"
#include "intro/intro.h"

void StateMachine::createState()
{
    if (state == IntroState) {
        intro = new Intro();
        intro->load();
    } else if (state == GameState) {
        game = new Game();
        game->setDifficulty(difficulty);
        game->init();
    }
}

// The null checks make a repeated call harmless, as does clearing the pointer after the delete.
void StateMachine::destroyState()
{
    if (state == IntroState) {
        if (!intro) return;
        intro->release();
        delete intro;
        intro = nullptr;
    } else if (state == GameState) {
        if (!game) return;
        game->shutdown();
        delete game;
        game = nullptr;
    }
}

void StateMachine::draw(const FrameTimer& timer)
{
    if (state == IntroState && intro) {
        intro->draw();
    } else if (state == GameState && game) {
        game->draw(timer);
    }
}

void StateMachine::update(const FrameTimer& timer, const FrameInput& input)
{
    if (state == IntroState && intro) {
        if (!intro->update(static_cast<float>(timer.delta()), input)) {
            // Read before destroyState() deletes the intro; createState() then passes it to the
            // game ahead of init().
            difficulty = intro->difficulty();
            destroyState();
            state = GameState;
            createState();
        }
    } else if (state == GameState && game) {
        game->update(timer, input);
    }
}
