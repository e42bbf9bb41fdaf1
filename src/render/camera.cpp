#include "render/camera.h"

#include "platform/platform.h"

#include <GL/glew.h>

#include <cmath>

Camera::Camera() : distance(25.0f) {}

void Camera::apply() const
{
    glLoadIdentity();
    // Given in eye coordinates before the view transform, this is the point the camera orbits.
    const GLfloat lightPosition[] = {0.0f, 0.0f, -distance, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glTranslatef(0.0f, 0.0f, -distance);
    float columns[16];
    rotation.toColumnMajor(columns);
    glMultMatrixf(columns);
}

void Camera::rotate(float yaw, float pitch)
{
    const float angle = static_cast<float>(std::sqrt(double(yaw) * yaw + double(pitch) * pitch));
    // A turn by nothing has no axis; dividing by zero would fill the orientation with NaNs for good.
    if (!(angle > 0.0f)) return;
    Matrix4 turn;
    turn.makeRotation(angle, pitch / angle, yaw / angle, 0.0f);
    rotation.preMultiply(turn);
}

void Camera::update(float dt, const FrameInput& input)
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (input.held('A')) yaw = -keyTurnSpeed * dt;
    if (input.held('D')) yaw += keyTurnSpeed * dt;
    if (input.held('W')) pitch = -keyTurnSpeed * dt;
    if (input.held('S')) pitch += keyTurnSpeed * dt;
    rotate(yaw, pitch);  // a turn by nothing changes nothing

    const float zoomed = distance + static_cast<float>(input.wheel());
    if (zoomed > minDistance && zoomed < maxDistance) distance = zoomed;
}
