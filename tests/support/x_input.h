#pragma once

#include <string>

// Input through the X server (XTEST, by xdotool) to a shown window of the test's own, found by its
// title. Without a window manager keys go to the focused window, so the window is focused first.

// Runs xdotool actions (such as "key F2" or "keydown m sleep 0.3") on the window; whether they ran.
bool onWindow(const std::string& title, const std::string& actions);

// Taps a key, by its xdotool name.
bool tapKey(const std::string& title, const std::string& key);

// A left click at window point (x, y), origin top left.
bool clickAt(const std::string& title, int x, int y);
