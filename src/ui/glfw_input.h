#pragma once

#include <guichan/input.hpp>
#include <guichan/keyinput.hpp>
#include <guichan/mouseinput.hpp>

// The widget library's input source. Mouse events are pushed by the game's mouse callbacks and the
// wheel is read from the platform layer on every poll; keys use the platform layer's codes.
// Both queues belong to the whole process, not to one input object: events pushed before the GUI
// exists wait there until it clears them.
class GLFWInput : public gcn::Input {
public:
    GLFWInput();  // remembers the current wheel position, so turns made before it cause no events

    bool isKeyQueueEmpty() override;
    gcn::KeyInput dequeueKeyInput() override;  // throws gcn::Exception on an empty queue
    bool isMouseQueueEmpty() override;
    gcn::MouseInput dequeueMouseInput() override;  // throws gcn::Exception on an empty queue
    void _pollInput() override;  // polls events, turns wheel notches into events

    // button: 0 left, 1 right, 2 middle, anything else none; action: 1 press, 0 release, else a move.
    static void pushMouseInput(int button, int action, int x, int y);
    // key: a platform key code; action: 1 press, anything else release.
    static void pushKeyInput(int key, int action);
    static void clearQueues();

    // The widget library's key value for a platform key code; codes without a row pass unchanged.
    static int toWidgetKey(int key);

private:
    int mWheelPosition;
};

