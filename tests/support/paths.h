#pragma once

#include <string>

// Where the sources, the build tree and its generated data lie, for tests that read files.
inline std::string sourcePath(const std::string& relative) { return std::string(CORVANTIS_SOURCE_DIR) + "/" + relative; }
inline std::string buildPath(const std::string& relative) { return std::string(CORVANTIS_BUILD_DIR) + "/" + relative; }
