#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Md2Model;

// Creates the model instances that enemies, towers and projectiles draw, and owns every live one
// until it is released by pointer. One manager for the whole program, created on first use.
class ModelManager {
public:
    static ModelManager& instance();

    ModelManager() = default;
    virtual ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // A new instance of the named model; it has no data when the name is not registered.
    Md2Model* createModel(const std::string& name);
    // Deletes the instance; the others keep their order. A pointer the manager does not hold is ignored.
    void releaseModel(Md2Model* model);
    // The live instances created under exactly this name, oldest first.
    std::vector<Md2Model*> findModels(const std::string& name) const;

private:
    std::vector<std::pair<std::unique_ptr<Md2Model>, std::string>> models;  // in creation order
};
