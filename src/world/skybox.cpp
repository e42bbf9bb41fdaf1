#include "world/skybox.h"

#include "render/exact_shortcuts.h"
#include "render/texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <iterator>

namespace {

const char* const faceTextures[Skybox::FaceCount] = {
    "data/textures/other/skybox/stars_up.tga", "data/textures/other/skybox/stars_dn.tga",
    "data/textures/other/skybox/stars_lf.tga", "data/textures/other/skybox/stars_rt.tga",
    "data/textures/other/skybox/stars_bk.tga", "data/textures/other/skybox/stars_fr.tga",
};

struct Corner {
    float s, t;
    float x, y, z;
};

struct FaceQuad {
    Skybox::Face face;
    Corner corners[4];
};

constexpr float E = 1000.0f;  // half the edge of the cube
constexpr float R = 4.0f;     // each texture repeats 4 x 4 times across a face

// In drawing order. The "up" stars lie on the bottom face and the "down" stars on the top one.
const FaceQuad faces[] = {
    {Skybox::Back, {{R, 0, -E, -E, -E}, {0, 0, E, -E, -E}, {0, R, E, E, -E}, {R, R, -E, E, -E}}},
    {Skybox::Front, {{0, 0, -E, -E, E}, {R, 0, E, -E, E}, {R, R, E, E, E}, {0, R, -E, E, E}}},
    {Skybox::Left, {{0, 0, -E, -E, -E}, {R, 0, -E, -E, E}, {R, R, -E, E, E}, {0, R, -E, E, -E}}},
    {Skybox::Right, {{R, 0, E, -E, -E}, {0, 0, E, -E, E}, {0, R, E, E, E}, {R, R, E, E, -E}}},
    {Skybox::Up, {{0, R, -E, -E, -E}, {R, R, -E, -E, E}, {R, 0, E, -E, E}, {0, 0, E, -E, -E}}},
    {Skybox::Down, {{0, 0, -E, E, -E}, {R, 0, -E, E, E}, {R, R, E, E, E}, {0, R, E, E, -E}}},
};

}  // namespace

Skybox::Skybox()
{
    for (int face = 0; face < FaceCount; ++face) textures[face] = TextureFile(faceTextures[face]);
    const float white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    setAmbient(white);
}

bool Skybox::opaqueTextures() const
{
    return std::all_of(std::begin(textures), std::end(textures), [](const TextureFile& face) { return face.opaque(); });
}

bool Skybox::replacesView() const
{
    GLint polygonModes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    return polygonModes[0] == GL_FILL && polygonModes[1] == GL_FILL && opaqueTextures();
}

void Skybox::draw(float) const
{
    glColor4f(1, 1, 1, 1);
    applyMaterial();
    // A picture painted once stands in for the faces only where nothing below can show through.
    if (ViewPicture::enabled && replacesView())
        picture.show([this] { drawFaces(); });
    else
        drawFaces();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void Skybox::drawFaces() const
{
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // Opaque faces in white replace what lies below exactly; blending them would read and write
    // back every pixel of the view for nothing.
    const bool skipBlending = exactShortcuts && opaqueTextures() && glIsEnabled(GL_BLEND);
    if (skipBlending) glDisable(GL_BLEND);

    for (const FaceQuad& quad : faces) {
        glBindTexture(GL_TEXTURE_2D, textures[quad.face].glName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBegin(GL_QUADS);
        for (const Corner& c : quad.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }

    if (skipBlending) glEnable(GL_BLEND);
    glPopMatrix();
}
