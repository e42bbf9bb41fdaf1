#pragma once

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
