#pragma once

#include "world/level.h"

#include <string>

// Helpers shared by the level tests.

// The whole text of a file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

// Writes `level` as an archive and returns the text.
std::string archiveText(const Level& level);

// Every stored field of two levels is equal (floats exactly), magic byte by byte.
void expectSameStoredContent(const Level& actual, const Level& expected);
