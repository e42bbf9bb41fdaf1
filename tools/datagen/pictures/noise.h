#pragma once

#include <cstdint>

// Smooth lattice noise for the painted surfaces. Every function is a pure function of its arguments
// and the seed, so pictures come out the same on every run.

// Gradient noise in 3D, roughly -1 to 1.
float noise3(float x, float y, float z, std::uint32_t seed);
// Fractal sum of 'octaves' layers of noise3, each twice as fine and 'gain' times as strong; about -1 to 1.
float fbm3(float x, float y, float z, int octaves, std::uint32_t seed, float gain = 0.5f);
// 2D noise that repeats every 'period' lattice cells in x and y (for tiles that wrap).
float tileNoise(float x, float y, int period, std::uint32_t seed);
float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed);
// Distances to the nearest and second-nearest of one random feature point per cell, in 3D.
struct CellDistances {
    float nearest, second;
};
CellDistances cells3(float x, float y, float z, std::uint32_t seed);

// The point on the unit sphere that texture coordinate (u, v) of a wrap-around planet texture shows:
// u runs once around the equator, v from pole to pole. Sampling 3D noise there leaves no seam.
struct SpherePoint {
    float x, y, z;
};
SpherePoint spherePoint(float u, float v);
