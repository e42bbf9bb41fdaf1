#pragma once

#include "render/game_object.h"
#include "render/texture.h"
#include "world/sphere.h"

// The star the player defends, at the origin: a textured core inside two glow shells that turn
// against each other, and a camera-facing corona whose colour, size and pulse show the health left.
// The game keeps the health itself and hands the sun the ratio to the level's full health.
class Sun : public GameObject {
public:
    Sun();

    // Turns the core and the outer shell and advances the pulse clock by one simulation step.
    void update(float dt);
    // Not clamped: it falls below 0 once the health is gone.
    void setHealthRatio(float ratio) { healthRatio = ratio; }
    // Core and shells at the current modelview origin.
    void draw(float dt);
    // The corona quad at the current modelview origin, facing the viewer; blended, writes no depth.
    void drawCorona();

    // Corona half-size and colour for the current health and time.
    float coronaHalfSize() const;
    void coronaColour(float rgba[4]) const;

    Sphere core;
    Sphere innerShell;
    Sphere outerShell;
    float coreAngle = 0.0f;        // degrees
    float innerShellAngle = 0.0f;  // degrees; nothing turns it
    float outerShellAngle = 0.0f;  // degrees
    TextureFile coronaTexture;
    float time = 0.0f;             // seconds of updates since construction
    float healthRatio = 1.0f;
};
