#pragma once

#include "platform/platform.h"
#include "render/matrix4.h"

// The view orbits the sun at the world origin: a distance along the view axis and an orientation
// of the world relative to the eye. Turned with A/D/W/S and right-mouse drag, zoomed with the wheel.
class Camera {
public:
    static constexpr float minDistance = 3.0f;    // exclusive bounds of zooming
    static constexpr float maxDistance = 100.0f;
    static constexpr float keyTurnSpeed = 100.0f;  // degrees per second

    Camera();

    // Loads the view into the current (modelview) matrix and puts light 0 at the orbit centre,
    // where the sun is.
    void apply() const;

    // Turns the view in eye space like a trackball: yaw about the screen's vertical axis, pitch
    // about its horizontal axis, in degrees. Turning by (0, 0) changes nothing.
    void rotate(float yaw, float pitch);

    // Turning by the keys held and zooming by the wheel over a frame of dt seconds. A wheel notch
    // moves the distance by 1 unless that would leave (3, 100). A caller that runs no frames of
    // its own leaves the input out and the keys are read as they are now.
    void update(float dt, const FrameInput& input = platform::readInput());

    float distance;
    Matrix4 rotation;
};
