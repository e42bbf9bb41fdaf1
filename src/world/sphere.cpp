#include "world/sphere.h"

#include "render/draw_mode.h"
#include "render/texture.h"

#include <GL/glew.h>
#include <GL/glu.h>

namespace {
constexpr int Slices = 50;
constexpr int Stacks = 20;
}  // namespace

Sphere::Sphere() : quadric(gluNewQuadric())
{
    gluQuadricTexture(quadric, GL_TRUE);
    compileDisplayList();
}

// Planets come and go with every level: each takes its sphere's list along, or a long session
// would pile them up in the driver.
Sphere::~Sphere()
{
    glDeleteLists(displayList, 1);
    gluDeleteQuadric(quadric);
}

void Sphere::setRadius(float r)
{
    radius = r;
    glDeleteLists(displayList, 1);
    compileDisplayList();
}

void Sphere::setTexture(const char* path) { texture = loadTexture(path); }

void Sphere::draw(float) const
{
    applyMaterial();
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(texture));
    if (DrawMode::instance().displayLists)
        glCallList(displayList);
    else
        gluSphere(quadric, radius, Slices, Stacks);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Sphere::compileDisplayList()
{
    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    gluSphere(quadric, radius, Slices, Stacks);
    glEndList();
}
