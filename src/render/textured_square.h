#pragma once

// A square of half-size h centred on the origin of the current modelview's x-y plane, textured
// with the whole bound texture. The sun's corona faces the viewer by drawing it after the rotation
// has been taken out of the modelview matrix.
void drawTexturedSquare(float h);
