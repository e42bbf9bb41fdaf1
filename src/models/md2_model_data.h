#pragma once

#include "math/vector.h"
#include "render/texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 68-byte header of an MD2 file: seventeen little-endian 32-bit integers in file order.
// Offsets count from the start of the file.
struct Md2Header {
    std::int32_t identifier = 0;  // "IDP2"
    std::int32_t version = 0;     // 8
    std::int32_t skinWidth = 0;   // texture coordinates are in texels of this size
    std::int32_t skinHeight = 0;
    std::int32_t frameSize = 0;   // bytes of one frame record
    std::int32_t numSkins = 0;
    std::int32_t numVertices = 0; // per frame
    std::int32_t numTexCoords = 0;
    std::int32_t numTriangles = 0;
    std::int32_t numGlCommands = 0;
    std::int32_t numFrames = 0;
    std::int32_t offsetSkins = 0;
    std::int32_t offsetTexCoords = 0;
    std::int32_t offsetTriangles = 0;
    std::int32_t offsetFrames = 0;
    std::int32_t offsetGlCommands = 0;
    std::int32_t offsetEnd = 0;
};

// A texture coordinate in texels, as stored in the file.
struct Md2TexCoord {
    std::int16_t s = 0;
    std::int16_t t = 0;
};

// Three corners, each naming a vertex of the frame and a texture coordinate.
struct Md2Triangle {
    std::int16_t vertexIndex[3] = {};
    std::int16_t texCoordIndex[3] = {};
};

// A decoded vertex. The position is already in the game's axes; the normal is the MD2 table entry
// in the file's axes, so users read it as (x, z, -y).
struct Md2Vertex {
    Vector position;
    Vector normal;
};

// One key frame: its name and every vertex of the model in that pose.
struct Md2Frame {
    std::string name;
    std::vector<Md2Vertex> vertices;
};

// One MD2 model file, decoded once at start-up and shared read-only by every instance of its name.
// Besides the key frames it keeps frame 0 as flat per-triangle arrays for the array draw modes, and
// the three GL buffers the buffer-object mode streams them into, made when that mode first draws:
// a loaded model holds no OpenGL object until then.
class Md2ModelData {
public:
    // Largest frame record accepted: 40 bytes of scale, translate and name plus 2,070 vertices.
    static constexpr int frameVertexBufferSize = 8320;

    Md2ModelData() = default;
    virtual ~Md2ModelData();
    Md2ModelData(const Md2ModelData&) = delete;
    Md2ModelData& operator=(const Md2ModelData&) = delete;

    // Reads the MD2 file at path and builds everything below but the buffers. A file that cannot be
    // opened, is no MD2 or is inconsistent is refused with one line on stderr and leaves the object
    // empty.
    bool load(const char* path);
    // Releases everything load built, and the buffers if any were made.
    void unload();

    // The file-decoding half of load: fills the arrays from an MD2 file held in memory, or reports
    // why the file is refused (naming it by path) and leaves the arrays empty. It never sets
    // isLoaded.
    bool decode(const unsigned char* file, std::size_t size, const char* path);

    // The buffer for positions (0), texture coordinates (1) or normals (2); the three are made on
    // the first call, which needs a current GL context.
    unsigned int buffer(int which) const;
    bool hasBuffers() const { return bufferIds[0] != 0; }

    Md2Header header;
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;

    TextureFile skin;  // set by the model database

    // Frame 0 as flat arrays, three corners per triangle.
    std::vector<float> trianglePositions;  // 9 floats per triangle
    std::vector<float> triangleTexCoords;  // 6 floats per triangle, scaled by the header's skin size
    std::vector<float> triangleNormals;    // 9 floats per triangle, in the game's axes

    bool isLoaded = false;

private:
    void clearArrays();

    mutable unsigned int bufferIds[3] = {};  // positions, texture coordinates, normals
};
