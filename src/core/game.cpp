#include "core/game.h"

#include "platform/platform.h"

#include <GL/glew.h>

void Game::init() {}

void Game::update(const FrameTimer&) {}

void Game::draw(const FrameTimer&)
{
    glClearColor(0.02f, 0.02f, 0.08f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::swapBuffers();
}

void Game::shutdown() {}
