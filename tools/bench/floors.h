#pragma once

class Game;

// What no drawing of a scene can beat on this machine, drawn in the game's window with the game's
// viewport, projection and camera, and ending with the same buffer swap as a game frame.

// Clear and swap, nothing else.
void drawEmptyFrame();

// The primitives of the scene the batched floor replays.
struct PrimitiveCounts {
    int particleQuads = 0;    // particles of explosions and hits
    int enemyTriangles = 0;   // frame-0 model triangles of every unfinished enemy in view
    int planetTriangles = 0;  // sphere triangles of every active planet in view
    int sunTriangles = 0;     // the sun's core and both shells, when asked for
};

// Takes the game's current scene apart into eye-space vertex arrays, one per kind and texture:
// planets and enemies textured through the game's lighting program, explosion and hit squares
// facing the camera at their real size, colour and blending. Replayed by drawBatchedFrame with no
// per-object state at all, so it costs only the pixels and vertices the scene is made of. Spheres
// keep the full 50 x 20 tessellation. With the sky and the sun (the level scene's floor), the
// skybox is drawn first as the game draws it and the sun's three spheres join the batches.
PrimitiveCounts prepareBatchedFloor(const Game& game, bool withSkyAndSun = false);
void drawBatchedFrame();
