#pragma once

#include <string>
#include <string_view>

// The texture cache: every image the 3D world draws with is loaded once, by path, as an OpenGL
// texture with a full mip-map chain, and the player's two quality settings (F4, F5) apply to all
// cached textures at once. Main thread only. Loading needs a current OpenGL context; naming a
// TextureFile does not.

// Returns the texture for the TGA file at `path`, loading it on first use; the path is the cache
// key exactly as given. A failed load prints "[texture] loading of <path> failed.." and returns 0;
// the path then stays cached as an empty texture, so later calls return that name and do not retry.
// The empty texture holds one white texel, so what is drawn with it shows lit and untextured.
// A freshly loaded texture is left bound, filtered as the player's settings say (bilinear and
// trilinear until they change).
unsigned int loadTexture(const char* path);

struct TextureCacheEntry;

// A texture of the cache known by its file, read and uploaded only when first asked for its name,
// which drawing does. The world's objects keep these, so that levels, models and effects can be
// loaded and played without an OpenGL context: the autoplayer runs without a display. Cheap to
// make and copy: it refers to the cache's entry for the path.
class TextureFile {
public:
    TextureFile() = default;  // none: its name is 0
    explicit TextureFile(std::string_view path);

    const std::string& path() const;  // empty for none
    // The OpenGL name, loading the file on the first call (a context must be current then): 0 for
    // none and for a file that failed, as loadTexture's first call returns it.
    unsigned int glName() const;
    bool loaded() const;  // whether the file has been read (or tried) yet
    // Whether sampling it always gives alpha 1 (see textureIsOpaque), loading the file on the first
    // call: known from the load on, so drawing may ask every frame. True for none and for a file
    // that failed, which draw white.
    bool opaque() const;

private:
    TextureCacheEntry* entry = nullptr;
};

// What lit geometry binds for its skin: the name itself, or for 0 (a skin that failed on its
// first load) a texture of one white texel, as the lighting program samples texture 0 as black.
unsigned int textureOrWhite(unsigned int name);

// The textures of the cache that exist in the current context, the white one included. They are
// kept until the process ends, whichever game or screen first asked for them.
int cachedTextureCount();

// True when sampling the texture always gives alpha 1: its format has no alpha channel (texture 0
// and empty textures sample as opaque). Leaves the binding as it was.
bool textureIsOpaque(unsigned int name);

// Sets the remembered modes back to bilinear / trilinear, the start values. Touches no texture.
void initTextureFilters();

// Magnification: 0 nearest, 1 bilinear. Advances 0 -> 1 -> 0, applies both modes to every cached
// texture and returns the new mode.
int cycleTextureFilter();

// Minification: 0 nearest without mip-maps, 1 nearest mip-map, 2 trilinear. Advances 0 -> 1 -> 2 -> 0,
// applies both modes to every cached texture and returns the new mode.
int cycleMipmapFilter();
