/*
 * Runs the build's data generator through the shell and returns its results as sets of paths, so a
 * test can compare what a family lists with what it writes.
 */
#include "support/data_generator.h"

#include "support/paths.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::string generatorCommand(const std::string& arguments)
{
    // The quotes keep a build path with spaces as one shell word.
    return "'" + buildPath("tools/corvantis-datagen") + "' " + arguments;
}

}  // namespace

bool generateDataFamily(const std::string& family, const std::filesystem::path& dir)
{
    return std::system(generatorCommand(family + " '" + dir.string() + "'").c_str()) == 0;
}

std::set<std::string> listedDataFiles(const std::string& family)
{
    std::set<std::string> files;
    // pclose as the deleter closes the pipe on each way out of the function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(generatorCommand("--list " + family).c_str(), "r"), pclose);
    if (!pipe) return files;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::string path(line);
        // fgets keeps the newline, which would stop the names from matching those of filesBelow().
        if (!path.empty() && path.back() == '\n') path.pop_back();
        files.insert(path);
    }
    return files;
}

std::set<std::string> filesBelow(const std::filesystem::path& dir)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), dir).string());
    return files;
}
