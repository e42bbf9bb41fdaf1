/*
 * Serialises a series of meshes into one in-memory byte buffer, then hands that buffer to the file
 * in a single write. Counts and section offsets are worked out first, because the header precedes
 * the data it points to; the sections must then be appended in exactly the order those offsets
 * assume. Each frame's positions are squeezed to one byte per axis within that frame's own bounds,
 * and its normals to an index into a fixed table.
 */
#include "models/md2_writer.h"

#include "models/md2_normals.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr int kHeaderSize = 68;
constexpr int kSkinNameSize = 64;
constexpr int kFrameHeaderSize = 40;
// Readers commonly read a frame into a fixed buffer of this many vertices.
constexpr int kMaxVertices = 2048;

// A quarter turn about X rather than a mirror, so triangle winding keeps its sense: (1, 2, 3)
// becomes (1, -3, 2).
Vec3 toFileAxes(Vec3 v) { return {v.x, -v.z, v.y}; }

class ByteWriter {
public:
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Shifting out the low byte first gives little-endian output on any host: 68 becomes the bytes
    // 68, 0, 0, 0.
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i16(int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    void f32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void u8(uint8_t v) { bytes.push_back(v); }
    // Fills exactly `size` bytes so that whatever follows keeps its offset. The last byte is kept
    // for the terminator: a 64-character name in a 64-byte field loses its final character.
    void text(const std::string& s, size_t size)
    {
        for (size_t i = 0; i < size; ++i) bytes.push_back(i < s.size() && i + 1 < size ? static_cast<uint8_t>(s[i]) : 0);
    }
    std::vector<uint8_t> bytes;
};

// Texture indices are not compared, since only frame 0's are written. Equal position counts are
// what let the frame loop index each frame up to frame 0's vertex count.
bool sameTopology(const Mesh& a, const Mesh& b)
{
    if (a.positions.size() != b.positions.size() || a.triangles.size() != b.triangles.size()) return false;
    for (size_t i = 0; i < a.triangles.size(); ++i) {
        if (!std::equal(a.triangles[i].vertex, a.triangles[i].vertex + 3, b.triangles[i].vertex)) return false;
    }
    return true;
}

}  // namespace

int nearestMd2Normal(Vec3 n)
{
    int best = 0;
    // Lower than the dot product of any two unit vectors, so the first entry is accepted. Ties
    // keep the lower index, and a zero vector ends up with index 0.
    float bestDot = -2;
    for (int i = 0; i < kMd2NormalCount; ++i) {
        const float d = n.x * kMd2Normals[i][0] + n.y * kMd2Normals[i][1] + n.z * kMd2Normals[i][2];
        if (d > bestDot) bestDot = d, best = i;
    }
    return best;
}

bool writeMd2(const std::filesystem::path& path, const std::vector<Mesh>& frames, const std::string& frameName,
              const std::string& skinName)
{
    if (frames.empty()) return false;
    const Mesh& first = frames.front();
    for (const Mesh& f : frames) {
        if (!sameTopology(first, f)) return false;
    }
    const int vertexCount = static_cast<int>(first.positions.size());
    const int triangleCount = static_cast<int>(first.triangles.size());
    const int texCoordCount = static_cast<int>(first.texCoords.size());
    // Triangle and texture indices are stored as signed 16-bit values, hence the 32767 limit.
    if (vertexCount == 0 || vertexCount > kMaxVertices || triangleCount > 32767 || texCoordCount > 32767) return false;

    // Every triangle is also written as a GL command (a three-vertex strip) for readers that draw those.
    const int glCommandCount = triangleCount * 10 + 1;
    // The 40 fixed bytes are six floats (scale and origin) and a 16-byte name; 100 vertices give a
    // 440-byte frame.
    const int frameSize = kFrameHeaderSize + 4 * vertexCount;
    const int offsetSkins = kHeaderSize;
    const int offsetTexCoords = offsetSkins + kSkinNameSize;
    const int offsetTriangles = offsetTexCoords + 4 * texCoordCount;
    const int offsetFrames = offsetTriangles + 12 * triangleCount;
    const int offsetGlCommands = offsetFrames + frameSize * static_cast<int>(frames.size());
    // A triangle's command is ten 4-byte words: a count, then s, t and vertex index three times.
    // One more word ends the list, so two triangles take 84 bytes.
    const int offsetEnd = offsetGlCommands + 4 * glCommandCount;

    ByteWriter out;
    out.u8('I'), out.u8('D'), out.u8('P'), out.u8('2');
    for (int v : {8, first.skinWidth, first.skinHeight, frameSize, 1, vertexCount, texCoordCount, triangleCount,
                  glCommandCount, static_cast<int>(frames.size()), offsetSkins, offsetTexCoords, offsetTriangles,
                  offsetFrames, offsetGlCommands, offsetEnd}) {
        out.i32(v);
    }
    out.text(skinName, kSkinNameSize);
    for (const Mesh::TexCoord& c : first.texCoords) out.i16(c.s), out.i16(c.t);
    for (const Mesh::Triangle& t : first.triangles) {
        for (int v : t.vertex) out.i16(static_cast<int16_t>(v));
        for (int c : t.texCoord) out.i16(static_cast<int16_t>(c));
    }

    for (size_t f = 0; f < frames.size(); ++f) {
        const Mesh& frame = frames[f];
        Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        for (Vec3 p : frame.positions) {
            const Vec3 q = toFileAxes(p);
            low = {std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z)};
            high = {std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z)};
        }
        // A byte has 255 steps between its extremes, so an extent of 51 gives a step of 0.2, and a
        // position 10 above the low corner is stored as 50.
        const Vec3 scale = (high - low) * (1.0f / 255.0f);
        out.f32(scale.x), out.f32(scale.y), out.f32(scale.z);
        out.f32(low.x), out.f32(low.y), out.f32(low.z);
        char name[16];
        std::snprintf(name, sizeof name, "%s%03d", frameName.c_str(), static_cast<int>(f));
        out.text(name, 16);
        const std::vector<Vec3> normals = frame.normals();
        for (int v = 0; v < vertexCount; ++v) {
            const Vec3 q = toFileAxes(frame.positions[v]) - low;
            // An axis on which the frame is flat has step 0; storing 0 there avoids the division
            // and still decodes to the low corner. The clamp catches rounding that lands just
            // outside a byte.
            const auto pack = [](float value, float step) {
                return static_cast<uint8_t>(step > 0 ? std::clamp(std::lround(value / step), 0L, 255L) : 0);
            };
            out.u8(pack(q.x, scale.x)), out.u8(pack(q.y, scale.y)), out.u8(pack(q.z, scale.z));
            out.u8(static_cast<uint8_t>(nearestMd2Normal(toFileAxes(normals[v]))));
        }
    }

    // A skin size of zero would otherwise divide by zero when texel coordinates become fractions.
    const int skinW = std::max(first.skinWidth, 1), skinH = std::max(first.skinHeight, 1);
    for (const Mesh::Triangle& t : first.triangles) {
        out.i32(3);
        for (int k = 0; k < 3; ++k) {
            const Mesh::TexCoord& c = first.texCoords[t.texCoord[k]];
            out.f32(float(c.s) / skinW), out.f32(float(c.t) / skinH), out.i32(t.vertex[k]);
        }
    }
    out.i32(0);
    // Catches any section whose written length differs from its computed offset, before anything
    // on disk is touched.
    if (static_cast<int>(out.bytes.size()) != offsetEnd) return false;

    std::error_code error;
    // The error code keeps a failure here from throwing. It is not examined, because a directory
    // that is still absent makes the open below fail and leaves the stream in a failed state.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
    return static_cast<bool>(file);
}
