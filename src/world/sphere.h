#pragma once

#include "render/game_object.h"
#include "render/texture.h"

class GLUquadric;

// A textured sphere around the current modelview origin, 50 slices by 20 stacks: the body of every
// planet and the layers of the sun. Its geometry is compiled into a display list when first drawn
// with lists on (again after the radius changed); the draw mode's display-list switch picks between
// replaying that list and tessellating through the quadric every frame. Until it is drawn it holds
// no OpenGL object, so planets and the sun can be built and played without a context.
class Sphere : public GameObject {
public:
    Sphere();
    ~Sphere() override;
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;

    void setRadius(float r);
    void setTexture(const char* path);  // through the texture cache, loaded when first drawn
    // Applies the material and draws with the texture bound; leaves texture 0 bound and changes no
    // other state (texturing itself is the caller's to enable). dt is unused.
    void draw(float dt) const;

    TextureFile texture;
    GLUquadric* quadric = nullptr;  // plain memory; GLU makes no OpenGL object for it
    float radius = 1.0f;

private:
    void compileDisplayList() const;

    // The geometry's list and the radius it was compiled for; made on demand by draw.
    mutable unsigned int displayList = 0;
    mutable float listRadius = 0.0f;
};
