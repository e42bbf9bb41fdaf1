#pragma once

#include "render/game_object.h"

// The star cube behind everything: six faces at +-1000 around the world origin, drawn first
// without depth testing so that whatever comes after covers it.
class Skybox : public GameObject {
public:
    enum Face { Up, Down, Left, Right, Back, Front, FaceCount };

    Skybox();
    // Leaves texturing, depth testing and lighting enabled. dt is unused.
    void draw(float dt) const;

    unsigned int textures[FaceCount] = {};
    bool opaqueTextures = true;  // no face lowers alpha below 1, so blending could change nothing
};
