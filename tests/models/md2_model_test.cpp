/*
 * Checks which key frames a clock value selects and what Md2Model then sends to OpenGL. The key
 * frame functions are tested on plain numbers, without a window. The drawing tests register a
 * fixture file in the model database, make an Md2Model of that name and draw it in feedback mode,
 * which returns the corners instead of painting them. The expected corners come from the same
 * loaded data, so these tests cover the choice of frames, the blending and the matrices, not the
 * decoding of the file. Draw mode and database are shared by the whole process, hence the cleaning
 * up after each test.
 */
#include "model_fixtures.h"
#include "models/key_frames.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "render/draw_mode.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace {

// Used where all modes must behave alike; other tests treat Immediate apart, because the array
// modes hold frame 0 alone.
constexpr int modes[] = {DrawMode::Immediate, DrawMode::VertexArrays, DrawMode::BufferObjects};

// Registers fixture models in the process-wide database and clears it, and the draw mode, afterwards.
class ModelDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        // drawnCorners divides by 50, half of this size, so the two must change together.
        glViewport(0, 0, 100, 100);
    }
    // Runs before the window member is destroyed, so the models are deleted while the window still
    // exists.
    void TearDown() override
    {
        DrawMode::instance().mode = DrawMode::Immediate;
        testing::internal::CaptureStderr();
        deleteAllModels();
        testing::internal::GetCapturedStderr();
    }

    Md2ModelData& registerFixture(const std::string& name, const Md2File& file)
    {
        const std::string path = dir.file(name + ".md2");
        writeBinaryFile(path, file.bytes());
        testing::internal::CaptureStderr();  // the skin does not exist
        registerModel(name, path, dir.file(name + ".tga"));
        testing::internal::GetCapturedStderr();
        // The result refers to data owned by the database and must not be used once TearDown has
        // cleared it.
        Md2ModelData* data = findModelData(name);
        EXPECT_NE(data, nullptr);
        return *data;
    }

    GlWindow window;
    TempDir dir;
};

// The quad in count key frames, frame k moved by k * step along the file's X axis.
Md2File movingQuad(int count, float step)
{
    Md2File file = quadModel();
    // Copied before clear(), which destroys the original.
    Md2FileFrame frame = file.frames[0];
    file.frames.clear();
    for (int k = 0; k < count; ++k) {
        // With 15 frames and a step of 0.02 the last one lies at -0.5 + 14 * 0.02 = -0.22. Steps
        // must stay small enough to keep the quad inside the clip volume, as feedback mode returns
        // clipped corners.
        frame.translate[0] = -0.5f + k * step;
        file.frames.push_back(frame);
    }
    return file;
}

// The corners OpenGL received from draw, in normalised device coordinates (the matrices are
// identities and the viewport is 100 x 100), read back through feedback mode.
std::vector<Vector> drawnCorners(const std::function<void()>& draw)
{
    // The buffer has to be named before feedback mode is entered. An unclipped triangle takes 2 +
    // 3 * 3 = 11 values, so 4096 are ample for these models.
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small.
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<Vector> corners;
    for (GLint i = 0; i < count;) {
        EXPECT_EQ(buffer[i], GL_POLYGON_TOKEN);
        const int n = static_cast<int>(buffer[i + 1]);
        for (int k = 0; k < n; ++k) {
            const GLfloat* w = &buffer[i + 2 + 3 * k];
            // Undoes the viewport and the default depth range: window (75, 50, 0.5) becomes (0.5,
            // 0, 0).
            corners.emplace_back(w[0] / 50.0f - 1.0f, w[1] / 50.0f - 1.0f, w[2] * 2.0f - 1.0f);
        }
        i += 2 + 3 * n;
    }
    return corners;
}

// Every triangle corner of the pose t of the way from key frame a to b, as the data holds it.
std::vector<Vector> poseCorners(const Md2ModelData& data, int a, int b, float t)
{
    std::vector<Vector> corners;
    // Goes through the triangles in stored order, because expectCorners compares corner by corner.
    for (const Md2Triangle& triangle : data.triangles) {
        for (int k = 0; k < 3; ++k) {
            const Vector pa = data.frames[a].vertices[triangle.vertexIndex[k]].position;
            const Vector pb = data.frames[b].vertices[triangle.vertexIndex[k]].position;
            corners.emplace_back(pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y), pa.z + t * (pb.z - pa.z));
        }
    }
    return corners;
}

void expectCorners(const std::vector<Vector>& drawn, const std::vector<Vector>& expected)
{
    // A fatal check: it leaves the function before the loop could index past the shorter list.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-4f) << "corner " << i;
        EXPECT_NEAR(drawn[i].z, expected[i].z, 1e-4f) << "corner " << i;
    }
}

// A depth of 1 means that every matrix pushed while drawing has been popped again.
GLint modelviewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

}  // namespace

TEST(KeyFrames, StillFrameIsTheWholeClockWrappedAroundTheFrames)
{
    // 23.7 is cut to 23, and 23 modulo 10 is 3.
    EXPECT_EQ(keyFrameAt(23.7f, 10), 3);
    EXPECT_EQ(keyFrameAt(9.99f, 10), 9);
    EXPECT_EQ(keyFrameAt(10.0f, 10), 0);
    EXPECT_EQ(keyFrameAt(5.0f, 1), 0);
    EXPECT_EQ(keyFrameAt(1e9f, 7), static_cast<int>(std::fmod(1e9, 7)));  // beyond the range of int maths
}

TEST(KeyFrames, AnimationBlendsNeighboursOncePerSecond)
{
    struct Case {
        int frames;
        float time;
        int from, to;
        float t;
    };
    // One pass through all frames takes 60 clock units, whatever their number. At 119 with 15
    // frames, 59 units into the second pass, the position is 59 * 15 / 60 = 14.75: from frame 14
    // back to frame 0, three quarters of the way.
    const Case cases[] = {
        {15, 0.0f, 0, 1, 0.0f},   {15, 36.0f, 9, 10, 0.0f}, {15, 58.0f, 14, 0, 0.5f},
        {15, 62.0f, 0, 1, 0.5f},  {15, 119.0f, 14, 0, 0.75f}, {1, 30.0f, 0, 0, 0.5f},
        {2, 45.0f, 1, 0, 0.5f},   {60, 59.5f, 59, 0, 0.5f},
    };
    for (const Case& c : cases) {
        const KeyFrameBlend blend = keyFrameBlendAt(c.time, c.frames);
        EXPECT_EQ(blend.from, c.from) << c.frames << " frames at " << c.time;
        EXPECT_EQ(blend.to, c.to) << c.frames << " frames at " << c.time;
        EXPECT_FLOAT_EQ(blend.t, c.t) << c.frames << " frames at " << c.time;
    }
}

TEST(KeyFrames, NoClockValueLeadsOutsideTheFrames)
{
    // Plain wrapping is not enough for these values: fmod keeps the sign of a negative clock and
    // gives NaN for an infinite one, and converting NaN to int is undefined.
    const float inf = std::numeric_limits<float>::infinity();
    for (float time : {-1.0f, -61.5f, -1e30f, 1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        for (int frames : {1, 2, 15}) {
            const int still = keyFrameAt(time, frames);
            const KeyFrameBlend blend = keyFrameBlendAt(time, frames);
            EXPECT_TRUE(still >= 0 && still < frames) << time;
            EXPECT_TRUE(blend.from >= 0 && blend.from < frames) << time;
            EXPECT_TRUE(blend.to >= 0 && blend.to < frames) << time;
            // Comparisons with NaN are false, so a NaN blend fails here too.
            EXPECT_TRUE(blend.t >= 0.0f && blend.t < 1.0f) << time;
        }
    }
}

TEST_F(ModelDrawing, StillFrameFollowsTheClockOnlyInImmediateMode)
{
    const Md2ModelData& data = registerFixture("quad", movingQuad(10, 0.03f));
    const Md2Model model("quad");
    // The model points to the data in the database and holds no copy.
    ASSERT_EQ(model.data, &data);

    expectCorners(drawnCorners([&] { model.drawFrame(23.7f); }), poseCorners(data, 3, 3, 0.0f));
    for (int mode : {DrawMode::VertexArrays, DrawMode::BufferObjects}) {
        SCOPED_TRACE(mode);
        DrawMode::instance().mode = mode;
        expectCorners(drawnCorners([&] { model.drawFrame(23.7f); }), poseCorners(data, 0, 0, 0.0f));
        // The arrays are switched off and the buffer unbound again.
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        // Starts at -1 so that a query which writes nothing cannot pass for an unbound buffer.
        GLint bound = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    }
    DrawMode::instance().mode = 3;  // not a mode: nothing is drawn
    EXPECT_TRUE(drawnCorners([&] { model.drawFrame(0.0f); }).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawing, AnimatedPoseBlendsTwoKeyFramesInImmediateModeOnly)
{
    const Md2ModelData& data = registerFixture("quad", movingQuad(15, 0.02f));
    const Md2Model model("quad");
    struct Case {
        float time;
        int a, b;
        float t;
    };
    // At 36 the blend is exactly on frame 9, so the second frame has no weight and 9 can stand for
    // it. At 58 the last frame blends into the first: the quad lies halfway between -0.22 and
    // -0.5, at -0.36.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{36, 9, 9, 0}, Case{58, 14, 0, 0.5f}, Case{62, 0, 1, 0.5f}}) {
        SCOPED_TRACE(c.time);
        expectCorners(drawnCorners([&] { model.drawAnimated(c.time); }), poseCorners(data, c.a, c.b, c.t));
        EXPECT_EQ(modelviewDepth(), 1);
    }
    for (int mode : {DrawMode::VertexArrays, DrawMode::BufferObjects}) {
        // The arrays hold no second key frame to blend with, so in these modes an animated draw
        // must send nothing and still leave the matrix stack balanced.
        DrawMode::instance().mode = mode;
        EXPECT_TRUE(drawnCorners([&] { model.drawAnimated(58.0f); }).empty()) << mode;
        EXPECT_EQ(modelviewDepth(), 1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawing, TransformedDrawsScaleThenRotateZYXThenTranslate)
{
    const Md2ModelData& data = registerFixture("quad", quadModel());
    Md2Model model("quad");
    model.setScale(1.5f, 1.0f, 0.5f);
    model.setRotationX(90.0f);
    model.setRotationY(30.0f);
    model.setRotationZ(90.0f);
    model.setPosition(0.1f, -0.1f, 0.05f);

    // Turns a towards b, so 90 degrees take (1, 0) to (0, 1). The pairs (x, y), (z, x) and (y, z)
    // used below keep the sense of rotation of glRotatef. a2 is needed because b is computed from
    // the old a.
    auto rotate = [](double degrees, double& a, double& b) {
        const double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
        const double a2 = a * c - b * s;
        b = a * s + b * c;
        a = a2;
    };
    std::vector<Vector> expected;
    for (const Vector& p : poseCorners(data, 0, 0, 0.0f)) {
        double x = p.x * 1.5, y = p.y * 1.0, z = p.z * 0.5;
        rotate(90.0, x, y);  // about Z
        rotate(30.0, z, x);  // about Y
        rotate(90.0, y, z);  // about X
        expected.emplace_back(static_cast<float>(x + 0.1), static_cast<float>(y - 0.1), static_cast<float>(z + 0.05));
    }
    expectCorners(drawnCorners([&] { model.drawFrameTransformed(0.0f); }), expected);
    // At clock 0 the blend has weight 0 on its second frame, so the animated draw must match the
    // still one.
    expectCorners(drawnCorners([&] { model.drawAnimatedTransformed(0.0f); }), expected);
    EXPECT_EQ(modelviewDepth(), 1);
}

TEST_F(ModelDrawing, BoundingRadiusIsTheLargestScaledExtentAlongOneAxis)
{
    // Frame 0 spans x in [-3, 2], y in [0, 1], z in [-1, 1] in game axes; frame 1 is larger but
    // does not count.
    Md2File file;
    Md2FileFrame frame;
    frame.translate[0] = -3.0f;
    frame.translate[1] = -1.0f;
    frame.vertices = {{0, 0, 0, 0}, {5, 2, 1, 0}, {2, 1, 0, 0}};
    file.frames = {frame, frame};
    // If this frame counted, the radius below would be 30 * 2 = 60.
    file.frames[1].translate[0] = -30.0f;
    registerFixture("box", file);

    Md2Model model("box");
    model.setPosition(1.0f, 2.0f, 3.0f);
    model.setScale(2.0f, 2.0f, 2.0f);
    BoundingSphere sphere = model.boundingSphere();
    // The largest absolute coordinate is 3, on the negative side of x, and the scale doubles it.
    EXPECT_FLOAT_EQ(sphere.radius, 6.0f);
    EXPECT_EQ(sphere.centre.x, 1.0f);
    EXPECT_EQ(sphere.centre.y, 2.0f);
    EXPECT_EQ(sphere.centre.z, 3.0f);
    // The axis is chosen by extent before scaling; ties go to x, then y.
    model.setScale(1.0f, 100.0f, 1.0f);
    // x has extent 3 and y only 1, so x is chosen and its own scale applies: 3 * 1. Choosing after
    // scaling would give 1 * 100.
    EXPECT_FLOAT_EQ(model.boundingSphere().radius, 3.0f);

    frame.translate[0] = frame.translate[1] = frame.translate[2] = 0.0f;
    frame.vertices = {{1, 1, 1, 0}};  // x = 1, y = 1, z = -1
    file.frames = {frame};
    registerFixture("cube", file);
    Md2Model cube("cube");
    cube.setScale(2.0f, 3.0f, 4.0f);
    // All three extents are 1, since the sign of z is dropped; x wins the tie and gives 1 * 2,
    // although z would give 4.
    EXPECT_FLOAT_EQ(cube.boundingSphere().radius, 2.0f);

    file.frames[0].vertices.clear();  // a model without vertices has no extent at all
    registerFixture("empty", file);
    EXPECT_EQ(Md2Model("empty").boundingSphere().radius, 0.0f);
}

TEST_F(ModelDrawing, UnregisteredModelDrawsNothingAndHasNoExtent)
{
    Md2Model ghost("ghost");
    EXPECT_EQ(ghost.data, nullptr);
    // The centre comes from the position alone, so it is right even without data.
    ghost.setPosition(4.0f, 5.0f, 6.0f);
    const BoundingSphere sphere = ghost.boundingSphere();
    EXPECT_EQ(sphere.radius, 0.0f);
    EXPECT_EQ(sphere.centre.x, 4.0f);
    EXPECT_EQ(sphere.centre.z, 6.0f);

    glBindTexture(GL_TEXTURE_2D, 0);
    for (int mode : modes) {
        DrawMode::instance().mode = mode;
        EXPECT_TRUE(drawnCorners([&] {
                        ghost.drawFrame(3.0f);
                        ghost.drawAnimated(3.0f);
                        ghost.drawFrameTransformed(3.0f);
                        ghost.drawAnimatedTransformed(3.0f);
                    }).empty())
            << mode;
        // The transformed draws must not return with a matrix still pushed when they find no data.
        EXPECT_EQ(modelviewDepth(), 1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
