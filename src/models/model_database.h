#pragma once

#include <string>

class Md2ModelData;

// The loaded MD2 models by name, each with its skin. Filled once when the game starts and emptied
// when it ends; model instances look their shared data up here. Names compare exactly.

// Loads the MD2 file and its skin under name, replacing an entry of that name (the replaced data
// stays alive for the instances made from it until deleteAllModels). A file that does not load
// leaves the name as it was; its loader has already said why.
void registerModel(const std::string& name, const std::string& md2Path, const std::string& texturePath);
// Registers every model of the game, in the order of its table.
void registerAllModels();
// The data registered under exactly this name, or null.
Md2ModelData* findModelData(const std::string& name);
// Deletes every entry, in name order, saying so for each, and every replaced one.
void deleteAllModels();
