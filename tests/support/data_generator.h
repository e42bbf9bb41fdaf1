#pragma once

#include <filesystem>
#include <set>
#include <string>

// The build's own data generator (tools/corvantis-datagen), for tests of the data families.

// Writes one family below `dir`; true when the generator reports success.
bool generateDataFamily(const std::string& family, const std::filesystem::path& dir);

// The files the generator says the family writes: the very list the build declares as its outputs.
std::set<std::string> listedDataFiles(const std::string& family);

// Every regular file below `dir`, as a path relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& dir);
