// The browser build's one difference in drawing: the OpenGL 1.x calls that Emscripten's legacy GL
// emulation over WebGL lacks or draws wrongly (array buffers), written here in terms of what it
// has, so the game, its GUI library
// and the desktop share one drawing code. Compiled into the browser build only; the desktop's
// driver has all of these itself.
//
// What they cannot do in the browser: a display list records only spheres (the one thing the game
// compiles into lists) and replays them from vertex arrays, the alpha size of a texture is not known
// (every texture counts as see-through, which only skips a shortcut), and the wire frame (F3) has
// no polygon mode to switch.
#include <GL/gl.h>
#include <GL/glu.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

extern "C" {
// The emulation's own entry points under their second names, for the calls wrapped here.
void emscripten_glBindFramebuffer(GLenum target, GLuint framebuffer);
void emscripten_glGenFramebuffers(GLsizei n, GLuint* names);
void emscripten_glDeleteFramebuffers(GLsizei n, const GLuint* names);
void emscripten_glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
void emscripten_glFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer);
GLenum emscripten_glCheckFramebufferStatus(GLenum target);
void emscripten_glBindBuffer(GLenum target, GLuint buffer);
void emscripten_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void emscripten_glDeleteBuffers(GLsizei n, const GLuint* names);
void emscripten_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void emscripten_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void emscripten_glNormalPointer(GLenum type, GLsizei stride, const void* pointer);
void emscripten_glGenRenderbuffers(GLsizei n, GLuint* names);
void emscripten_glDeleteRenderbuffers(GLsizei n, const GLuint* names);
void emscripten_glBindRenderbuffer(GLenum target, GLuint renderbuffer);
void emscripten_glRenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height);
GLboolean emscripten_glIsRenderbuffer(GLuint name);
void emscripten_glGenerateMipmap(GLenum target);
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels);
}

namespace {

// The emulation keeps the fixed-function state that WebGL has no query for in its own objects.
EM_JS(int, texture2dEnabled, (), { return GLImmediate.TexEnvJIT.getTexUnitType(0) == 0x0DE1 ? 1 : 0; });
EM_JS(void, readCurrentColor, (float* rgba), { HEAPF32.set(GLImmediate.clientColor, rgba >> 2); });

// The lighting the game changes: light 0 (its position as stored, already in eye space) and the
// material, as the emulation keeps them for its shaders.
constexpr int LightingFloats = 4 * 4 + 3 * 4 + 1;
EM_JS(void, readLighting, (float* out), {
    var at = out >> 2;
    [GLEmulation.lightAmbient[0], GLEmulation.lightDiffuse[0], GLEmulation.lightSpecular[0], GLEmulation.lightPosition[0],
     GLEmulation.materialAmbient, GLEmulation.materialDiffuse, GLEmulation.materialSpecular, GLEmulation.materialShininess]
        .forEach(function(values) { HEAPF32.set(values, at); at += values.length; });
});
EM_JS(void, writeLighting, (const float* from), {
    var at = from >> 2;
    [GLEmulation.lightAmbient[0], GLEmulation.lightDiffuse[0], GLEmulation.lightSpecular[0], GLEmulation.lightPosition[0],
     GLEmulation.materialAmbient, GLEmulation.materialDiffuse, GLEmulation.materialSpecular, GLEmulation.materialShininess]
        .forEach(function(values) { values.set(HEAPF32.subarray(at, at + values.length)); at += values.length; });
});

// The switches the game and its GUI library save with GL_ENABLE_BIT.
constexpr GLenum SavedCapabilities[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0,
                                        GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_FOG, GL_POLYGON_OFFSET_FILL};

// What one glPushAttrib saved: each group is kept whole, whichever bits asked for it.
struct SavedAttributes {
    GLbitfield mask = 0;
    std::vector<GLboolean> enabled;
    bool texture2d = false;
    GLint blendSource = GL_ONE, blendDestination = GL_ZERO;
    GLboolean depthMask = GL_TRUE;
    GLint depthFunction = GL_LESS;
    GLint scissor[4] = {};
    GLfloat color[4] = {1, 1, 1, 1};
    GLfloat lineWidth = 1.0f;
    GLint activeTexture = GL_TEXTURE0;
    GLint boundTexture = 0;
    GLint matrixMode = GL_MODELVIEW;
    GLint cullFace = GL_BACK, frontFace = GL_CCW;
    GLint textureEnvironment = GL_MODULATE;
    GLint viewport[4] = {};
    GLfloat clearColor[4] = {};
    GLfloat lighting[LightingFloats] = {};
};

std::vector<SavedAttributes>& attributeStack()
{
    static std::vector<SavedAttributes> stack;
    return stack;
}

void setEnabled(GLenum capability, bool on)
{
    if (on) glEnable(capability); else glDisable(capability);
}

std::vector<GLint>& alignmentStack()
{
    static std::vector<GLint> stack;
    return stack;
}

// A quadric is only its texture switch here: the game's quadrics draw spheres and nothing else.
struct Quadric {
    bool textured = false;
};

// A sphere as GLU cuts it (slices around the z axis, stacks from the south pole), as one list of
// triangles, kept per size and cut so a sphere is built once and drawn from vertex arrays in one
// call (the emulation draws client arrays from their start most reliably).
struct SphereMesh {
    std::vector<GLfloat> positions, normals, texCoords;
    GLsizei vertices = 0;
};

const SphereMesh& sphereMesh(double radius, int slices, int stacks)
{
    static std::map<std::tuple<double, int, int>, SphereMesh> meshes;
    SphereMesh& mesh = meshes[{radius, slices, stacks}];
    if (mesh.vertices) return mesh;
    constexpr double pi = 3.14159265358979323846;
    auto add = [&](int slice, int ring) {
        const double along = pi - pi * ring / stacks;
        const double around = 2.0 * pi * (slice == slices ? 0 : slice) / slices;
        const double x = -std::sin(around) * std::sin(along), y = std::cos(around) * std::sin(along);
        const double z = std::cos(along);
        mesh.normals.insert(mesh.normals.end(), {GLfloat(x), GLfloat(y), GLfloat(z)});
        mesh.positions.insert(mesh.positions.end(), {GLfloat(x * radius), GLfloat(y * radius), GLfloat(z * radius)});
        mesh.texCoords.insert(mesh.texCoords.end(), {GLfloat(slice) / slices, GLfloat(ring) / stacks});
        ++mesh.vertices;
    };
    for (int stack = 0; stack < stacks; ++stack) {
        for (int slice = 0; slice < slices; ++slice) {
            // Counter-clockwise seen from outside, as GLU's outward-facing sphere.
            add(slice, stack), add(slice + 1, stack), add(slice + 1, stack + 1);
            add(slice, stack), add(slice + 1, stack + 1), add(slice, stack + 1);
        }
    }
    return mesh;
}

// A sphere as a list holds it: the mesh and whether the quadric textured it.
struct RecordedSphere {
    const SphereMesh* mesh = nullptr;
    bool textured = false;
};

std::map<GLuint, RecordedSphere>& recordedSpheres()
{
    static std::map<GLuint, RecordedSphere> lists;
    return lists;
}
GLuint recordingList = 0;  // the list between glNewList and glEndList, 0 outside

void drawSphere(const RecordedSphere& sphere)
{
    const SphereMesh& mesh = *sphere.mesh;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    if (sphere.textured) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    if (sphere.textured) glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
    glDrawArrays(GL_TRIANGLES, 0, mesh.vertices);
    if (sphere.textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Array buffers as the emulation can draw them: it reads attributes from a bound buffer only when
// all of them lie interleaved in that one buffer, and the game's models keep positions, texture
// coordinates and normals in a buffer each. So an array buffer's contents are kept here and its
// offsets handed on as client arrays, which the emulation copies into its own buffer at each draw;
// the game's buffer mode streams its arrays anew for every draw anyway.
std::map<GLuint, std::vector<unsigned char>>& arrayBuffers()
{
    static std::map<GLuint, std::vector<unsigned char>> buffers;
    return buffers;
}
GLuint boundArrayBuffer = 0;

const void* clientPointer(const void* pointer)
{
    if (!boundArrayBuffer) return pointer;
    return arrayBuffers()[boundArrayBuffer].data() + reinterpret_cast<std::uintptr_t>(pointer);
}

}  // namespace

extern "C" {

void glPushAttrib(GLbitfield mask)
{
    SavedAttributes saved;
    saved.mask = mask;
    for (const GLenum capability : SavedCapabilities) saved.enabled.push_back(glIsEnabled(capability));
    saved.texture2d = texture2dEnabled();
    glGetIntegerv(GL_BLEND_SRC_RGB, &saved.blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &saved.blendDestination);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthMask);
    glGetIntegerv(GL_DEPTH_FUNC, &saved.depthFunction);
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissor);
    readCurrentColor(saved.color);
    glGetFloatv(GL_LINE_WIDTH, &saved.lineWidth);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.boundTexture);
    glGetIntegerv(GL_MATRIX_MODE, &saved.matrixMode);
    glGetIntegerv(GL_CULL_FACE_MODE, &saved.cullFace);
    glGetIntegerv(GL_FRONT_FACE, &saved.frontFace);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &saved.textureEnvironment);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved.clearColor);
    readLighting(saved.lighting);
    attributeStack().push_back(std::move(saved));
}

void glPopAttrib()
{
    if (attributeStack().empty()) return;
    const SavedAttributes saved = std::move(attributeStack().back());
    attributeStack().pop_back();
    if (saved.mask & GL_ENABLE_BIT) {
        for (std::size_t i = 0; i < saved.enabled.size(); ++i) setEnabled(SavedCapabilities[i], saved.enabled[i]);
        setEnabled(GL_TEXTURE_2D, saved.texture2d);
    }
    if (saved.mask & GL_COLOR_BUFFER_BIT) {
        setEnabled(GL_BLEND, saved.enabled[0]);
        glBlendFunc(static_cast<GLenum>(saved.blendSource), static_cast<GLenum>(saved.blendDestination));
        glClearColor(saved.clearColor[0], saved.clearColor[1], saved.clearColor[2], saved.clearColor[3]);
    }
    if (saved.mask & GL_DEPTH_BUFFER_BIT) {
        setEnabled(GL_DEPTH_TEST, saved.enabled[1]);
        glDepthMask(saved.depthMask);
        glDepthFunc(static_cast<GLenum>(saved.depthFunction));
    }
    if (saved.mask & GL_SCISSOR_BIT) {
        setEnabled(GL_SCISSOR_TEST, saved.enabled[6]);
        glScissor(saved.scissor[0], saved.scissor[1], saved.scissor[2], saved.scissor[3]);
    }
    if (saved.mask & GL_CURRENT_BIT) glColor4fv(saved.color);
    if (saved.mask & GL_LINE_BIT) glLineWidth(saved.lineWidth);
    if (saved.mask & GL_TEXTURE_BIT) {
        glActiveTexture(static_cast<GLenum>(saved.activeTexture));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.boundTexture));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, saved.textureEnvironment);
    }
    if (saved.mask & GL_TRANSFORM_BIT) glMatrixMode(static_cast<GLenum>(saved.matrixMode));
    if (saved.mask & GL_POLYGON_BIT) {
        glCullFace(static_cast<GLenum>(saved.cullFace));
        glFrontFace(static_cast<GLenum>(saved.frontFace));
    }
    if (saved.mask & GL_VIEWPORT_BIT) glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (saved.mask & GL_LIGHTING_BIT) writeLighting(saved.lighting);
}

// Of the client state only the unpack alignment is ever changed between a push and its pop.
void glPushClientAttrib(GLbitfield)
{
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    alignmentStack().push_back(alignment);
}

void glPopClientAttrib()
{
    if (alignmentStack().empty()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignmentStack().back());
    alignmentStack().pop_back();
}

void glGetDoublev(GLenum name, GLdouble* values)
{
    GLfloat floats[16] = {};
    glGetFloatv(name, floats);
    const int count = (name == GL_MODELVIEW_MATRIX || name == GL_PROJECTION_MATRIX || name == GL_TEXTURE_MATRIX) ? 16 : 4;
    for (int i = 0; i < count; ++i) values[i] = floats[i];
}

void glMaterialf(GLenum face, GLenum name, GLfloat value) { glMaterialfv(face, name, &value); }

// The emulation's lights have neither attenuation nor a spot cone: they always shine as GL's
// defaults (constant attenuation 1, no cone), which is all the game ever sets through this call.
void glLightf(GLenum, GLenum, GLfloat) {}

void glGetTexLevelParameteriv(GLenum, GLint, GLenum name, GLint* value)
{
    *value = name == GL_TEXTURE_ALPHA_SIZE ? 8 : 0;
}

void glPolygonMode(GLenum, GLenum) {}

// Only the texture mode is ever set with a float (by guichan); the emulation takes it as an int.
void glTexEnvf(GLenum target, GLenum name, GLfloat value) { glTexEnvi(target, name, static_cast<GLint>(value)); }

// WebGL 1 keeps a texture in the pixels' own format; a component count or a sized format (guichan
// asks for 4) is refused there.
void glTexImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLint border, GLenum format,
                  GLenum type, const void* pixels)
{
    emscripten_glTexImage2D(target, level, static_cast<GLint>(format), width, height, border, format, type, pixels);
}

GLuint glGenLists(GLsizei range)
{
    static GLuint next = 1;
    const GLuint first = next;
    next += static_cast<GLuint>(range);
    return first;
}
void glNewList(GLuint list, GLenum) { recordingList = list; }
void glEndList() { recordingList = 0; }
void glCallList(GLuint list)
{
    const auto found = recordedSpheres().find(list);
    if (found != recordedSpheres().end()) drawSphere(found->second);
}
void glDeleteLists(GLuint first, GLsizei range)
{
    for (GLsizei i = 0; i < range; ++i) recordedSpheres().erase(first + static_cast<GLuint>(i));
}

GLUquadric* gluNewQuadric() { return reinterpret_cast<GLUquadric*>(new Quadric()); }
void gluDeleteQuadric(GLUquadric* quadric) { delete reinterpret_cast<Quadric*>(quadric); }
void gluQuadricTexture(GLUquadric* quadric, GLboolean textured) { reinterpret_cast<Quadric*>(quadric)->textured = textured; }

void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks)
{
    const RecordedSphere sphere{&sphereMesh(radius, slices, stacks), reinterpret_cast<Quadric*>(quadric)->textured};
    if (recordingList) recordedSpheres()[recordingList] = sphere; else drawSphere(sphere);
}

// Framebuffer and renderbuffer objects are core in WebGL: the extension's names lead there.
void glBindFramebufferEXT(GLenum target, GLuint framebuffer) { emscripten_glBindFramebuffer(target, framebuffer); }
void glGenFramebuffersEXT(GLsizei n, GLuint* names) { emscripten_glGenFramebuffers(n, names); }
void glDeleteFramebuffersEXT(GLsizei n, const GLuint* names) { emscripten_glDeleteFramebuffers(n, names); }
void glFramebufferTexture2DEXT(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)
{
    emscripten_glFramebufferTexture2D(target, attachment, textarget, texture, level);
}
void glFramebufferRenderbufferEXT(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer)
{
    emscripten_glFramebufferRenderbuffer(target, attachment, renderbuffertarget, renderbuffer);
}
GLenum glCheckFramebufferStatusEXT(GLenum target) { return emscripten_glCheckFramebufferStatus(target); }
void glGenRenderbuffersEXT(GLsizei n, GLuint* names) { emscripten_glGenRenderbuffers(n, names); }
void glDeleteRenderbuffersEXT(GLsizei n, const GLuint* names) { emscripten_glDeleteRenderbuffers(n, names); }
void glBindRenderbufferEXT(GLenum target, GLuint renderbuffer) { emscripten_glBindRenderbuffer(target, renderbuffer); }
// WebGL 1 names the depth buffer's size: 16 bits, what the game's window asks for too.
void glRenderbufferStorageEXT(GLenum target, GLenum format, GLsizei width, GLsizei height)
{
    emscripten_glRenderbufferStorage(target, format == GL_DEPTH_COMPONENT ? GL_DEPTH_COMPONENT16 : format, width, height);
}
GLboolean glIsRenderbufferEXT(GLuint name) { return emscripten_glIsRenderbuffer(name); }
void glGenerateMipmapEXT(GLenum target) { emscripten_glGenerateMipmap(target); }

void glBindBuffer(GLenum target, GLuint buffer)
{
    if (target == GL_ARRAY_BUFFER) boundArrayBuffer = buffer; else emscripten_glBindBuffer(target, buffer);
}
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    if (target != GL_ARRAY_BUFFER) {
        emscripten_glBufferData(target, size, data, usage);
        return;
    }
    std::vector<unsigned char>& contents = arrayBuffers()[boundArrayBuffer];
    contents.resize(static_cast<std::size_t>(size));
    if (data) std::memcpy(contents.data(), data, contents.size());
}
void glDeleteBuffers(GLsizei n, const GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i) {
        arrayBuffers().erase(names[i]);
        if (names[i] == boundArrayBuffer) boundArrayBuffer = 0;
    }
    emscripten_glDeleteBuffers(n, names);
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    emscripten_glVertexPointer(size, type, stride, clientPointer(pointer));
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    emscripten_glTexCoordPointer(size, type, stride, clientPointer(pointer));
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    emscripten_glNormalPointer(type, stride, clientPointer(pointer));
}

}  // extern "C"
