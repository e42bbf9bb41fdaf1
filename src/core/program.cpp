#include "core/program.h"

#include "core/frame_timer.h"
#include "core/state_machine.h"
#include "platform/keys.h"
#include "render/shader.h"

#include <GL/glew.h>

#include <cstdio>

void setFixedOpenGlState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);

    const GLfloat modelAmbient[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);

    // Light 0 is a point light at the camera's origin; the camera places it anew every frame.
    const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 0.5f};
    const GLfloat position[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
}

int runProgram(platform::WindowMode mode)
{
    platform::init();
    platform::WindowHints hints;
    hints.mode = mode;
    if (!platform::openWindow(hints)) {
        std::fputs("[Error] Couldn't open GLFW window!\n", stderr);
        platform::terminate();
        return 0;
    }
    platform::setCursorVisible(true);
    platform::setSwapInterval(1);
    platform::setWindowTitle("Corvantis");
    setFixedOpenGlState();
    initShaders();

    // Both live until the process ends.
    static StateMachine* const machine = new StateMachine();
    static FrameTimer* const timer = new FrameTimer();
    timer->start(platform::time());
    machine->createState();

    for (;;) {
        timer->tick(platform::time());
        machine->draw(*timer);
        machine->update(*timer);
        if (platform::keyDown(key::Escape) || !platform::windowOpen()) break;
    }

    machine->destroyState();
    releaseShaders();
    platform::terminate();
    return 0;
}
