/*
 * Builds GLSL programs from files and keeps them by name in one registry. initShaders creates each
 * program, attaches its vertex and fragment shader and links it; afterwards useProgram selects a
 * program by name and programObject gives its object for setting uniforms. A program that failed
 * to link stays registered as 0, which selects the fixed pipeline. Creating, linking, selecting
 * and releasing need a current OpenGL context.
 */
#include "render/shader.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Entries are never removed: the registry lives until the process ends.
std::map<std::string, GLuint>& programRegistry()
{
    static auto* const registry = new std::map<std::string, GLuint>();
    return *registry;
}

void errorLine(const char* text, const char* subject, const char* tail = "")
{
    std::fprintf(stderr, "%s%s%s\n", text, subject, tail);
    std::fflush(stderr);
}

// The pointer leads into the map and stays valid while other entries are added, since std::map
// does not move its nodes. An entry holding 0 still counts as found; null means the name was never
// registered, and that is reported.
const GLuint* findProgram(const char* name)
{
    const auto found = programRegistry().find(name);
    if (found != programRegistry().end()) return &found->second;
    errorLine("[error] program ", name, " hasn't been created yet");
    return nullptr;
}

using GetIv = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// The heading goes to stderr and the log itself to stdout. A length of 0 means there is no log,
// and then neither is printed.
void printInfoLog(GLuint object, GetIv getIv, GetLog getLog, const char* heading, const char* label)
{
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return;
    errorLine(heading, label);
    std::vector<GLchar> log(static_cast<std::size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    std::printf("%s\n", log.data());
    std::fflush(stdout);
}

// The text after the last dot; a path without one is its own extension.
const char* extensionOf(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot ? dot + 1 : path;
}

// Pass-through wrappers: GLEW's entry points are pointers that only exist once a context is up.
void getShaderIv(GLuint o, GLenum p, GLint* v) { glGetShaderiv(o, p, v); }
void getShaderLog(GLuint o, GLsizei n, GLsizei* l, GLchar* s) { glGetShaderInfoLog(o, n, l, s); }
void getProgramIv(GLuint o, GLenum p, GLint* v) { glGetProgramiv(o, p, v); }
void getProgramLog(GLuint o, GLsizei n, GLsizei* l, GLchar* s) { glGetProgramInfoLog(o, n, l, s); }

}  // namespace

std::unique_ptr<char[]> readShaderFile(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        errorLine("[warn] couldn't open ", path);
        return nullptr;
    }
    // Read until the end instead of trusting a size from seeking: for a directory or a device the
    // reported size is meaningless (a directory claims LONG_MAX bytes).
    std::vector<char> bytes;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);

    // The extra byte holds the terminator: attachShader passes no length to glShaderSource, which
    // then reads up to the zero. An empty file gives an empty string, not null.
    std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), text.get());
    text[bytes.size()] = '\0';
    return text;
}

void createProgram(const char* name) { programRegistry()[name] = glCreateProgram(); }

// Each early return comes before glCreateShader, so a missing program, an unreadable file or a
// wrong extension leaves no shader object behind. A compile error is only logged here: the shader
// is attached all the same, and linkProgram's status check catches the failure.
void attachShader(const char* programName, const char* path)
{
    const GLuint* program = findProgram(programName);
    if (!program) return;

    const std::unique_ptr<char[]> source = readShaderFile(path);
    if (!source) {
        errorLine("[error] couldn't read ", path);
        return;
    }
    const char* extension = extensionOf(path);
    GLenum type = 0;
    if (std::strcmp(extension, "vert") == 0) type = GL_VERTEX_SHADER;
    else if (std::strcmp(extension, "frag") == 0) type = GL_FRAGMENT_SHADER;
    else {
        errorLine("[error] invalid shader file extension ", path);
        return;
    }

    const GLuint shader = glCreateShader(type);
    const GLchar* text = source.get();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    printInfoLog(shader, getShaderIv, getShaderLog, "InfoLog for shader ", path);
    glAttachShader(*program, shader);
}

void linkProgram(const char* name)
{
    const GLuint* program = findProgram(name);
    if (!program) return;
    glLinkProgram(*program);
    printInfoLog(*program, getProgramIv, getProgramLog, "InfoLog for shader program ", name);
    // A program the driver cannot build (WebGL takes no GLSL 1.10) goes, and what it would have
    // drawn is drawn by the fixed pipeline instead of not at all.
    GLint linked = GL_FALSE;
    glGetProgramiv(*program, GL_LINK_STATUS, &linked);
    if (linked) return;
    errorLine("[error] program ", name, " did not link: the fixed pipeline draws in its place");
    // Two slots are enough for the programs of initShaders, which have one vertex and one fragment
    // shader each.
    GLuint shaders[2];
    GLsizei count = 0;
    glGetAttachedShaders(*program, 2, &count, shaders);
    // Deleting an attached shader only marks it; it goes away once glDeleteProgram below detaches
    // it.
    for (GLsizei i = 0; i < count; ++i) glDeleteShader(shaders[i]);
    glDeleteProgram(*program);
    // The name stays known with object 0, so useProgram selects the fixed pipeline without an
    // error line and programObject returns 0, on which callers can skip their uniforms.
    programRegistry()[name] = 0;
}

void useProgram(const char* name)
{
    if (!name) {
        glUseProgram(0);
        return;
    }
    // An unknown name is reported and leaves the current program selected.
    if (const GLuint* program = findProgram(name)) glUseProgram(*program);
}

// Unlike findProgram this prints nothing; 0 means either an unknown name or a program that did not
// link.
unsigned int programObject(const char* name)
{
    const auto found = programRegistry().find(name);
    return found == programRegistry().end() ? 0 : found->second;
}

void initShaders()
{
    struct ProgramSource {
        const char* name;
        const char* vertexFile;
        const char* fragmentFile;
    };
    // Both blur programs use the same vertex file, which is read and compiled once for each.
    static const ProgramSource programs[] = {
        {"grayscale", "data/shaders/grayscale.vert", "data/shaders/grayscale.frag"},
        {"phong", "data/shaders/phong.vert", "data/shaders/phong.frag"},
        {"hblur", "data/shaders/blur.vert", "data/shaders/hblur.frag"},
        {"vblur", "data/shaders/blur.vert", "data/shaders/vblur.frag"},
    };
    for (const ProgramSource& p : programs) {
        createProgram(p.name);
        attachShader(p.name, p.vertexFile);
        attachShader(p.name, p.fragmentFile);
        linkProgram(p.name);
    }
}

void releaseShaders()
{
    // A program still in use would only be marked by glDeleteProgram and live on until another is
    // selected.
    useProgram(nullptr);
    constexpr GLsizei maxShaders = 100;
    for (const auto& entry : programRegistry()) {
        const GLuint program = entry.second;
        // Drop errors left by earlier drawing, so the check below judges this query alone.
        for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
        }
        GLuint shaders[maxShaders];
        GLsizei count = 0;
        glGetAttachedShaders(program, maxShaders, &count, shaders);
        // An entry whose link failed holds 0, for which the query raises an error; there is
        // nothing to delete, so it is skipped.
        if (glGetError() != GL_NO_ERROR) continue;
        for (GLsizei i = 0; i < count; ++i) {
            glDeleteShader(shaders[i]);
            glDetachShader(program, shaders[i]);
        }
        glDeleteProgram(program);
    }
}
