#pragma once

#include <string>

class Md2ModelData;

// The loaded MD2 models by name, each with its skin. Filled once when the game starts and emptied
// when it ends; model instances look their shared data up here. Names compare exactly. Registering
// needs no OpenGL context: a skin is read when first drawn, or by loadModelSkins.

// Loads the MD2 file under name with the skin it names, replacing an entry of that name (the
// replaced data stays alive for the instances made from it until deleteAllModels). A file that does
// not load leaves the name as it was; its loader has already said why.
void registerModel(const std::string& name, const std::string& md2Path, const std::string& texturePath);
// Registers every model of the game, in the order of its table.
void registerAllModels();
// Reads every registered skin now, in name order. The game on screen does so when it starts, so
// that no alien's first appearance waits for its skin and a broken one is reported at once.
// Needs a current OpenGL context.
void loadModelSkins();
// The data registered under exactly this name, or null.
Md2ModelData* findModelData(const std::string& name);
// Deletes every entry, in name order, saying so for each, and every replaced one.
void deleteAllModels();
