/*
 * Keeps one decoded MD2 model and its skin under each name, in a map shared by the whole process.
 * registerAllModels feeds the table through registerModel, which decodes the mesh at once but
 * leaves the skin to the first glName call. findModelData hands out raw pointers; the map or the
 * list of replaced data owns what they point to, so they stay good until deleteAllModels empties
 * both.
 */
#include "models/model_database.h"

#include "models/md2_model_data.h"
#include "render/texture.h"

#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace {

// Plain C strings let the table be constexpr; registerModel receives them as std::string.
struct ModelRow {
    const char* name;
    const char* md2Path;
    const char* texturePath;
};

// The three dragons share one mesh and differ in their skins; "frostP" is the frost projectile, not
// the frost tower.
constexpr ModelRow gameModels[] = {
    {"dragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/dragon.tga"},
    {"azuredragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/azuredragon.tga"},
    {"greendragon", "data/models/enemies/dragon.md2", "data/textures/models/enemies/greendragon.tga"},
    {"caco", "data/models/enemies/caco.md2", "data/textures/models/enemies/caco.tga"},
    {"cube", "data/models/enemies/cube.md2", "data/textures/models/enemies/cube.tga"},
    {"dolphin", "data/models/enemies/dolphin.md2", "data/textures/models/enemies/dolphin.tga"},
    {"fighter", "data/models/enemies/fighter.md2", "data/textures/models/enemies/fighter.tga"},
    {"windserpent", "data/models/enemies/windserpent.md2", "data/textures/models/enemies/windserpent.tga"},
    {"corruptedmoonwell", "data/models/towers/corruptedmoonwell.md2", "data/textures/models/towers/corruptedmoonwell.tga"},
    {"frost", "data/models/towers/frost.md2", "data/textures/models/towers/frost.tga"},
    {"obelisk", "data/models/towers/obelisk.md2", "data/textures/models/towers/obelisk.tga"},
    {"tower_generator", "data/models/towers/tower_generator.md2", "data/textures/models/towers/tower_generator.tga"},
    {"tower_mage", "data/models/towers/tower_mage.md2", "data/textures/models/towers/tower_mage.tga"},
    {"arrow", "data/models/projectiles/arrow.md2", "data/textures/models/projectiles/arrow.tga"},
    {"bullet", "data/models/projectiles/bullet.md2", "data/textures/models/projectiles/bullet.tga"},
    {"frostP", "data/models/projectiles/frost.md2", "data/textures/models/projectiles/frost.tga"},
    {"missile", "data/models/projectiles/missile.md2", "data/textures/models/projectiles/missile.tga"},
};

// Lives until the process ends, so that nothing touches GL after the context is gone.
std::map<std::string, std::unique_ptr<Md2ModelData>>& database()
{
    // Just the pointer is static: the map itself is on the heap, so no destructor runs at exit and
    // emptying it is left to deleteAllModels.
    static auto* const models = new std::map<std::string, std::unique_ptr<Md2ModelData>>();
    return *models;
}

// Data a later registration replaced: instances made before still draw from it, so it lives until
// deleteAllModels.
std::vector<std::unique_ptr<Md2ModelData>>& replacedModels()
{
    static auto* const models = new std::vector<std::unique_ptr<Md2ModelData>>();
    return *models;
}

}  // namespace

void registerModel(const std::string& name, const std::string& md2Path, const std::string& texturePath)
{
    auto data = std::make_unique<Md2ModelData>();
    // The file is decoded into a new object before the map is touched, so a refused file cannot
    // disturb an existing entry.
    if (!data->load(md2Path.c_str())) return;
    data->skin = TextureFile(texturePath);
    // operator[] makes a null entry for a new name, hence the test before the old data is kept.
    // Moving the unique_ptr leaves the object at its address, so pointers already handed out still
    // hold.
    std::unique_ptr<Md2ModelData>& entry = database()[name];
    if (entry) replacedModels().push_back(std::move(entry));
    entry = std::move(data);
    std::cerr << "[model_db] " << name << " added." << std::endl;
}

void registerAllModels()
{
    // Rows that share a path, like the three dragons, each decode the file into data of their own.
    for (const ModelRow& row : gameModels) registerModel(row.name, row.md2Path, row.texturePath);
}

void loadModelSkins()
{
    // The returned name is dropped; the call is made for its effect of loading the texture.
    for (const auto& [name, data] : database()) data->skin.glName();
}

Md2ModelData* findModelData(const std::string& name)
{
    // find, unlike operator[], adds no null entry for an unknown name, which loadModelSkins would
    // then dereference.
    const auto entry = database().find(name);
    return entry == database().end() ? nullptr : entry->second.get();
}

void deleteAllModels()
{
    for (auto& [name, data] : database()) {
        std::cerr << "[model_db] deleting " << name << "." << std::endl;
        // Frees the data right after its message; the map holds null pointers until the clear
        // below.
        data.reset();
    }
    database().clear();
    replacedModels().clear();
}
