/*
 * Holds the switches that keys, simulation and drawing share; each start value stands both at its
 * definition and in the reset, and the two must agree.
 */
#include "core/game_state.h"

#include "core/game_phase.h"
#include "render/camera.h"

Skybox* skybox = nullptr;
Mygui* gui = nullptr;
RenderOptions* renderOptions = nullptr;

Camera camera;

int levelNumber = 1;
bool paused = false;
bool helpVisible = false;
bool skipLevelRequested = false;
int gameSpeed = 1;
bool healthBarsVisible = true;
bool gameCompleted = false;
bool enemyRemovedThisFrame = false;

// Opaque black, still Phase::Fade; 256 would read as Phase::LostPicture under this fadeMode.
int fadeValue = 255;
int fadeMode = FadeSunDestroyed;

bool motionBlurEnabled = false;
bool bloomEnabled = false;
float worldDrawTime = 0.0f;

int lastMouseX = -1;
int lastMouseY = -1;

void resetGameState()
{
    levelNumber = 1;
    paused = false;
    helpVisible = false;
    // Replaces the whole object, so a switch added to GamePhase with a default initialiser needs
    // no line here.
    gamePhase = GamePhase{};
    skipLevelRequested = false;
    gameSpeed = 1;
    healthBarsVisible = true;
    gameCompleted = false;
    enemyRemovedThisFrame = false;
    fadeValue = 255;
    fadeMode = FadeSunDestroyed;
    motionBlurEnabled = false;
    bloomEnabled = false;
    worldDrawTime = 0.0f;
    lastMouseX = -1;
    lastMouseY = -1;
}
