#include "render/texture.h"

#include "render/tga_image.h"

#include <GL/glew.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Never shrinks: entries live until the process ends, failed loads included.
std::map<std::string, GLuint>& textureCache()
{
    static auto* const cache = new std::map<std::string, GLuint>();
    return *cache;
}

int magFilterMode = 0;
int minFilterMode = 0;

constexpr GLint magFilters[] = {GL_NEAREST, GL_LINEAR};
constexpr GLint minFilters[] = {GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

GLenum pixelFormat(int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

// Uploads the image into the bound texture and builds its mip-map chain.
bool uploadTga(const char* path)
{
    TgaImage image;
    if (!readTgaFile(path, TgaImage::RowOrder::BottomFirst, image)) return false;
    // OpenGL would refuse the upload without a word and leave an empty texture behind.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width > maxSize || image.height > maxSize) return false;

    const GLenum format = pixelFormat(image.bytesPerPixel);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows are tightly packed, whatever their width
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glPopClientAttrib();
    glGenerateMipmapEXT(GL_TEXTURE_2D);
    return true;
}

// Gives the texture a single white texel. A texture without an image samples as black under the
// lighting program, so a skin that failed to load would hide its geometry; white leaves it lit
// and untextured, as fixed-function drawing shows it.
void makeWhite(GLuint name)
{
    const unsigned char white[3] = {255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, white);
}

void applyFilterModes()
{
    for (const auto& entry : textureCache()) {
        glBindTexture(GL_TEXTURE_2D, entry.second);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilters[magFilterMode]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilters[minFilterMode]);
    }
}

}  // namespace

unsigned int loadTexture(const char* path)
{
    const auto cached = textureCache().find(path);
    if (cached != textureCache().end()) return cached->second;

    GLuint name = 0;
    glGenTextures(1, &name);
    textureCache()[path] = name;
    glBindTexture(GL_TEXTURE_2D, name);

    if (!uploadTga(path)) {
        std::fprintf(stderr, "[texture] loading of %s failed..\n", path);
        std::fflush(stderr);
        makeWhite(name);
        return 0;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return name;
}

unsigned int textureOrWhite(unsigned int name)
{
    if (name != 0) return name;
    // Texture 0 itself stays without an image: other drawing relies on it switching texturing off.
    static GLuint white = 0;
    if (white == 0 || !glIsTexture(white)) {
        glGenTextures(1, &white);
        makeWhite(white);
    }
    return white;
}

bool textureIsOpaque(unsigned int name)
{
    if (name == 0) return true;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return alphaBits == 0;
}

void initTextureFilters()
{
    magFilterMode = 1;
    minFilterMode = 2;
}

int cycleTextureFilter()
{
    magFilterMode = (magFilterMode + 1) % 2;
    applyFilterModes();
    return magFilterMode;
}

int cycleMipmapFilter()
{
    minFilterMode = (minFilterMode + 1) % 3;
    applyFilterModes();
    return minFilterMode;
}
