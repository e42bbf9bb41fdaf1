/*
 * Checks how shader programs are built, selected by name, reported on and released, by asking
 * OpenGL for its real state instead of relying on return values. The tests that need OpenGL open
 * their own window for a context, then either call initShaders() or go through createProgram(),
 * attachShader() and linkProgram() in that order. The module's own messages are expected on stderr
 * and the driver's log text on stdout, so the two are captured separately. Programs live in the
 * window's context, so releaseShaders() is called while the window is still open.
 */
#include "render/shader.h"
#include "support/gl_window.h"
#include "support/paths.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// 0 means that no program is in use and the fixed pipeline draws.
GLuint currentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return GLuint(program);
}

GLint programValue(GLuint program, GLenum name)
{
    GLint value = 0;
    glGetProgramiv(program, name, &value);
    return value;
}

// Uniforms beyond OpenGL's built-in state (which Mesa lists too).
int ownUniforms(GLuint program)
{
    int own = 0;
    for (GLint i = 0; i < programValue(program, GL_ACTIVE_UNIFORMS); ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (std::string(name).rfind("gl_", 0) != 0) ++own;
    }
    return own;
}

// Written in binary mode so that line ends reach the file unchanged. The caller removes the file.
std::string writeSource(const std::string& name, const std::string& text)
{
    const std::string path = buildPath("shader_test_" + name);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

}  // namespace

TEST(Shaders, TheFourGameProgramsBuildCleanlyFromTheDataTree)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    CaptureStdout();
    CaptureStderr();
    initShaders();
    const std::string logs = GetCapturedStdout();
    const std::string messages = GetCapturedStderr();
    // Mesa prints no log for a clean build; anything it prints must be a warning at most.
    EXPECT_EQ(messages.find("[error]"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("[warn]"), std::string::npos) << messages;
    EXPECT_EQ(logs.find("error"), std::string::npos) << logs;

    for (const char* name : {"grayscale", "phong", "hblur", "vblur"}) {
        useProgram(name);
        // Selecting the program by name and asking what is current gives its OpenGL object, on
        // which the link result can be checked.
        const GLuint program = currentProgram();
        ASSERT_NE(program, 0u) << name;
        EXPECT_EQ(programValue(program, GL_LINK_STATUS), GL_TRUE) << name;
        // One vertex and one fragment shader.
        EXPECT_EQ(programValue(program, GL_ATTACHED_SHADERS), 2) << name;
        // The second letter is b in hblur and vblur, but r in grayscale and h in phong.
        const bool blur = name[1] == 'b';
        // The blurs are told the picture's size and place; otherwise only a sampler may exist.
        EXPECT_LE(ownUniforms(program), blur ? 4 : 1) << name;
        // These three and a sampler make up the four uniforms allowed above. A location of -1
        // would mean that the name is not an active uniform.
        if (blur) {
            for (const char* uniform : {"texel", "spacing", "area"})
                EXPECT_NE(glGetUniformLocation(program, uniform), -1) << name << " " << uniform;
        }
    }
    releaseShaders();
}

TEST(Shaders, UseProgramSwitchesByNameAndKeepsTheCurrentOneOnUnknownNames)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    initShaders();
    useProgram("phong");
    const GLuint phong = currentProgram();
    EXPECT_NE(phong, 0u);

    CaptureStderr();
    useProgram("bloom");
    EXPECT_EQ(GetCapturedStderr(), "[error] program bloom hasn't been created yet\n");
    EXPECT_EQ(currentProgram(), phong);

    useProgram(nullptr);
    EXPECT_EQ(currentProgram(), 0u);
    releaseShaders();
}

TEST(Shaders, AttachAndLinkReportEveryProblemAndCarryOn)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    // The undeclared name makes compilation fail, and the driver's log is expected to mention it.
    const std::string broken = writeSource("broken.frag", "#version 110\nvoid main() { gl_FragColor = nonsense; }\n");
    // The source itself is valid, so the extension is the one thing that can be refused.
    const std::string wrongExtension = writeSource("blur.glsl", "#version 110\nvoid main() {}\n");
    const std::string missing = buildPath("shader_test_missing.vert");
    createProgram("test");
    const GLuint program = programObject("test");
    ASSERT_NE(program, 0u);

    struct Case {
        const char* program;
        std::string path;
        std::string messages;
        int attachedAfter;
    };
    // The order matters: the cases share one program, and the last leaves its shader attached, so
    // the earlier ones can expect a count of 0.
    const Case cases[] = {
        {"test", wrongExtension, "[error] invalid shader file extension " + wrongExtension + "\n", 0},
        {"test", missing, "[warn] couldn't open " + missing + "\n[error] couldn't read " + missing + "\n", 0},
        {"nothing", broken, "[error] program nothing hasn't been created yet\n", 0},
        {"test", broken, "InfoLog for shader " + broken + "\n", 1},  // attached although it failed
    };
    for (const Case& c : cases) {
        CaptureStdout();
        CaptureStderr();
        attachShader(c.program, c.path.c_str());
        EXPECT_EQ(GetCapturedStderr(), c.messages) << c.path;
        const std::string log = GetCapturedStdout();
        if (c.attachedAfter == 1) EXPECT_NE(log.find("nonsense"), std::string::npos) << log;
        else EXPECT_EQ(log, "");
        // Counted on "test" even when the case names another program, which shows that its shader
        // did not end up here.
        EXPECT_EQ(programValue(program, GL_ATTACHED_SHADERS), c.attachedAfter) << c.path;
    }

    CaptureStdout();
    CaptureStderr();
    // Linking fails because the attached shader did not compile.
    linkProgram("test");
    EXPECT_EQ(GetCapturedStderr(), "InfoLog for shader program test\n"
                                   "[error] program test did not link: the fixed pipeline draws in its place\n");
    EXPECT_NE(GetCapturedStdout(), "");
    // The program that cannot draw is gone; using it draws with the fixed pipeline, silently.
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
    EXPECT_EQ(programObject("test"), 0u);
    CaptureStderr();
    // The name is still known although its object is 0, so there is no error message, unlike for
    // "nothing" below, which was never created.
    useProgram("test");
    EXPECT_EQ(GetCapturedStderr(), "");
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);

    CaptureStderr();
    linkProgram("nothing");
    EXPECT_EQ(GetCapturedStderr(), "[error] program nothing hasn't been created yet\n");
    for (const std::string& path : {broken, wrongExtension}) std::remove(path.c_str());
}

TEST(Shaders, ReleaseDeletesEveryProgramAndItsShaders)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    initShaders();
    useProgram("hblur");
    const GLuint hblur = currentProgram();
    GLuint shaders[2] = {};
    // The shader names must be fetched now, since a deleted program can no longer be asked for
    // them.
    glGetAttachedShaders(hblur, 2, nullptr, shaders);
    // Leaves phong current for the release. OpenGL puts off deleting a program that is in use, so
    // releaseShaders() has to deselect it as well.
    useProgram("phong");

    releaseShaders();
    EXPECT_EQ(currentProgram(), 0u);
    EXPECT_FALSE(glIsProgram(hblur));
    // A shader marked for deletion lives on while it is attached to a program, so this also
    // depends on the programs being gone.
    for (GLuint shader : shaders) EXPECT_FALSE(glIsShader(shader));
}

TEST(Shaders, ReadShaderFileReturnsTheWholeTextTerminated)
{
    // No newline at the end, so a reader that works line by line and loses an unfinished last line
    // would be caught.
    const std::string text = "line one\nline two without newline";
    const std::string path = writeSource("text.vert", text);
    const auto read = readShaderFile(path.c_str());
    ASSERT_TRUE(read);
    // Building the string from a bare pointer relies on the terminating zero.
    EXPECT_EQ(std::string(read.get()), text);
    std::remove(path.c_str());

    const auto directory = readShaderFile(buildPath("data/shaders").c_str());  // opens, but holds no text
    // A file that opens but gives no text yields an empty string, while one that cannot be opened
    // yields null, as checked below.
    ASSERT_TRUE(directory);
    EXPECT_STREQ(directory.get(), "");

    CaptureStderr();
    EXPECT_FALSE(readShaderFile(buildPath("shader_test_absent.frag").c_str()));
    EXPECT_EQ(GetCapturedStderr(), "[warn] couldn't open " + buildPath("shader_test_absent.frag") + "\n");
}
