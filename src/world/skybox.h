#pragma once

#include "render/game_object.h"
#include "render/texture.h"
#include "render/view_picture.h"

// The star cube behind everything: six faces at +-1000 around the world origin, drawn first
// without depth testing so that whatever comes after covers it.
class Skybox : public GameObject {
public:
    enum Face { Up, Down, Left, Right, Back, Front, FaceCount };

    Skybox();
    // Leaves texturing, depth testing and lighting enabled. dt is unused. Filled faces of opaque
    // textures are painted once per view and copied while the camera holds still.
    void draw(float dt) const;

    // Whether the next draw puts an opaque colour on every pixel of the view, whatever lay there:
    // filled faces (not wire frame) of opaque textures, seen from inside the box as the camera always
    // is. Then a colour cleared there first would never show.
    bool replacesView() const;

    TextureFile textures[FaceCount];  // loaded when first drawn

private:
    // No face lowers alpha below 1, so blending could change nothing (loads the faces).
    bool opaqueTextures() const;
    void drawFaces() const;
    mutable ViewPicture picture;
};
