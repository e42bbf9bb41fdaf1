#pragma once

#include "models/mesh.h"
#include "models/skin.h"

#include <span>

// A skin file of a model and the painter that makes it.
struct SkinRecipe {
    const char* file;  // below data/
    void (*paint)(Skin&);
};

// One generated model: how to build any of its key frames and which skins go with it.
struct ModelRecipe {
    const char* file;      // below data/
    const char* frameName; // frame names are this plus the frame number
    int frameCount;        // key frames of one loop; the last one leads back to the first
    int skinSize;          // the skin is square
    void (*build)(Mesh&, float phase);  // phase runs 0 to 1 over the loop
    SkinRecipe skins[3];   // unused rows have a null file
};

// Rows of the model table, one group per kind of user.
std::span<const ModelRecipe> enemyRecipes();
std::span<const ModelRecipe> towerRecipes();
std::span<const ModelRecipe> projectileRecipes();

// A point on a smooth closed loop: sin of the phase's angle, shifted by `offset` turns.
inline float wave(float phase, float offset = 0) { return std::sin(kTau * (phase + offset)); }
