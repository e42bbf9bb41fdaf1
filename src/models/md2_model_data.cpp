/*
 * Reads an MD2 file into memory and expands its first frame into flat arrays for drawing. load()
 * fetches the bytes and hands them to decode(), which checks signature, version and header length,
 * then has findInconsistency() test the counts, offsets and indices it is about to use. Only then
 * are the members filled, without further tests, so a new field read there needs its check there
 * too. GL buffers have a separate life: buffer() creates them on demand and unload() deletes them.
 */
#include "models/md2_model_data.h"

#include "models/md2_normals.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr std::size_t headerSize = 68;
// 64-bit, so that sizes and offsets computed from the file's 32-bit counts do not overflow:
// 2,000,000,000 triangles times 12 would not fit in 32 bits.
constexpr std::int64_t texCoordSize = 4;
constexpr std::int64_t triangleSize = 12;
constexpr std::int64_t frameHeaderSize = 40;  // scale, translate, name
constexpr std::int64_t frameVertexSize = 4;   // x, y, z, normal index

// The bits of one type read as another, as std::bit_cast does (the browser build's C++ library
// has no bit_cast yet).
template <typename To, typename From>
To fromBits(From bits)
{
    static_assert(sizeof(To) == sizeof(From));
    To value;
    // Copying the bytes is well defined, whereas reading through a cast pointer would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t readU32(const unsigned char* p)
{
    // Assembling single bytes makes the result independent of the machine's byte order and of
    // alignment. Each byte is widened first, since shifting a promoted int by 24 could reach its
    // sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::int32_t readI32(const unsigned char* p) { return fromBits<std::int32_t>(readU32(p)); }
float readFloat(const unsigned char* p) { return fromBits<float>(readU32(p)); }
// The bytes FF FF give 65535 and thus -1, so an index above 32767 arrives negative and fails the
// range checks.
std::int16_t readI16(const unsigned char* p) { return fromBits<std::int16_t>(std::uint16_t(p[0] | p[1] << 8)); }

Md2Header readHeader(const unsigned char* p)
{
    // In file order.
    std::int32_t Md2Header::* const fields[] = {
        &Md2Header::identifier,   &Md2Header::version,         &Md2Header::skinWidth,
        &Md2Header::skinHeight,   &Md2Header::frameSize,       &Md2Header::numSkins,
        &Md2Header::numVertices,  &Md2Header::numTexCoords,    &Md2Header::numTriangles,
        &Md2Header::numGlCommands, &Md2Header::numFrames,      &Md2Header::offsetSkins,
        &Md2Header::offsetTexCoords, &Md2Header::offsetTriangles, &Md2Header::offsetFrames,
        &Md2Header::offsetGlCommands, &Md2Header::offsetEnd,
    };
    // 17 fields of 4 bytes make 68; leaving one out stops the build instead of shifting all fields
    // after it.
    static_assert(std::size(fields) * 4 == headerSize);
    Md2Header h;
    for (std::size_t i = 0; i < std::size(fields); ++i) h.*fields[i] = readI32(p + 4 * i);
    return h;
}

// True when count records of recordSize bytes starting at offset lie inside the file.
bool sectionFits(std::int64_t offset, std::int64_t count, std::int64_t recordSize, std::size_t fileSize)
{
    // An empty section may carry any offset, as nothing is read from it.
    if (count == 0) return true;
    // Counts must already be known not to be negative. Ten triangles at offset 100 need 100 + 10 *
    // 12 = 220 bytes.
    return offset >= 0 && offset + count * recordSize <= static_cast<std::int64_t>(fileSize);
}

template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char text[160];
    // Longer messages are cut to 159 characters and still terminated.
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Why the file cannot be decoded safely, or an empty string when every count, offset and index
// stays inside the file and inside the arrays it names.
std::string findInconsistency(const Md2Header& h, const unsigned char* file, std::size_t size)
{
    // The signs come first because the size calculations below rely on them.
    if (h.numVertices < 0) return "Anzahl der Vertices ist negativ";
    if (h.numTexCoords < 0) return "Anzahl der Texturkoordinaten ist negativ";
    if (h.numTriangles < 0) return "Anzahl der Dreiecke ist negativ";
    if (h.numFrames < 0) return "Anzahl der Frames ist negativ";

    if (!sectionFits(h.offsetTexCoords, h.numTexCoords, texCoordSize, size))
        return "Texturkoordinaten liegen ausserhalb der Datei";
    if (!sectionFits(h.offsetTriangles, h.numTriangles, triangleSize, size))
        return "Dreiecke liegen ausserhalb der Datei";
    if (h.numFrames > 0) {
        if (h.frameSize > Md2ModelData::frameVertexBufferSize)
            return format("Frame von %d Bytes ist groesser als %d Bytes", h.frameSize,
                          Md2ModelData::frameVertexBufferSize);
        // 100 vertices need 40 + 4 * 100 = 440 bytes. A larger frame is accepted; its surplus is
        // skipped, since frames are located by frameSize.
        if (h.frameSize < frameHeaderSize + frameVertexSize * h.numVertices)
            return format("Frame von %d Bytes ist zu klein fuer %d Vertices", h.frameSize, h.numVertices);
        if (!sectionFits(h.offsetFrames, h.numFrames, h.frameSize, size)) return "Frames liegen ausserhalb der Datei";
    }
    // The drawing arrays are built from frame 0, so triangles need at least one frame.
    if (h.numTriangles > 0 && h.numFrames == 0) return "Dreiecke ohne Frames";
    if (h.numTriangles > 0 && (h.skinWidth <= 0 || h.skinHeight <= 0))
        return format("Skin-Groesse %dx%d ist ungueltig", h.skinWidth, h.skinHeight);

    // Reading the records is possible only because the section checks above have passed.
    for (std::int32_t i = 0; i < h.numTriangles; ++i) {
        const unsigned char* record = file + h.offsetTriangles + i * triangleSize;
        for (int k = 0; k < 3; ++k) {
            // A record holds three vertex indices at bytes 0, 2 and 4, then three texture
            // coordinate indices at 6, 8 and 10.
            const int vertex = readI16(record + 2 * k);
            const int texCoord = readI16(record + 6 + 2 * k);
            if (vertex < 0 || vertex >= h.numVertices)
                return format("Dreieck %d nennt Vertex %d von %d", i, vertex, h.numVertices);
            if (texCoord < 0 || texCoord >= h.numTexCoords)
                return format("Dreieck %d nennt Texturkoordinate %d von %d", i, texCoord, h.numTexCoords);
        }
    }
    for (std::int32_t f = 0; f < h.numFrames; ++f) {
        const unsigned char* vertices = file + h.offsetFrames + std::int64_t(f) * h.frameSize + frameHeaderSize;
        for (std::int32_t v = 0; v < h.numVertices; ++v) {
            // decodeFrame() uses this byte as a table index without a test of its own.
            const int normal = vertices[v * frameVertexSize + 3];
            if (normal >= md2NormalCount)
                return format("Frame %d, Vertex %d nennt Normale %d von %d", f, v, normal, md2NormalCount);
        }
    }
    return {};
}

Md2Frame decodeFrame(const unsigned char* record, int numVertices)
{
    float scale[3], translate[3];
    // Scale occupies bytes 0 to 11, translation 12 to 23 and the name 24 to 39.
    for (int i = 0; i < 3; ++i) {
        scale[i] = readFloat(record + 4 * i);
        translate[i] = readFloat(record + 12 + 4 * i);
    }
    Md2Frame frame;
    const char* name = reinterpret_cast<const char*>(record + 24);
    // A name filling all 16 bytes has no terminator, so the length is bounded.
    frame.name.assign(name, strnlen(name, 16));
    frame.vertices.resize(numVertices);
    for (int v = 0; v < numVertices; ++v) {
        const unsigned char* packed = record + frameHeaderSize + v * frameVertexSize;
        // Each coordinate is one byte spread over the frame's own range: 100 with scale 0.5 and
        // translation -20 gives 30.
        const float x = packed[0] * scale[0] + translate[0];
        const float y = packed[1] * scale[1] + translate[1];
        const float z = packed[2] * scale[2] + translate[2];
        // MD2 models stand on their Z axis; the game's up axis is Y.
        frame.vertices[v].position = Vector(x, z, -y);
        // Unlike the position, the normal stays in the file's axes. decode() and the
        // immediate-mode draw turn it on use; turning it here as well would rotate it twice.
        const float* n = md2Normals[packed[3]];
        frame.vertices[v].normal = Vector(n[0], n[1], n[2]);
    }
    return frame;
}

template <typename T>
void releaseMemory(std::vector<T>& array)
{
    // clear() would keep the capacity; swapping with an empty temporary hands the memory to it,
    // and it is freed at once.
    std::vector<T>().swap(array);
}

bool readWholeFile(std::FILE* file, std::vector<unsigned char>& bytes)
{
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    return !std::ferror(file);
}

}  // namespace

Md2ModelData::~Md2ModelData()
{
    if (isLoaded) unload();
}

bool Md2ModelData::load(const char* path)
{
    // The old model goes before the new file is opened, so a failed load leaves the object empty
    // rather than with its former contents.
    if (isLoaded) unload();

    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path, "rb");
    // A null file short-circuits to false and shares the error message with a failed read.
    const bool read = file && readWholeFile(file, bytes);
    if (file) std::fclose(file);
    if (!read) {
        std::fprintf(stderr, "Fehler beim Oeffnen der Datei:  %s !\n", path);
        return false;
    }
    if (!decode(bytes.data(), bytes.size(), path)) return false;
    isLoaded = true;
    return true;
}

bool Md2ModelData::decode(const unsigned char* file, std::size_t size, const char* path)
{
    clearArrays();
    // The length test must stay first: an empty file may come with a null pointer. It also covers
    // the eight bytes of signature and version.
    if (size < 8 || std::memcmp(file, "IDP2", 4) != 0 || readI32(file + 4) != 8) {
        std::fprintf(stderr, "Datei -- %s -- ist kein md2-Model!\n", path);
        return false;
    }
    if (size < headerSize) {
        std::fprintf(stderr, "Datei -- %s -- ist ein fehlerhaftes md2-Model: Dateikopf unvollstaendig!\n", path);
        return false;
    }
    const Md2Header h = readHeader(file);
    const std::string problem = findInconsistency(h, file, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "Datei -- %s -- ist ein fehlerhaftes md2-Model: %s!\n", path, problem.c_str());
        return false;
    }

    // The first write of file data to the members; each refusal above returns with them cleared.
    header = h;
    texCoords.resize(h.numTexCoords);
    for (std::int32_t i = 0; i < h.numTexCoords; ++i) {
        const unsigned char* record = file + h.offsetTexCoords + i * texCoordSize;
        texCoords[i] = {readI16(record), readI16(record + 2)};
    }
    triangles.resize(h.numTriangles);
    for (std::int32_t i = 0; i < h.numTriangles; ++i) {
        const unsigned char* record = file + h.offsetTriangles + i * triangleSize;
        for (int k = 0; k < 3; ++k) {
            triangles[i].vertexIndex[k] = readI16(record + 2 * k);
            triangles[i].texCoordIndex[k] = readI16(record + 6 + 2 * k);
        }
    }
    frames.reserve(h.numFrames);
    for (std::int32_t f = 0; f < h.numFrames; ++f)
        frames.push_back(decodeFrame(file + h.offsetFrames + std::int64_t(f) * h.frameSize, h.numVertices));

    // Three corners per triangle, with three floats each for position and normal and two for the
    // texture. Corners are written out in full because a vertex can be paired with different
    // texture coordinates in different triangles, which one shared index could not express.
    trianglePositions.reserve(9 * triangles.size());
    triangleNormals.reserve(9 * triangles.size());
    triangleTexCoords.reserve(6 * triangles.size());
    for (const Md2Triangle& triangle : triangles) {
        for (int k = 0; k < 3; ++k) {
            const Md2Vertex& v = frames[0].vertices[triangle.vertexIndex[k]];
            const Md2TexCoord& c = texCoords[triangle.texCoordIndex[k]];
            trianglePositions.insert(trianglePositions.end(), {v.position.x, v.position.y, v.position.z});
            triangleNormals.insert(triangleNormals.end(), {v.normal.x, v.normal.z, -v.normal.y});
            triangleTexCoords.insert(triangleTexCoords.end(),
                                     {float(c.s) / float(h.skinWidth), float(c.t) / float(h.skinHeight)});
        }
    }
    return true;
}

void Md2ModelData::unload()
{
    clearArrays();
    isLoaded = false;
    // A model never drawn through buffers makes no GL call here; otherwise the GL context must
    // still be current.
    if (!hasBuffers()) return;
    glDeleteBuffers(3, bufferIds);
    // GL may hand out deleted names again, so none is kept.
    for (unsigned int& id : bufferIds) id = 0;
}

unsigned int Md2ModelData::buffer(int which) const
{
    // The first request creates all three together, and needs a current GL context. The drawing
    // code uses 0 for positions, 1 for texture coordinates and 2 for normals.
    if (!hasBuffers()) glGenBuffers(3, bufferIds);
    return bufferIds[which];
}

void Md2ModelData::clearArrays()
{
    // Leaves isLoaded and the GL buffers alone; load() and unload() look after those.
    header = Md2Header();
    releaseMemory(texCoords);
    releaseMemory(triangles);
    releaseMemory(frames);
    releaseMemory(trianglePositions);
    releaseMemory(triangleTexCoords);
    releaseMemory(triangleNormals);
}
