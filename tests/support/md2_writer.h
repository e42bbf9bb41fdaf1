#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Builds small MD2 files for tests: the header, texture coordinates, triangles and frames laid out
// one after the other, every count and offset consistent. Tests that need a broken file edit the
// bytes afterwards with setMd2HeaderField.
struct Md2FileFrame {
    float scale[3] = {1, 1, 1};
    float translate[3] = {0, 0, 0};
    std::string name;                                   // at most 16 bytes are written
    std::vector<std::array<std::uint8_t, 4>> vertices;  // x, y, z, normal index
};

struct Md2File {
    int skinWidth = 64;
    int skinHeight = 64;
    std::vector<std::array<std::int16_t, 2>> texCoords;  // s, t in texels
    std::vector<std::array<std::int16_t, 6>> triangles;  // three vertex indices, three texture-coordinate indices
    std::vector<Md2FileFrame> frames;                    // all with the vertex count of the first

    std::vector<unsigned char> bytes() const;
};

// The header's seventeen fields, by their index in the file.
enum class Md2Field {
    Identifier, Version, SkinWidth, SkinHeight, FrameSize, NumSkins, NumVertices, NumTexCoords,
    NumTriangles, NumGlCommands, NumFrames, OffsetSkins, OffsetTexCoords, OffsetTriangles,
    OffsetFrames, OffsetGlCommands, OffsetEnd
};
std::int32_t md2HeaderField(const std::vector<unsigned char>& bytes, Md2Field field);
void setMd2HeaderField(std::vector<unsigned char>& bytes, Md2Field field, std::int32_t value);

// Writes the bytes to path, creating missing parent folders.
void writeBinaryFile(const std::string& path, const std::vector<unsigned char>& bytes);
