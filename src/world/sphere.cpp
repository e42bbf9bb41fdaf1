#include "world/sphere.h"

#include "math/pi.h"
#include "render/draw_mode.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float HugeRadius = 1e9f;
// Pixels between the cut's outline and the true circle. Half a pixel is below what four samples
// per pixel can show, yet it halves the sun's triangles, which a software rasteriser sets up and
// shades block by block however few pixels each covers.
constexpr float OutlineTolerance = 0.5f;

// Whether a closed body drawn now may skip its back faces: only filled (in wire frame the back
// lines show), only where no culling is already set up (the sun's shells cull their front faces on
// purpose), and only where nothing shows through the front faces. Not quite exact, so not one of
// the exact shortcuts: with the depth test passing equal depths, a back face could win a handful
// of pixels on the outline, where it meets a front face at the same depth.
bool backFacesHidden(const TextureFile& texture, const float* diffuse)
{
    if (glIsEnabled(GL_CULL_FACE)) return false;
    GLint culledFaces = GL_BACK;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_CULL_FACE_MODE, &culledFaces);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (culledFaces != GL_BACK || polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL) return false;
    return !glIsEnabled(GL_BLEND) || (diffuse[3] == 1.0f && texture.opaque());
}

}  // namespace

int Sphere::detailFor(float pixelRadius)
{
    // The cut's faces lie inside the sphere, deepest at the middle of the widest quads (at the
    // equator), half a diagonal away from their corners: r (1 - cos(d / 2)), where the diagonal d
    // spans 2 pi / slices around the axis and pi / stacks from pole to pole. The outline, seen
    // from any side, strays from the circle by no more than that.
    for (int detail = static_cast<int>(Details.size()) - 1; detail > 0; --detail) {
        const double around = 2.0 * pi / Details[detail].slices;
        const double along = pi / Details[detail].stacks;
        const double halfDiagonal = 0.5 * std::sqrt(around * around + along * along);
        if (pixelRadius * (1.0 - std::cos(halfDiagonal)) <= OutlineTolerance) return detail;
    }
    return 0;
}

Sphere::Sphere() : quadric(gluNewQuadric())
{
    gluQuadricTexture(quadric, GL_TRUE);
}

// Planets come and go with every level: each takes its sphere's lists along, or a long session
// would pile them up in the driver. A sphere never drawn has none, and maybe no context to ask.
Sphere::~Sphere()
{
    deleteLists();
    gluDeleteQuadric(quadric);
}

void Sphere::setRadius(float r) { radius = r; }

void Sphere::setTexture(const char* path) { texture = TextureFile(path); }

float Sphere::pixelRadiusOnScreen() const
{
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float scale = std::sqrt(modelview[0] * modelview[0] + modelview[1] * modelview[1] + modelview[2] * modelview[2]);
    const float r = radius * scale;
    // The clip w of the centre; its nearest point comes r closer (perspective) or just as close.
    const float w = projection[3] * modelview[12] + projection[7] * modelview[13] + projection[11] * modelview[14] + projection[15];
    const float nearest = projection[11] != 0.0f ? w - r : w;
    if (nearest <= 0.0f) return HugeRadius;
    const float pixelsPerUnit = 0.5f * std::max(std::fabs(projection[0]) * static_cast<float>(viewport[2]),
                                                std::fabs(projection[5]) * static_cast<float>(viewport[3]));
    return r * pixelsPerUnit / nearest;
}

void Sphere::draw(float) const
{
    applyMaterial();
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(texture.glName()));
    const int detail = fitToScreen ? detailFor(pixelRadiusOnScreen()) : 0;
    // Seen from outside, the front faces cover every pixel the back faces would.
    const bool cull = fitToScreen && backFacesHidden(texture, diffuse);
    if (cull) glEnable(GL_CULL_FACE);
    if (DrawMode::instance().displayLists)
        glCallList(listFor(detail));
    else
        gluSphere(quadric, radius, Details[detail].slices, Details[detail].stacks);
    if (cull) glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

unsigned int Sphere::listFor(int detail) const
{
    if (listRadius != radius) {
        deleteLists();
        listRadius = radius;
    }
    unsigned int& list = lists[detail];
    if (list) return list;
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    gluSphere(quadric, radius, Details[detail].slices, Details[detail].stacks);
    glEndList();
    return list;
}

void Sphere::deleteLists() const
{
    for (unsigned int& list : lists) {
        if (list) glDeleteLists(list, 1);
        list = 0;
    }
}
