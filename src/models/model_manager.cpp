/*
 * Keeps the live model instances as pairs of owning pointer and name, from createModel until
 * releaseModel erases the pair.
 */
#include "models/model_manager.h"

#include "models/md2_model.h"

#include <algorithm>

ModelManager& ModelManager::instance()
{
    static ModelManager* const manager = new ModelManager();
    return *manager;
}

ModelManager::~ModelManager() = default;

Md2Model* ModelManager::createModel(const std::string& name)
{
    // The instance is on the heap, so its pointer stays valid when the vector grows or closes a
    // gap after an erase.
    models.emplace_back(std::make_unique<Md2Model>(name), name);
    return models.back().first.get();
}

void ModelManager::releaseModel(Md2Model* model)
{
    const auto entry = std::find_if(models.begin(), models.end(),
                                    [model](const auto& listed) { return listed.first.get() == model; });
    if (entry != models.end()) models.erase(entry);
}

std::vector<Md2Model*> ModelManager::findModels(const std::string& name) const
{
    std::vector<Md2Model*> found;
    for (const auto& [model, modelName] : models)
        if (modelName == name) found.push_back(model.get());
    return found;
}
