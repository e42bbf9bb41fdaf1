#pragma once

#include "common/image.h"

#include <filesystem>
#include <string>
#include <vector>

// The game's icon for desktop menus and launchers, in the sizes of the hicolor icon theme.
extern const int iconSizes[];
extern const int iconSizeCount;

// The icon at 'size' x 'size' pixels, with a transparent surround.
Image paintIcon(int size);

// The `icons` family: icon-<size>.png for every size, below the folder the install rules take them from.
std::vector<std::string> listIcons();
int generateIcons(const std::filesystem::path& outDir);
