/*
 * Writes small MD2 files into a temporary folder, lets Md2ModelData load them and compares what it
 * decoded, which OpenGL buffers it owns and what it printed on stderr. load() fills the header,
 * the key frames and the arrays for frame 0, while buffer() creates the OpenGL buffers later, on
 * first use. unload(), a second load() and a failed load() all release those buffers, and
 * expectEmpty describes the state that unloading and failure share. The refusal cases begin with
 * the valid bytes of quadModel() and damage them in one place, so that the reason printed belongs
 * to that damage.
 */
#include "model_fixtures.h"
#include "models/md2_model_data.h"
#include "models/md2_normals.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A test's local objects are destroyed before the members of its fixture, so an Md2ModelData that
// still owns buffers goes while the window exists.
class Md2Loading : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the body does not run
    // without a window.
    void SetUp() override { ASSERT_TRUE(window.isOpen()); }

    // The default name makes repeated calls overwrite one file. In load(writeModel(...).c_str())
    // the returned string lives until load() has returned, so the pointer stays valid for the
    // call.
    std::string writeModel(const std::vector<unsigned char>& bytes, const std::string& name = "model.md2")
    {
        const std::string path = dir.file(name);
        writeBinaryFile(path, bytes);
        return path;
    }

    GlWindow window;
    TempDir dir;
};

void expectVector(const Vector& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Checks the header as well as the arrays, since a count left over from an earlier file would no
// longer match the empty vectors.
void expectEmpty(const Md2ModelData& data)
{
    EXPECT_FALSE(data.isLoaded);
    EXPECT_TRUE(data.texCoords.empty());
    EXPECT_TRUE(data.triangles.empty());
    EXPECT_TRUE(data.frames.empty());
    EXPECT_TRUE(data.trianglePositions.empty());
    EXPECT_TRUE(data.triangleTexCoords.empty());
    EXPECT_TRUE(data.triangleNormals.empty());
    EXPECT_EQ(data.header.numFrames, 0);
    EXPECT_FALSE(data.hasBuffers());
}

}  // namespace

TEST(Md2Normals, AreThe162UnitVectorsOfTheFormat)
{
    // With six decimals, as in the entries below, a component is off by at most 0.0000005 and the
    // length by less than 1e-6; the tolerance of 2e-6 leaves room for float rounding.
    for (int i = 0; i < md2NormalCount; ++i) {
        const float* n = md2Normals[i];
        EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 2e-6f) << "normal " << i;
    }
    // First, a middle and the last entry, as every MD2 exporter has them.
    EXPECT_EQ(std::vector<float>(md2Normals[0], md2Normals[0] + 3), (std::vector<float>{-0.525731f, 0.0f, 0.850651f}));
    EXPECT_EQ(std::vector<float>(md2Normals[104], md2Normals[104] + 3), (std::vector<float>{0.0f, -1.0f, 0.0f}));
    EXPECT_EQ(std::vector<float>(md2Normals[161], md2Normals[161] + 3),
              (std::vector<float>{-0.688191f, -0.587785f, -0.425325f}));
}

TEST_F(Md2Loading, DecodesKeyFramesIntoTheGameAxes)
{
    Md2File file;
    Md2FileFrame frame;
    frame.name = "abcdefghijklmnop";  // fills all 16 bytes: no terminating NUL in the file
    frame.scale[0] = 0.5f;
    frame.scale[1] = 2.0f;
    frame.scale[2] = 1.0f;
    frame.translate[0] = 1.0f;
    frame.translate[1] = 2.0f;
    frame.translate[2] = 3.0f;
    // Three position bytes and the index of the normal; 161 is the last valid index and 255 the
    // largest byte.
    frame.vertices = {{0, 0, 0, 0}, {2, 3, 4, 5}, {255, 255, 255, 161}};
    file.frames.push_back(frame);
    frame.name = "pain";
    // push_back copied the first frame, so this changes the second one alone: the same vertex
    // bytes, but 6 lower on the file's Z axis.
    frame.translate[2] = -3.0f;
    file.frames.push_back(frame);

    Md2ModelData data;
    ASSERT_TRUE(data.load(writeModel(file.bytes()).c_str()));
    EXPECT_TRUE(data.isLoaded);
    EXPECT_EQ(data.header.numFrames, 2);
    EXPECT_EQ(data.header.numVertices, 3);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frames[0].name, "abcdefghijklmnop");
    EXPECT_EQ(data.frames[1].name, "pain");
    ASSERT_EQ(data.frames[0].vertices.size(), 3u);

    // File (X, Y, Z) becomes (X, Z, -Y): the byte origin lands on (translate x, translate z, -translate y).
    expectVector(data.frames[0].vertices[0].position, 1.0f, 3.0f, -2.0f);
    // Bytes (2, 3, 4) become 2 * 0.5 + 1 = 2, 3 * 2 + 2 = 8 and 4 * 1 + 3 = 7 in the file's axes,
    // hence (2, 7, -8).
    expectVector(data.frames[0].vertices[1].position, 2.0f, 7.0f, -8.0f);
    expectVector(data.frames[0].vertices[2].position, 128.5f, 258.0f, -512.0f);
    expectVector(data.frames[1].vertices[1].position, 2.0f, 1.0f, -8.0f);
    // Normals are the table entries, still in the file's axes.
    for (int v = 0; v < 3; ++v) {
        // Both frames were built from the same vertex bytes, so the indices of frame 0 also hold
        // for frame 1.
        const float* n = md2Normals[file.frames[0].vertices[v][3]];
        expectVector(data.frames[1].vertices[v].normal, n[0], n[1], n[2]);
    }
}

TEST_F(Md2Loading, BuildsFrameZeroTriangleArrays)
{
    Md2File file = quadModel();
    file.texCoords[2] = {-32, 48};  // neither clamped nor flipped
    Md2ModelData data;
    ASSERT_TRUE(data.load(writeModel(file.bytes()).c_str()));

    // Two triangles have six corners: 6 * 3 floats for positions and normals, 6 * 2 for texture
    // coordinates. A vertex shared by both triangles is written out again for each corner that
    // uses it.
    ASSERT_EQ(data.trianglePositions.size(), 18u);
    ASSERT_EQ(data.triangleNormals.size(), 18u);
    ASSERT_EQ(data.triangleTexCoords.size(), 12u);
    // Triangle 1, corner 1 is vertex 2 with texture coordinate 2.
    const Md2Vertex& v = data.frames[0].vertices[2];
    // This is the fifth corner of the model, so its values start at 4 * 3 = 12 here and at 4 * 2 =
    // 8 in the texture coordinates.
    EXPECT_EQ(data.trianglePositions[12], v.position.x);
    EXPECT_EQ(data.trianglePositions[13], v.position.y);
    EXPECT_EQ(data.trianglePositions[14], v.position.z);
    EXPECT_FLOAT_EQ(v.position.x, 0.5f);  // frame 0, not frame 1 (0.75)
    // Unlike the normals kept in the key frames, those in this array are turned into the game
    // axes: (X, Y, Z) becomes (X, Z, -Y).
    EXPECT_EQ(data.triangleNormals[12], v.normal.x);
    EXPECT_EQ(data.triangleNormals[13], v.normal.z);
    EXPECT_EQ(data.triangleNormals[14], -v.normal.y);
    // Divided by the skin size of the header (64 x 32).
    EXPECT_FLOAT_EQ(data.triangleTexCoords[8], -0.5f);
    EXPECT_FLOAT_EQ(data.triangleTexCoords[9], 1.5f);
    EXPECT_FLOAT_EQ(data.triangleTexCoords[2], 1.0f);
    EXPECT_FLOAT_EQ(data.triangleTexCoords[3], 0.0f);
    EXPECT_FLOAT_EQ(data.triangleTexCoords[11], 1.0f);
}

TEST_F(Md2Loading, OwnsThreeBuffersFromTheirFirstUseUntilUnloadedOrReloaded)
{
    const std::string path = writeModel(quadModel().bytes());
    Md2ModelData data;
    ASSERT_TRUE(data.load(path.c_str()));
    EXPECT_FALSE(data.hasBuffers()) << "loading makes no OpenGL object";

    // Three distinct names, made on the first call and the same on every later one.
    auto bindAll = [&] {
        std::vector<unsigned int> names;
        for (int which = 0; which < 3; ++which) {
            names.push_back(data.buffer(which));
            EXPECT_NE(names.back(), 0u);
            // glIsBuffer is true for a generated name only after it has been bound once, so the
            // check on the returned names depends on this binding.
            glBindBuffer(GL_ARRAY_BUFFER, names.back());
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EXPECT_TRUE(names[0] != names[1] && names[1] != names[2] && names[0] != names[2]);
        for (int which = 0; which < 3; ++which) EXPECT_EQ(data.buffer(which), names[which]);
        return names;
    };
    const std::vector<unsigned int> first = bindAll();
    for (unsigned int id : first) EXPECT_TRUE(glIsBuffer(id));

    // Loading again releases the old buffers; the next use makes new ones (which may reuse the numbers).
    ASSERT_TRUE(data.load(path.c_str()));
    // Asked before the next bindAll, because a reused number would make glIsBuffer true again.
    for (unsigned int id : first) EXPECT_FALSE(glIsBuffer(id));
    EXPECT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.trianglePositions.size(), 18u);

    EXPECT_FALSE(data.hasBuffers());
    const std::vector<unsigned int> second = bindAll();
    data.unload();
    expectEmpty(data);
    for (unsigned int id : second) EXPECT_FALSE(glIsBuffer(id));

    // A failed load of a loaded object in use leaves it empty too.
    ASSERT_TRUE(data.load(path.c_str()));
    // Gives the failing load buffers to release; without this call the object would have none.
    bindAll();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(data.load(dir.file("missing.md2").c_str()));
    testing::internal::GetCapturedStderr();
    expectEmpty(data);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Md2Loading, AcceptsTheLargestFrameRecord)
{
    Md2File file;
    Md2FileFrame frame;
    // (8320 - 40) / 4 = 2070 vertices of four bytes fill the record to the last byte. One vertex
    // more makes 8324 bytes, the size that the test of broken files expects to be refused.
    frame.vertices.assign((Md2ModelData::frameVertexBufferSize - 40) / 4, {1, 2, 3, 4});
    file.frames.push_back(frame);
    Md2ModelData data;
    ASSERT_TRUE(data.load(writeModel(file.bytes()).c_str()));
    EXPECT_EQ(data.header.frameSize, Md2ModelData::frameVertexBufferSize);
    EXPECT_EQ(data.frames[0].vertices.size(), 2070u);
}

// Every broken file is refused with one line that names it, and nothing of it is kept.
TEST_F(Md2Loading, RefusesBrokenFilesWithOneLineNamingFileAndReason)
{
    using Bytes = std::vector<unsigned char>;
    using Field = Md2Field;
    // The returned function captures by value because it runs long after set() has returned.
    auto set = [](Field field, std::int32_t value) {
        return [=](Bytes& b) { setMd2HeaderField(b, field, value); };
    };
    auto setTriangleIndex = [](int corner, std::int16_t value) {
        return [=](Bytes& b) {
            // A triangle is six 16-bit indices, 12 bytes in all: 0 to 2 name vertices, 3 to 5
            // texture coordinates. The low byte comes first, so 4 is written as 04 00 and -1 as FF
            // FF.
            const std::size_t at = md2HeaderField(b, Field::OffsetTriangles) + 12 + 2 * corner;  // triangle 1
            b.at(at) = static_cast<unsigned char>(value);
            b.at(at + 1) = static_cast<unsigned char>(static_cast<std::uint16_t>(value) >> 8);
        };
    };
    const std::string notMd2 = "ist kein md2-Model!\n";
    struct Case {
        const char* what;
        std::function<void(Bytes&)> breakIt;
        std::string expected;  // the end of the line
    };
    // The huge counts guard the size arithmetic: 40 + 4 * 0x7fffffff wraps to 36 in 32 bits, which
    // would fit the 56-byte frame, so the sum needs a wider type. With two vertices the frame is
    // still large enough, and it is the triangle check that refuses the file. In the last case 56
    // skips frame 0, 40 the scale, translation and name of frame 1, 4 * 2 its first two vertices,
    // and 3 leads to the normal byte.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, notMd2},
        {"wrong identifier", [](Bytes& b) { b[3] = '3'; }, notMd2},
        {"identifier in wrong byte order", [](Bytes& b) { std::swap(b[0], b[3]); std::swap(b[1], b[2]); }, notMd2},
        {"version 7", set(Field::Version, 7), notMd2},
        {"truncated header", [](Bytes& b) { b.resize(40); }, "Dateikopf unvollstaendig!\n"},
        {"negative vertex count", set(Field::NumVertices, -1), "Anzahl der Vertices ist negativ!\n"},
        {"negative texture coordinate count", set(Field::NumTexCoords, -4), "Anzahl der Texturkoordinaten ist negativ!\n"},
        {"negative triangle count", set(Field::NumTriangles, -2), "Anzahl der Dreiecke ist negativ!\n"},
        {"negative frame count", set(Field::NumFrames, -1), "Anzahl der Frames ist negativ!\n"},
        {"texture coordinates past the end", set(Field::OffsetTexCoords, 1 << 20), "Texturkoordinaten liegen ausserhalb der Datei!\n"},
        {"triangles before the start", set(Field::OffsetTriangles, -12), "Dreiecke liegen ausserhalb der Datei!\n"},
        {"huge triangle count", set(Field::NumTriangles, 0x7fffffff), "Dreiecke liegen ausserhalb der Datei!\n"},
        {"truncated last frame", [](Bytes& b) { b.pop_back(); }, "Frames liegen ausserhalb der Datei!\n"},
        {"huge frame count", set(Field::NumFrames, 0x7fffffff), "Frames liegen ausserhalb der Datei!\n"},
        {"frame larger than the record buffer", set(Field::FrameSize, 8324), "Frame von 8324 Bytes ist groesser als 8320 Bytes!\n"},
        {"frame too small for its vertices", set(Field::FrameSize, 40), "Frame von 40 Bytes ist zu klein fuer 4 Vertices!\n"},
        {"huge vertex count", set(Field::NumVertices, 0x7fffffff), "Frame von 56 Bytes ist zu klein fuer 2147483647 Vertices!\n"},
        {"triangles but no frames", set(Field::NumFrames, 0), "Dreiecke ohne Frames!\n"},
        {"zero skin width", set(Field::SkinWidth, 0), "Skin-Groesse 0x32 ist ungueltig!\n"},
        {"vertex index one past the end", setTriangleIndex(1, 4), "Dreieck 1 nennt Vertex 4 von 4!\n"},
        {"negative vertex index", setTriangleIndex(2, -1), "Dreieck 1 nennt Vertex -1 von 4!\n"},
        {"texture coordinate index past the end", setTriangleIndex(3, 9), "Dreieck 1 nennt Texturkoordinate 9 von 4!\n"},
        {"fewer vertices than the triangles name", set(Field::NumVertices, 2), "Dreieck 0 nennt Vertex 2 von 2!\n"},
        {"normal index outside the table",
         [](Bytes& b) { b.at(md2HeaderField(b, Field::OffsetFrames) + 56 + 40 + 4 * 2 + 3) = 162; },
         "Frame 1, Vertex 2 nennt Normale 162 von 162!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that no damage carries over from the case before.
        Bytes bytes = quadModel().bytes();
        c.breakIt(bytes);
        const std::string path = writeModel(bytes);
        Md2ModelData data;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(data.load(path.c_str()));
        const std::string line = testing::internal::GetCapturedStderr();
        const std::string prefix = "Datei -- " + path + " -- ";
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        // Comparing all that follows the prefix, newline included, also shows that no second line
        // was printed. A file not recognised as MD2 gets its message without the words about a
        // faulty model.
        EXPECT_EQ(line.substr(prefix.size()), c.expected == notMd2 ? notMd2 : "ist ein fehlerhaftes md2-Model: " + c.expected);
        expectEmpty(data);
    }
}

TEST_F(Md2Loading, RefusesWhatCannotBeOpenedOrRead)
{
    // On Linux a directory can be opened for reading but not read, so the second path fails one
    // step later than the first and must still give the same message.
    for (const std::string& path : {dir.file("missing.md2"), dir.path()}) {
        Md2ModelData data;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(data.load(path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fehler beim Oeffnen der Datei:  " + path + " !\n");
        expectEmpty(data);
    }
}
