#include "world/sphere.h"

#include "render/draw_mode.h"

#include <GL/glew.h>
#include <GL/glu.h>

namespace {
constexpr int Slices = 50;
constexpr int Stacks = 20;
}  // namespace

Sphere::Sphere() : quadric(gluNewQuadric())
{
    gluQuadricTexture(quadric, GL_TRUE);
}

// The display list is left to the context: spheres live as long as the game's GL state.
Sphere::~Sphere() { gluDeleteQuadric(quadric); }

void Sphere::setRadius(float r) { radius = r; }

void Sphere::setTexture(const char* path) { texture = TextureFile(path); }

void Sphere::draw(float) const
{
    applyMaterial();
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(texture.glName()));
    if (DrawMode::instance().displayLists) {
        if (displayList == 0 || listRadius != radius) compileDisplayList();
        glCallList(displayList);
    } else {
        gluSphere(quadric, radius, Slices, Stacks);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Sphere::compileDisplayList() const
{
    if (displayList != 0) glDeleteLists(displayList, 1);
    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    gluSphere(quadric, radius, Slices, Stacks);
    glEndList();
    listRadius = radius;
}
