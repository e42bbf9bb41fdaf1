#pragma once

class Game;

// What no drawing of a scene can beat on this machine, drawn in the game's window with the game's
// viewport, projection and camera, and ending with the same buffer swap as a game frame.

// Clear and swap, nothing else.
void drawEmptyFrame();

// Counts of the primitives a game frame drew; the batched floor submits the same counts.
struct PrimitiveCounts {
    int particleQuads = 0;     // live particles of explosions and hits
    int enemyTriangles = 0;    // model triangles of every unfinished enemy
    int planetTriangles = 0;   // sphere triangles of every active planet
};
PrimitiveCounts countPrimitives(const Game& game);

// One client vertex array per kind (particle quads, enemy triangles, planets), each placed where the
// game put its objects, at roughly the size they have on screen. Built once, then replayed by
// drawBatchedFrame.
void prepareBatchedFloor(const Game& game);
void drawBatchedFrame();
