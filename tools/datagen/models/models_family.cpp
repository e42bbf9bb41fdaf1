/*
 * Turns the recipe tables into files on disk, and can also name those files without building
 * anything. Both entry points walk the same groups in the same order, so a change to what one
 * writes must be matched in what the other lists. For each recipe the key frames are built and
 * written first, then its skins. The tower pictures come last and build their model afresh from
 * the recipe instead of reading back what was written.
 */
#include "models/models_family.h"

#include "common/tga.h"
#include "models/md2_writer.h"
#include "models/picture.h"
#include "models/recipes.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr int kPictureSize = 160;

// The building panel's pictures tower1 to tower5, of BaseTower, MageTower, SplashTower, FrostTower
// and LaserTower; the game's tower type table names each type's file.
constexpr const char* kTowerPictureModels[] = {
    "models/towers/tower_generator.md2", "models/towers/tower_mage.md2", "models/towers/corruptedmoonwell.md2",
    "models/towers/frost.md2", "models/towers/obelisk.md2",
};

// Phase is f / frameCount, so it starts at 0 and stops short of 1: 60 frames end at 59/60, and the
// step back to frame 0 is as long as the others. A frame at phase 1 would repeat the first one.
std::vector<Mesh> buildFrames(const ModelRecipe& recipe)
{
    std::vector<Mesh> frames;
    for (int f = 0; f < recipe.frameCount; ++f) {
        frames.emplace_back(recipe.skinSize, recipe.skinSize);
        recipe.build(frames.back(), float(f) / recipe.frameCount);
    }
    return frames;
}

Skin paintSkin(const ModelRecipe& recipe, const SkinRecipe& skinRecipe)
{
    Skin skin(recipe.skinSize, recipe.skinSize);
    skinRecipe.paint(skin);
    return skin;
}

// The result is always true, so that a caller can report and record a failure in one `error |=`
// and carry on with the remaining files.
bool failed(const char* what, const std::filesystem::path& path)
{
    std::fprintf(stderr, "datagen models: cannot write %s %s\n", what, path.c_str());
    return true;
}

std::array<std::span<const ModelRecipe>, 3> recipeGroups()
{
    return {enemyRecipes(), towerRecipes(), projectileRecipes()};
}

std::string towerPicturePath(int number)
{
    return "textures/tower_pictures/tower" + std::to_string(number) + ".tga";
}

// The pointer leads into the recipe table itself, not into the copied span, so it outlives the
// loops. Null when no file name matches.
const ModelRecipe* findRecipe(const char* file)
{
    for (auto group : recipeGroups()) {
        for (const ModelRecipe& r : group) {
            if (std::strcmp(r.file, file) == 0) return &r;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> listModels()
{
    std::vector<std::string> paths;
    for (auto group : recipeGroups()) {
        for (const ModelRecipe& recipe : group) {
            paths.push_back(recipe.file);
            for (const SkinRecipe& skin : recipe.skins)
                if (skin.file != nullptr) paths.push_back(skin.file);
        }
    }
    for (int number = 1; number <= int(std::size(kTowerPictureModels)); ++number) paths.push_back(towerPicturePath(number));
    return paths;
}

int generateModels(const std::filesystem::path& dataDir)
{
    bool error = false;
    for (auto group : recipeGroups()) {
        for (const ModelRecipe& recipe : group) {
            const std::filesystem::path md2 = dataDir / recipe.file;
            if (!writeMd2(md2, buildFrames(recipe), recipe.frameName, recipe.skins[0].file)) error |= failed("model", md2);
            for (const SkinRecipe& skin : recipe.skins) {
                if (skin.file == nullptr) continue;
                const std::filesystem::path tga = dataDir / skin.file;
                if (!writeTga(tga, paintSkin(recipe, skin).image())) error |= failed("skin", tga);
            }
        }
    }
    int number = 1;
    for (const char* model : kTowerPictureModels) {
        const ModelRecipe* recipe = findRecipe(model);
        const std::filesystem::path tga = dataDir / towerPicturePath(number++);
        Mesh frame(recipe->skinSize, recipe->skinSize);
        recipe->build(frame, 0);
        if (!writeTga(tga, renderTowerPicture(frame, paintSkin(*recipe, recipe->skins[0]), kPictureSize))) {
            error |= failed("picture", tga);
        }
    }
    return error ? 1 : 0;
}
