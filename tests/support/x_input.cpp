/*
 * Builds an xdotool command line and runs it through the shell; key taps and clicks are action
 * strings handed to onWindow.
 */
#include "support/x_input.h"

#include <cstdlib>

bool onWindow(const std::string& title, const std::string& actions)
{
    const std::string command =
        "xdotool search --sync --name '^" + title + "$' windowfocus --sync " + actions + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool tapKey(const std::string& title, const std::string& key) { return onWindow(title, "key " + key); }

bool clickAt(const std::string& title, int x, int y)
{
    // %1 is the first window the search found, so x and y count from its corner.
    return onWindow(title, "mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}
