#include "intro/intro.h"

#include "platform/platform.h"

#include <GL/glew.h>

void Intro::load() {}

bool Intro::update(float) { return !shown; }

void Intro::draw()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::swapBuffers();
    shown = true;
}

void Intro::release() {}
