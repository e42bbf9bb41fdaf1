#pragma once

#include "models/md2_normals.h"
#include "support/md2_writer.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under /tmp for the files one test writes, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvantis-models-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A one-pixel uncompressed true-colour TGA, enough for a skin that loads.
inline void writePixelTga(const std::string& path, unsigned char red, unsigned char green, unsigned char blue)
{
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 2;                 // uncompressed true colour
    bytes[12] = bytes[14] = 1;    // 1 x 1
    bytes[16] = 24;               // bits per pixel
    bytes.insert(bytes.end(), {blue, green, red});
    writeBinaryFile(path, bytes);
}

// Two key frames of a two-triangle quad: small enough to check by hand, big enough that a mixed-up
// index, axis or frame shows. Frame 1 is frame 0 moved along the file's X axis.
inline Md2File quadModel()
{
    Md2File file;
    file.skinWidth = 64;
    file.skinHeight = 32;
    file.texCoords = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    file.triangles = {{0, 1, 2, 0, 1, 2}, {0, 2, 3, 0, 2, 3}};
    Md2FileFrame frame;
    frame.name = "stand";
    frame.scale[0] = frame.scale[1] = frame.scale[2] = 0.01f;
    frame.translate[0] = frame.translate[1] = -0.5f;
    frame.vertices = {{0, 0, 50, 0}, {100, 0, 50, 1}, {100, 100, 50, 2}, {0, 100, 50, 3}};
    file.frames.push_back(frame);
    frame.name = "run";
    frame.translate[0] = -0.25f;
    file.frames.push_back(frame);
    return file;
}

// The index of the MD2 normal closest to a direction in the file's axes.
inline std::uint8_t nearestMd2Normal(float x, float y, float z)
{
    int best = 0;
    for (int i = 1; i < md2NormalCount; ++i) {
        const float* n = md2Normals[i];
        const float* b = md2Normals[best];
        if (n[0] * x + n[1] * y + n[2] * z > b[0] * x + b[1] * y + b[2] * z) best = i;
    }
    return static_cast<std::uint8_t>(best);
}

// A lit, textured octahedron of radius 0.4 around the origin in one key frame: every face turns
// another way, so lighting, normals and texture coordinates all show in a picture of it.
inline Md2File diamondModel()
{
    Md2File file;
    file.skinWidth = 16;
    file.skinHeight = 16;
    file.texCoords = {{0, 0}, {16, 0}, {16, 16}, {0, 16}, {8, 8}, {8, 0}};
    Md2FileFrame frame;
    frame.name = "diamond";
    frame.scale[0] = frame.scale[1] = frame.scale[2] = 0.004f;
    frame.translate[0] = frame.translate[1] = frame.translate[2] = -0.4f;
    const int axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& a : axes) {
        frame.vertices.push_back({static_cast<std::uint8_t>(100 + 100 * a[0]), static_cast<std::uint8_t>(100 + 100 * a[1]),
                                  static_cast<std::uint8_t>(100 + 100 * a[2]),
                                  nearestMd2Normal(float(a[0]), float(a[1]), float(a[2]))});
    }
    file.frames.push_back(frame);
    // One face per octant: an x vertex, a y vertex, a z vertex.
    for (std::int16_t x : {0, 1})
        for (std::int16_t y : {2, 3})
            for (std::int16_t z : {4, 5})
                file.triangles.push_back({x, y, z, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y - 1),
                                          static_cast<std::int16_t>(z)});
    return file;
}
