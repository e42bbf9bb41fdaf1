/*
 * Writes small TGA pictures into the build tree, loads them by path and reads the outcome back
 * through OpenGL queries and captured stderr. A window is opened before any texture is loaded,
 * because the loads and queries need its current context. The cache and the chosen filters are
 * state behind the free functions, so the tests use distinct file names and call
 * initTextureFilters() before they count filter steps. Helpers that read a parameter change the 2D
 * binding, which makes the order of checks matter.
 */
#include "render/texture.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "tga_fixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

using tga::Bytes;

namespace {

// Returns the 2D texture bound on the active unit, 0 for none. Tests bind 0 first and call this
// afterwards to see whether the code in between touched the binding.
GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// Leaves `texture` bound, since glGetTexParameteriv reads from the bound texture. Any check of
// boundTexture() that concerns the code under test has to run before this.
GLint parameter(GLuint texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A file per test, so cached paths never meet a texture from another test's context.
std::string fixture(const std::string& name, const Bytes& bytes)
{
    const std::string path = buildPath("texture_test_" + name + ".tga");
    tga::writeFile(path, bytes);
    return path;
}

// 2 x 4 RGB, top row first: each row one colour, red, green, blue, white.
const Bytes rows = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255};

}  // namespace

TEST(Texture, UploadsBottomRowFirstWithMipmapsAndDefaultFilters)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const std::string path = fixture("rows", tga::uncompressed(2, 4, 3, rows));

    const GLuint name = loadTexture(path.c_str());
    ASSERT_NE(name, 0u);
    EXPECT_EQ(boundTexture(), GLint(name));

    Bytes level0(2 * 4 * 3);
    // A row is 2 x 3 = 6 bytes. The default pack alignment of 4 would pad rows to 8 bytes, which
    // shifts the later rows and writes past the 24-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
    // Texture row 0 (t = 0) is the picture's bottom row.
    EXPECT_EQ(Bytes(level0.begin(), level0.begin() + 6), Bytes(rows.end() - 6, rows.end()));
    EXPECT_EQ(Bytes(level0.end() - 6, level0.end()), Bytes(rows.begin(), rows.begin() + 6));

    GLint width = 0, height = 0;
    // Sizes halve per level and stop at 1: 2 x 4, then 1 x 2, then 1 x 1, so level 2 is the last
    // one.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 1);  // the chain reaches 1 x 1
    EXPECT_EQ(height, 1);
    EXPECT_EQ(parameter(name, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    std::remove(path.c_str());
}

TEST(Texture, CachesByTheExactPathString)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const std::string path = fixture("cached", tga::uncompressed(2, 4, 3, rows));
    // Names the same file on disk through a different string. The cache compares strings, so this
    // spelling gets a texture of its own.
    const std::string otherSpelling = buildPath(".//texture_test_cached.tga");

    const GLuint first = loadTexture(path.c_str());
    // Unbinds the texture so that the check after the second load can tell a plain lookup from one
    // that binds.
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(loadTexture(path.c_str()), first);
    EXPECT_EQ(boundTexture(), 0) << "a cache hit touches no OpenGL state";
    const GLuint second = loadTexture(otherSpelling.c_str());
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    std::remove(path.c_str());
}

TEST(Texture, AFailedLoadReportsOnceAndThenReturnsTheEmptyTexture)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    Bytes cut = tga::uncompressed(2, 4, 3, rows);
    // Drops the last texel: 18 header bytes and 24 pixel bytes make 42, of which 39 remain while
    // the header still promises 2 x 4.
    cut.resize(cut.size() - 3);
    const std::string truncated = fixture("truncated", cut);
    const std::string missing = buildPath("texture_test_missing.tga");
    const std::string notAPicture = buildPath("CMakeCache.txt");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A complete, well-formed file whose single row is one texel wider than the context allows, so
    // the size limit is the reason for the failure and not the data.
    const std::string tooWide = fixture("too_wide", tga::uncompressed(maxSize + 1, 1, 3, Bytes(std::size_t(maxSize + 1) * 3, 9)));

    // The first load returns 0 with one message. The second returns a non-zero name silently,
    // which shows that the failure was remembered under its path.
    for (const std::string& path : {missing, truncated, notAPicture, tooWide}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadTexture(path.c_str()), 0u) << path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[texture] loading of " + path + " failed..\n");

        testing::internal::CaptureStderr();
        const GLuint again = loadTexture(path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
        EXPECT_NE(again, 0u) << path;
        // glIsTexture is false for a name that was generated but not yet bound, so this also
        // proves that the texture object exists.
        EXPECT_TRUE(glIsTexture(again)) << path;
    }
    std::remove(truncated.c_str());
    std::remove(tooWide.c_str());
}

TEST(Texture, FilterCyclesApplyToEveryCachedTexture)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // The z puts these two paths after the other texture_test_ files, whose entries may still be
    // in the cache, so b is the last one the filter cycle visits.
    const std::string a = fixture("zcycle_a", tga::uncompressed(2, 4, 3, rows));
    const std::string b = fixture("zcycle_b", tga::uncompressed(2, 4, 3, rows));
    const GLuint textures[] = {loadTexture(a.c_str()), loadTexture(b.c_str())};
    initTextureFilters();

    // Indexed by the number cycleTextureFilter() returns: 0 is nearest, 1 is linear. The first
    // step after initTextureFilters() lands on 0, and the third step wraps back to it.
    const GLint magnification[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST};
    for (int expected : {0, 1, 0}) {
        EXPECT_EQ(cycleTextureFilter(), expected);
        // Has to come before the parameter() calls below, which bind textures themselves.
        EXPECT_EQ(boundTexture(), GLint(textures[1])) << "the last texture in path order stays bound (these sort last)";
        for (GLuint t : textures) EXPECT_EQ(parameter(t, GL_TEXTURE_MAG_FILTER), magnification[expected]);
        for (GLuint t : textures) EXPECT_EQ(parameter(t, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    }
    const GLint minification[] = {GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    // Three modes, so the fourth step wraps to 0. Magnification stays GL_NEAREST throughout
    // because the loop above ended on index 0, and the two cycles are independent.
    for (int expected : {0, 1, 2, 0}) {
        EXPECT_EQ(cycleMipmapFilter(), expected);
        for (GLuint t : textures) EXPECT_EQ(parameter(t, GL_TEXTURE_MIN_FILTER), minification[expected]);
        for (GLuint t : textures) EXPECT_EQ(parameter(t, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    }
    std::remove(a.c_str());
    std::remove(b.c_str());
}

// What the world's objects hold: a path named without a context, read by the first draw. A texture
// first drawn after the player changed the filters must look like every texture before it.
TEST(Texture, AFileNamedIsReadOnFirstUseWithThePlayersFilters)
{
    const std::string path = fixture("named", tga::uncompressed(2, 4, 3, rows));
    const std::string missing = buildPath("texture_test_named_missing.tga");
    // No window yet: naming touches no OpenGL.
    const TextureFile file(path), copy = file, absent(missing), none;
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(none.path(), "");
    EXPECT_FALSE(file.loaded());
    EXPECT_FALSE(absent.loaded());

    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    initTextureFilters();
    // One step of each cycle selects nearest for both filters while the file is still unread. The
    // later parameter checks would see the linear defaults if a first load ignored that choice.
    EXPECT_EQ(cycleTextureFilter(), 0);
    EXPECT_EQ(cycleMipmapFilter(), 0);
    const GLuint name = file.glName();
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(file.loaded());
    // The copy was made before anything was read, so it can only know of the load through the
    // shared entry.
    EXPECT_TRUE(copy.loaded()) << "copies share the cache's entry";
    EXPECT_EQ(copy.glName(), name);
    EXPECT_EQ(loadTexture(path.c_str()), name);
    EXPECT_EQ(parameter(name, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(name, GL_TEXTURE_MIN_FILTER), GL_NEAREST);

    // A file that fails is reported once and stays 0, drawn untextured.
    testing::internal::CaptureStderr();
    // Asked twice under one capture: the expected text holds a single message. Unlike a repeated
    // loadTexture(), a TextureFile keeps returning 0 after the failure.
    EXPECT_EQ(absent.glName(), 0u);
    EXPECT_EQ(absent.glName(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[texture] loading of " + missing + " failed..\n");
    EXPECT_EQ(none.glName(), 0u);
    EXPECT_FALSE(none.loaded());
    initTextureFilters();
    std::remove(path.c_str());
}

TEST(Texture, OnlyFormatsWithoutAlphaCountAsOpaque)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const Bytes opaqueAlpha(2 * 4 * 4, 255);  // every texel's alpha is 255, but the format has alpha
    const std::string rgb = fixture("opaque_rgb", tga::uncompressed(2, 4, 3, rows));
    const std::string rgba = fixture("opaque_rgba", tga::uncompressed(2, 4, 4, opaqueAlpha));
    Bytes grey = tga::header(3, 2, 2, 8);
    grey.insert(grey.end(), {10, 20, 30, 40});
    const std::string greyPath = fixture("opaque_grey", grey);
    // 16 bits per pixel means a grey byte followed by an alpha byte, so these eight bytes are four
    // texels, one with alpha 128.
    Bytes greyAlpha = tga::header(3, 2, 2, 16);
    greyAlpha.insert(greyAlpha.end(), {10, 0, 20, 255, 30, 128, 40, 255});
    const std::string greyAlphaPath = fixture("opaque_grey_alpha", greyAlpha);
    const std::string missing = buildPath("texture_test_opaque_missing.tga");

    // Holds a reference, so the path strings above must outlive the table.
    struct Case {
        const std::string& path;
        bool opaque;
    };
    const Case cases[] = {{rgb, true}, {rgba, false}, {greyPath, true}, {greyAlphaPath, false}, {missing, true}};
    for (const Case& c : cases) {
        // Swallows the message that the missing file causes. Its first load returns 0, so that
        // case asks about texture 0.
        testing::internal::CaptureStderr();
        const GLuint name = loadTexture(c.path.c_str());
        testing::internal::GetCapturedStderr();
        // Clears what the load bound, so the binding check below concerns textureIsOpaque() alone.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(textureIsOpaque(name), c.opaque) << c.path;
        EXPECT_EQ(boundTexture(), 0) << "the binding stays as it was";
    }
    EXPECT_TRUE(textureIsOpaque(0)) << "no texture samples as opaque black";
    for (const std::string* path : {&rgb, &rgba, &greyPath, &greyAlphaPath}) std::remove(path->c_str());
}
