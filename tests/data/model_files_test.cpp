// The generated models, their skins and the tower pictures, read back through the game's own
// loaders: every file the model table names must load, fit the scale its user draws it at, face
// outwards, loop its animation without a jump, and come out byte-identical from every run.
#include "models/md2_model_data.h"
#include "render/tga_image.h"
#include "support/data_generator.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Use { Enemy, Tower, Projectile };

struct ModelFile {
    const char* name;
    const char* md2;
    const char* skin;
    Use use;
    float scale;      // the smallest scale the game draws the model at (towers: per unit of planet radius)
    float height;     // towers: the firing height above the ground in model units
    int maxTriangles; // what software GL can afford for as many as the game puts on screen
};

// The model table of the game, with what its users need from each model.
const ModelFile kModels[] = {
    {"dragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/dragon.tga", Use::Enemy, 0.05f, 0, 500},
    {"azuredragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/azuredragon.tga", Use::Enemy, 0.05f, 0, 500},
    {"greendragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/greendragon.tga", Use::Enemy, 0.05f, 0, 500},
    {"caco", "data/models/enemies/caco.md2", "data/textures/models/enemies/caco.tga", Use::Enemy, 0.005f, 0, 250},
    {"cube", "data/models/enemies/cube.md2", "data/textures/models/enemies/cube.tga", Use::Enemy, 0.05f, 0, 250},
    {"dolphin", "data/models/enemies/dolphin.md2", "data/textures/models/enemies/dolphin.tga", Use::Enemy, 0.002f, 0, 250},
    {"fighter", "data/models/enemies/fighter.md2", "data/textures/models/enemies/fighter.tga", Use::Enemy, 0.01f, 0, 250},
    {"windserpent", "data/models/enemies/windserpent.md2", "data/textures/models/enemies/windserpent.tga", Use::Enemy, 0.01f,
     0, 500},
    {"corruptedmoonwell", "data/models/towers/corruptedmoonwell.md2", "data/textures/models/towers/corruptedmoonwell.tga",
     Use::Tower, 0.0045f, 1.0f / 0.0045f, 600},
    {"frost", "data/models/towers/frost.md2", "data/textures/models/towers/frost.tga", Use::Tower, 0.004f, 1.2f / 0.004f, 600},
    {"obelisk", "data/models/towers/obelisk.md2", "data/textures/models/towers/obelisk.tga", Use::Tower, 0.0045f,
     1.2f / 0.0045f, 600},
    {"tower_generator", "data/models/towers/tower_generator.md2", "data/textures/models/towers/tower_generator.tga", Use::Tower,
     0.004f, 0.5f / 0.004f, 600},
    {"tower_mage", "data/models/towers/tower_mage.md2", "data/textures/models/towers/tower_mage.tga", Use::Tower, 0.004f,
     1.0f / 0.004f, 600},
    {"arrow", "data/models/projectiles/arrow.md2", "data/textures/models/projectiles/arrow.tga", Use::Projectile, 0.01f, 0, 60},
    {"bullet", "data/models/projectiles/bullet.md2", "data/textures/models/projectiles/bullet.tga", Use::Projectile, 0.005f, 0,
     60},
    {"frostP", "data/models/projectiles/frost.md2", "data/textures/models/projectiles/frost.tga", Use::Projectile, 0.008f, 0, 60},
    {"missile", "data/models/projectiles/missile.md2", "data/textures/models/projectiles/missile.tga", Use::Projectile, 0.01f, 0,
     60},
};

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes a model of the build's data tree, failing the test when it does not load.
bool decodeModel(const ModelFile& m, Md2ModelData& data)
{
    const std::vector<unsigned char> bytes = readFile(buildPath(m.md2));
    return !bytes.empty() && data.decode(bytes.data(), bytes.size(), m.md2);
}

struct Box {
    Vector low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    void add(const Vector& p)
    {
        low = Vector(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    float largestExtent() const { return std::max({high.x - low.x, high.y - low.y, high.z - low.z}); }
};

Box frameBox(const Md2Frame& frame)
{
    Box box;
    for (const Md2Vertex& v : frame.vertices) box.add(v.position);
    return box;
}

// Largest distance any vertex moves between two frames.
float largestMove(const Md2Frame& a, const Md2Frame& b)
{
    float most = 0;
    for (size_t i = 0; i < a.vertices.size(); ++i) most = std::max(most, (b.vertices[i].position - a.vertices[i].position).length());
    return most;
}

}  // namespace

TEST(ModelFiles, EveryModelLoadsWithItsSkinAndStaysInRange)
{
    for (const ModelFile& m : kModels) {
        SCOPED_TRACE(m.name);
        Md2ModelData data;
        ASSERT_TRUE(decodeModel(m, data));
        const Md2Header& h = data.header;
        EXPECT_GE(h.numFrames, 1);
        EXPECT_LE(h.numTriangles, m.maxTriangles);
        for (const Md2Triangle& t : data.triangles) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(t.vertexIndex[k] >= 0 && t.vertexIndex[k] < h.numVertices);
                EXPECT_TRUE(t.texCoordIndex[k] >= 0 && t.texCoordIndex[k] < h.numTexCoords);
            }
        }
        for (const Md2TexCoord& c : data.texCoords) {
            EXPECT_TRUE(c.s >= 0 && c.s <= h.skinWidth && c.t >= 0 && c.t <= h.skinHeight) << c.s << ", " << c.t;
        }
        // The game divides texture coordinates by the header's skin size, so the skin must have that size.
        TgaImage skin;
        ASSERT_TRUE(readTgaFile(buildPath(m.skin).c_str(), TgaImage::RowOrder::BottomFirst, skin));
        EXPECT_EQ(skin.width, h.skinWidth);
        EXPECT_EQ(skin.height, h.skinHeight);
    }
}

TEST(ModelFiles, SizesFitTheScaleTheGameDrawsThemAt)
{
    for (const ModelFile& m : kModels) {
        SCOPED_TRACE(m.name);
        Md2ModelData data;
        ASSERT_TRUE(decodeModel(m, data));
        const Box box = frameBox(data.frames.at(0));
        const float world = box.largestExtent() * m.scale;
        switch (m.use) {
        case Use::Enemy:
            EXPECT_GE(world, 0.3f);
            EXPECT_LE(world, 1.3f);
            break;
        case Use::Projectile:
            EXPECT_GE(world, 0.08f);
            EXPECT_LE(world, 0.4f);
            break;
        case Use::Tower:
            // Standing on its base at the origin, upright, about as tall as it fires from.
            EXPECT_LE(box.low.y, 0.0f);
            EXPECT_GE(box.low.y, -0.1f * m.height);
            EXPECT_NEAR(box.high.y, m.height, 0.2f * m.height);
            EXPECT_LT(std::fabs(box.low.x + box.high.x), 0.1f * m.height);
            EXPECT_LT(std::fabs(box.low.z + box.high.z), 0.1f * m.height);
            break;
        }
    }
}

TEST(ModelFiles, TrianglesFaceOutwards)
{
    // Projectiles are drawn with back faces culled: counter-clockwise corners seen from outside
    // enclose a positive volume, inward-facing ones a negative one.
    for (const ModelFile& m : kModels) {
        SCOPED_TRACE(m.name);
        Md2ModelData data;
        ASSERT_TRUE(decodeModel(m, data));
        const Md2Frame& frame = data.frames.at(0);
        double volume = 0;
        for (const Md2Triangle& t : data.triangles) {
            const Vector a = frame.vertices[t.vertexIndex[0]].position, b = frame.vertices[t.vertexIndex[1]].position;
            const Vector c = frame.vertices[t.vertexIndex[2]].position;
            Vector bc;
            bc.cross(b, c);
            volume += a.dot(bc) / 6.0;
        }
        const Box box = frameBox(frame);
        const double boxVolume = double(box.high.x - box.low.x) * (box.high.y - box.low.y) * (box.high.z - box.low.z);
        EXPECT_GT(volume, 0.02 * boxVolume);
    }
}

TEST(ModelFiles, AnimationsLoopInSmallSteps)
{
    for (const ModelFile& m : kModels) {
        SCOPED_TRACE(m.name);
        Md2ModelData data;
        ASSERT_TRUE(decodeModel(m, data));
        const int n = static_cast<int>(data.frames.size());
        if (n == 1) continue;
        float step = 0;
        for (int f = 0; f + 1 < n; ++f) step = std::max(step, largestMove(data.frames[f], data.frames[f + 1]));
        const float wrap = largestMove(data.frames[n - 1], data.frames[0]);
        EXPECT_GT(step, 0.0f) << "frames that never move";
        // The way back to the first frame is one more step of the same loop, not a jump.
        EXPECT_LE(wrap, 1.5f * step);
        // Towers and projectiles show raw key frames, one per 1/60 s: each must be a small step.
        if (m.use != Use::Enemy) {
            EXPECT_LT(step, 0.05f * frameBox(data.frames[0]).largestExtent());
        }
    }
}

TEST(ModelFiles, DragonSkinsAreClearlyDifferent)
{
    const char* skins[] = {"data/textures/models/enemies/dragon.tga", "data/textures/models/enemies/azuredragon.tga",
                           "data/textures/models/enemies/greendragon.tga"};
    double mean[3][3] = {};
    for (int i = 0; i < 3; ++i) {
        TgaImage image;
        ASSERT_TRUE(readTgaFile(buildPath(skins[i]).c_str(), TgaImage::RowOrder::TopFirst, image));
        const size_t pixels = size_t(image.width) * image.height;
        for (size_t p = 0; p < pixels; ++p) {
            for (int c = 0; c < 3; ++c) mean[i][c] += image.pixels[p * image.bytesPerPixel + c] / (255.0 * pixels);
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const double difference = std::max({std::fabs(mean[i][0] - mean[j][0]), std::fabs(mean[i][1] - mean[j][1]),
                                                std::fabs(mean[i][2] - mean[j][2])});
            EXPECT_GT(difference, 0.1) << skins[i] << " and " << skins[j];
        }
    }
}

TEST(ModelFiles, TowerPicturesShowFiveDifferentTowers)
{
    std::vector<std::vector<unsigned char>> pictures;
    for (int k = 1; k <= 5; ++k) {
        const std::string path = buildPath("data/textures/tower_pictures/tower" + std::to_string(k) + ".tga");
        SCOPED_TRACE(path);
        TgaImage image;
        ASSERT_TRUE(readTgaFile(path.c_str(), TgaImage::RowOrder::TopFirst, image));
        EXPECT_EQ(image.width, 160);
        EXPECT_EQ(image.height, 160);
        EXPECT_TRUE(std::none_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p == image.pixels; }));
        pictures.push_back(image.pixels);
    }
}

TEST(ModelFiles, EveryRunWritesTheSameBytes)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "corvantis-datagen-models";
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(generateDataFamily("models", dir / "a"));
    ASSERT_TRUE(generateDataFamily("models", dir / "b"));
    EXPECT_EQ(filesBelow(dir / "a"), listedDataFiles("models"));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "a")) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), dir / "a");
        SCOPED_TRACE(relative.string());
        const std::vector<unsigned char> first = readFile(entry.path().string());
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, readFile((dir / "b" / relative).string()));
        EXPECT_EQ(first, readFile(buildPath("data/" + relative.string())));
        ++files;
    }
    EXPECT_EQ(files, 15 + 17 + 5);
    std::filesystem::remove_all(dir);
}
