#pragma once

#include "common/image.h"
#include "models/mesh.h"
#include "models/skin.h"

// Renders a tower model (one key frame, textured and lit) standing on a strip of planet against
// space, as the square picture the building panel shows. Software rendering keeps it independent
// of any display and byte-identical on every run.
Image renderTowerPicture(const Mesh& mesh, const Skin& skin, int size);
