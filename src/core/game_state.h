#pragma once

// The game's module-level state: switches and values that the game sets and that drawing, the GUI
// and the render options read directly. One instance each for the whole program. Which screen the
// game is on, and what a key does there, is core/game_phase.h's to say from these switches.

class Camera;
class Skybox;
class Mygui;
class RenderOptions;

extern Skybox* skybox;                // created by Game::init
extern Mygui* gui;                    // created by Game::init
extern RenderOptions* renderOptions;  // created by Game::init, deleted by Game::shutdown

extern Camera camera;                 // never reset: the view carries over between levels

extern int levelNumber;               // number of the current level file, from 1
extern bool paused;                   // space bar; also set when the game is completed
extern bool helpVisible;              // F1: the GUI shows its help picture
extern bool skipLevelRequested;       // N: skip to the next level
extern int gameSpeed;                 // F: simulated seconds per real second, 1 to 3
extern bool healthBarsVisible;        // H: bars over damaged aliens; on at start
extern bool gameCompleted;            // no further level file, or an endless night lost: all updating stops until Enter
extern bool enemyRemovedThisFrame;

// Screen fade: 0 = clear, 1..255 = black overlay with that alpha, above 255 = a full-screen picture.
extern int fadeValue;
// Which picture shows while fadeValue is above 255.
enum FadeMode { FadeSunDestroyed = 0, FadeLevelComplete = 1, FadeGameCompleted = 2, FadeNightOver = 3 };
extern int fadeMode;

extern bool motionBlurEnabled;        // post-processing switches
extern bool bloomEnabled;
extern float worldDrawTime;           // seconds the last frame spent drawing planets and enemies

extern int lastMouseX;                // last cursor position seen by the mouse position callback
extern int lastMouseY;

// Puts every switch and value above back to its start value, as a fresh process has it: every Game
// construction calls it (the phase's own switches too), and so do the test fixtures, the autoplayer and the benchmark, which play
// several games in one process. The objects (skybox, gui, render options) and the camera are left
// alone: their owners replace them.
void resetGameState();
