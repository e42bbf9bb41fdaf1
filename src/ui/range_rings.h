#pragma once

class WorldView;

// While the building window is open, the chosen planet is ringed in the 3D view (a thick dashed
// ring, unlike any reach, which is a whole thinner line) and the reach of the chosen tower type is
// shown from where the next tower on it would stand, together with the faint reach of the towers
// already there; a tower the player picked is ringed in orange, with its reach. A reach is a sphere; what is drawn is its outline as
// the eye sees it, filled so faintly that the aliens inside stay plain to see. A faint ghost of the
// planet and of the chosen tower's reach stands where the planet will be when the next spawn
// group appears, so the player sees whether that planet will meet it.
// Drawn over the world in its modelview, with the fixed-function pipeline current.
void drawRangeRings(const WorldView& view);
