#include "render/texture.h"

#include "render/tga_image.h"

#include <GL/glew.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

// A path named to the cache; its texture exists once the file has been tried.
struct TextureCacheEntry {
    std::string path;
    bool tried = false;
    bool failed = false;
    GLuint name = 0;  // the texture, an empty (white) one for a failed file
    bool opaque = true;  // sampling it always gives alpha 1; known once tried
};

namespace {

// Looked up by any string type, so naming a cached path allocates nothing.
using TextureCache = std::map<std::string, TextureCacheEntry, std::less<>>;

// Never shrinks, so entries stay where TextureFiles point: they live until the process ends,
// failed loads included.
TextureCache& textureCache()
{
    static auto* const cache = new TextureCache();
    return *cache;
}

// One white texel for skins that failed; made on first use, like the cache's textures.
GLuint whiteTexture = 0;

// Bilinear and trilinear, as initTextureFilters sets them.
int magFilterMode = 1;
int minFilterMode = 2;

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilters[magFilterMode]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilters[minFilterMode]);
}

void applyFilterModesToAll()
{
    for (const auto& [path, entry] : textureCache()) {
        if (!entry.tried) continue;
        glBindTexture(GL_TEXTURE_2D, entry.name);
        applyFilterModes();
    }
}

// Reads the entry's file into a new texture; a texture first drawn after the player changed the
// filters gets them like every texture before it.
void load(TextureCacheEntry& entry)
{
    glGenTextures(1, &entry.name);
    entry.tried = true;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    if (!uploadTga(entry.path.c_str())) {
        std::fprintf(stderr, "[texture] loading of %s failed..\n", entry.path.c_str());
        std::fflush(stderr);
        makeWhite(entry.name);
        entry.failed = true;
        return;
    }
    applyFilterModes();
    entry.opaque = textureIsOpaque(entry.name);
}

TextureCacheEntry& cacheEntry(std::string_view path)
{
    TextureCache& cache = textureCache();
    auto at = cache.find(path);
    if (at == cache.end()) {
        at = cache.emplace(std::string(path), TextureCacheEntry()).first;
        at->second.path = at->first;
    }
    return at->second;
}

}  // namespace

unsigned int loadTexture(const char* path)
{
    TextureCacheEntry& entry = cacheEntry(path);
    if (entry.tried) return entry.name;
    load(entry);
    return entry.failed ? 0 : entry.name;
}

TextureFile::TextureFile(std::string_view path) : entry(&cacheEntry(path)) {}

const std::string& TextureFile::path() const
{
    static const std::string none;
    return entry ? entry->path : none;
}

unsigned int TextureFile::glName() const
{
    if (!entry) return 0;
    if (!entry->tried) load(*entry);
    return entry->failed ? 0 : entry->name;
}

bool TextureFile::loaded() const { return entry && entry->tried; }

bool TextureFile::opaque() const
{
    glName();
    return !entry || entry->opaque;
}

unsigned int textureOrWhite(unsigned int name)
{
    if (name != 0) return name;
    // Texture 0 itself stays without an image: other drawing relies on it switching texturing off.
    if (whiteTexture == 0 || !glIsTexture(whiteTexture)) {
        glGenTextures(1, &whiteTexture);
        makeWhite(whiteTexture);
    }
    return whiteTexture;
}

int cachedTextureCount()
{
    int n = whiteTexture != 0 && glIsTexture(whiteTexture) ? 1 : 0;
    for (const auto& [path, entry] : textureCache()) n += entry.tried && glIsTexture(entry.name) ? 1 : 0;
    return n;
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
    applyFilterModesToAll();
    return magFilterMode;
}

int cycleMipmapFilter()
{
    minFilterMode = (minFilterMode + 1) % 3;
    applyFilterModesToAll();
    return minFilterMode;
}
