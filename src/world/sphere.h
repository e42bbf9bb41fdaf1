#pragma once

#include "render/game_object.h"

class GLUquadric;

// A textured sphere around the current modelview origin, 50 slices by 20 stacks: the body of every
// planet and the layers of the sun. Its geometry is compiled once into a display list (again when the
// radius changes); the draw mode's display-list switch picks between replaying that list and
// tessellating through the quadric every frame.
class Sphere : public GameObject {
public:
    Sphere();
    ~Sphere() override;
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;

    void setRadius(float r);
    void setTexture(const char* path);  // through the texture cache
    // Applies the material and draws with the texture bound; leaves texture 0 bound and changes no
    // other state (texturing itself is the caller's to enable). dt is unused.
    void draw(float dt) const;

    unsigned int texture = 0;
    GLUquadric* quadric = nullptr;
    float radius = 1.0f;
    unsigned int displayList = 0;

private:
    void compileDisplayList();
};
