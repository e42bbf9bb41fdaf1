#pragma once

#include "render/game_object.h"
#include "render/texture.h"

#include <optional>

// The star cube behind everything: six faces at +-1000 around the world origin, drawn first
// without depth testing so that whatever comes after covers it.
class Skybox : public GameObject {
public:
    enum Face { Up, Down, Left, Right, Back, Front, FaceCount };

    Skybox();
    // Leaves texturing, depth testing and lighting enabled. dt is unused.
    void draw(float dt) const;

    TextureFile textures[FaceCount];  // loaded when first drawn

private:
    // No face lowers alpha below 1, so blending could change nothing; known once they are loaded.
    bool opaqueTextures() const;
    mutable std::optional<bool> opaque;
};
