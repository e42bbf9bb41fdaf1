// The folders of src/ are layers, written down in the README's Layout table: an include may point
// into its own layer or below, never up, except for the few ties the design needs, named here.
#include "support/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Layers = std::map<std::string, int>;  // folder under src/ -> layer, 1 = lowest

struct Tie {
    std::string file;    // relative to the source root, e.g. "src/ui/x.cpp"
    std::string header;  // as written in the include, e.g. "core/game.h"
};

// None today: the GUI asks the game through the shop interface it declares itself.
const std::vector<Tie> designTies = {};

// The rows "| 3 | `src/render/` | ... |" of a README.
Layers layersFrom(const fs::path& readme)
{
    Layers layers;
    std::ifstream in(readme);
    const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`src/([a-z_]+)/`\s*\|)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row)) layers[m[2]] = std::stoi(m[1]);
    return layers;
}

struct Scan {
    std::vector<std::string> faults;  // one line each: "file:line: what is wrong"
    std::set<std::string> tiesSeen;   // "file header"
};

// Every file under root/src whose folder has no layer, and every include of a header in a higher
// layer that is not one of the ties.
Scan scanIncludes(const fs::path& root, const Layers& layers, const std::vector<Tie>& ties)
{
    Scan scan;
    const std::regex include(R"re(^\s*#\s*include\s*"(([a-z_]+)/[^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string folder = fs::relative(entry.path(), root / "src").begin()->string();
        const auto own = layers.find(folder);
        if (own == layers.end()) {
            scan.faults.push_back(file + ": src/" + folder + "/ has no layer in the Layout table");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[1], target = m[2];
            const auto other = layers.find(target);
            if (other == layers.end() || other->second <= own->second) continue;
            bool tie = false;
            for (const Tie& t : ties) tie = tie || (t.file == file && t.header == header);
            if (tie) {
                scan.tiesSeen.insert(file + " " + header);
                continue;
            }
            scan.faults.push_back(file + ":" + std::to_string(number) + ": includes " + header + ", up from " +
                                  folder + " (layer " + std::to_string(own->second) + ") to " + target +
                                  " (layer " + std::to_string(other->second) + ")");
        }
    }
    return scan;
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(IncludeOrder, TheScanNamesEachUpwardIncludeByFileAndLineAndEachFolderWithoutALayer)
{
    const fs::path root = fs::temp_directory_path() / ("corvantis-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    writeFile(root / "README.md", "| layer | folder | holds |\n|---|---|---|\n"
                                  "| 2 | `src/high/` | x |\n| 2 | `src/peer/` | x |\n| 1 | `src/low/` | x |\n");
    writeFile(root / "src/low/a.h", "#pragma once\n#include <vector>\n#include \"low/b.h\"\n");
    writeFile(root / "src/low/b.cpp", "#include \"low/a.h\"\n\n  #  include \"high/c.h\"  // up\n");
    writeFile(root / "src/low/tied.cpp", "#include \"peer/d.h\"\n");
    writeFile(root / "src/high/c.h", "#include \"low/a.h\"\n#include \"peer/d.h\"\n#include \"other.h\"\n");
    writeFile(root / "src/stray/e.h", "");

    const Scan scan = scanIncludes(root, layersFrom(root / "README.md"), {{"src/low/tied.cpp", "peer/d.h"}});
    std::vector<std::string> faults = scan.faults;
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "src/low/b.cpp:3: includes high/c.h, up from low (layer 1) to high (layer 2)",
                          "src/stray/e.h: src/stray/ has no layer in the Layout table",
                      }));
    EXPECT_EQ(scan.tiesSeen, (std::set<std::string>{"src/low/tied.cpp peer/d.h"}));
    fs::remove_all(root);
}

TEST(IncludeOrder, NoIncludeInSrcPointsUpTheReadmesLayers)
{
    const Layers layers = layersFrom(sourcePath("README.md"));
    ASSERT_GE(layers.size(), 8u) << "the Layout table of README.md lost its layer rows";
    const Scan scan = scanIncludes(sourcePath(""), layers, designTies);
    for (const std::string& fault : scan.faults) ADD_FAILURE() << fault;
    for (const Tie& tie : designTies) {
        EXPECT_EQ(scan.tiesSeen.count(tie.file + " " + tie.header), 1u)
            << tie.file << " no longer includes " << tie.header << ": take the tie off the list and the README";
    }
}
