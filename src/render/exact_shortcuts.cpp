/*
 * Defines the process-wide shortcut switch, which starts on.
 */
#include "render/exact_shortcuts.h"

bool exactShortcuts = true;
