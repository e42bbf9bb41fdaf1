#pragma once

#include "common/image.h"

#include <filesystem>

// The game's icon for desktop menus and launchers, in the sizes of the hicolor icon theme.
extern const int iconSizes[];
extern const int iconSizeCount;

// The icon at 'size' x 'size' pixels, with a transparent surround.
Image paintIcon(int size);

// Writes icon-<size>.png for every size below outDir; 0 on success.
int generateIcons(const std::filesystem::path& outDir);
