#pragma once

#include "render/game_object.h"
#include "render/texture.h"

#include <array>

class GLUquadric;

// A textured sphere around the current modelview origin: the body of every planet and the layers
// of the sun. It is cut as finely as its size on screen needs, at most 50 slices by 20 stacks (a
// planet filling a good part of the view) and at least 12 by 6 (a few pixels across): finer cuts
// only make more triangles smaller than a pixel, which a software rasteriser pays for one by one.
// Each cut is compiled into a display list when first drawn with lists on (all again after the
// radius changed); the draw mode's display-list switch picks between replaying a list and
// tessellating through the quadric every frame. Until it is drawn it holds no OpenGL object, so
// planets and the sun can be built and played without a context.
class Sphere : public GameObject {
public:
    // How finely a sphere is cut: slices around its axis, stacks from pole to pole.
    struct Detail {
        int slices;
        int stacks;
    };
    // From the finest to the coarsest.
    static constexpr std::array<Detail, 6> Details = {{{50, 20}, {40, 16}, {32, 13}, {24, 10}, {18, 8}, {12, 6}}};

    // On for play. Off, every sphere is cut 50 x 20 and its back faces are drawn, as before the
    // cuts followed the size on screen: the reference the benchmark measures and compares against.
    static inline bool fitToScreen = true;

    // The coarsest cut whose outline stays within half a pixel of the true circle for a
    // sphere this many pixels in radius on screen.
    static int detailFor(float pixelRadius);

    Sphere();
    ~Sphere() override;
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;

    void setRadius(float r);
    void setTexture(const char* path);  // through the texture cache, loaded when first drawn
    // Applies the material and draws with the texture bound, cut for the size it comes out on
    // screen through the current matrices and viewport; leaves texture 0 bound and changes no
    // other state (texturing itself is the caller's to enable). dt is unused.
    void draw(float dt) const;
    // How many pixels in radius the sphere covers on screen through the current matrices and
    // viewport; a huge number when the eye is at or inside it.
    float pixelRadiusOnScreen() const;

    TextureFile texture;
    GLUquadric* quadric = nullptr;  // plain memory; GLU makes no OpenGL object for it
    float radius = 1.0f;

private:
    unsigned int listFor(int detail) const;
    void deleteLists() const;

    // Each cut's list (0 until first drawn with lists on) and the radius they were compiled for.
    mutable std::array<unsigned int, Details.size()> lists{};
    mutable float listRadius = 0.0f;
};
