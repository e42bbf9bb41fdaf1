#pragma once

#include "models/mesh.h"

#include <filesystem>
#include <string>
#include <vector>

// Writes key frames as an MD2 file (ident "IDP2", version 8). All frames must share frame 0's
// vertices and triangles; texture coordinates and triangles come from frame 0. Positions and
// normals are converted from the game's axes (X, Y, Z) to the file's (X, −Z, Y), which a loader
// turns back. Frames are named `frameName` followed by their number. Returns false when the frames
// disagree or do not fit the format, or when the file cannot be written.
bool writeMd2(const std::filesystem::path& path, const std::vector<Mesh>& frames, const std::string& frameName,
              const std::string& skinName);

// Index of the MD2 table normal nearest to `n` (given in the file's axes).
int nearestMd2Normal(Vec3 n);
