#include "model_fixtures.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "models/model_manager.h"
#include "render/texture.h"
#include "support/gl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// The model database is process-wide: every test leaves it empty, inside its GL context.
class ModelDatabase : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.isOpen()); }
    void TearDown() override
    {
        testing::internal::CaptureStderr();
        deleteAllModels();
        testing::internal::GetCapturedStderr();
    }

    // A model file whose first frame is named after it, so a lookup shows which file it came from.
    std::string writeTaggedModel(const std::string& path, const std::string& tag)
    {
        Md2File file = quadModel();
        file.frames[0].name = tag;
        writeBinaryFile(path, file.bytes());
        return path;
    }

    GlWindow window;
    TempDir dir;
};

std::vector<std::string> modelDbLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[model_db]", 0) == 0) lines.push_back(line);
    return lines;
}

// Runs the body with the given working directory, as the game reads its data relative to it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

}  // namespace

TEST_F(ModelDatabase, RegistersTheGameModelsInTableOrderFromTheirOwnFiles)
{
    // Which file each name must load, written out independently of the game's table.
    const std::pair<const char*, const char*> files[] = {
        {"enemies/dragon", "e:dragon"}, {"enemies/caco", "e:caco"}, {"enemies/cube", "e:cube"},
        {"enemies/dolphin", "e:dolphin"}, {"enemies/fighter", "e:fighter"}, {"enemies/windserpent", "e:windserpent"},
        {"towers/corruptedmoonwell", "t:moonwell"}, {"towers/frost", "t:frost"}, {"towers/obelisk", "t:obelisk"},
        {"towers/tower_generator", "t:generator"}, {"towers/tower_mage", "t:mage"}, {"projectiles/arrow", "p:arrow"},
        {"projectiles/bullet", "p:bullet"}, {"projectiles/frost", "p:frost"}, {"projectiles/missile", "p:missile"},
    };
    for (const auto& [file, tag] : files) writeTaggedModel(dir.file("data/models/") + file + ".md2", tag);
    const std::pair<const char*, const char*> models[] = {
        {"dragon", "e:dragon"}, {"azuredragon", "e:dragon"}, {"greendragon", "e:dragon"}, {"caco", "e:caco"},
        {"cube", "e:cube"}, {"dolphin", "e:dolphin"}, {"fighter", "e:fighter"}, {"windserpent", "e:windserpent"},
        {"corruptedmoonwell", "t:moonwell"}, {"frost", "t:frost"}, {"obelisk", "t:obelisk"},
        {"tower_generator", "t:generator"}, {"tower_mage", "t:mage"}, {"arrow", "p:arrow"}, {"bullet", "p:bullet"},
        {"frostP", "p:frost"}, {"missile", "p:missile"},
    };

    for (const auto& [name, tag] : models) {
        const std::string folder = tag[0] == 'e' ? "enemies/" : tag[0] == 't' ? "towers/" : "projectiles/";
        const std::string skin = std::string(name) == "frostP" ? "frost" : name;
        writePixelTga(dir.file("data/textures/models/" + folder + skin + ".tga"), 200, 100, 50);
    }

    WorkingDirectory inDataFolder(dir.path());
    testing::internal::CaptureStderr();
    registerAllModels();
    // Registering reads no skin: a game without a screen never needs them.
    for (const auto& [name, tag] : models) EXPECT_FALSE(findModelData(name)->skin.loaded()) << name;
    loadModelSkins();
    // Nothing else is said: every model file and every skin was found where the game looks.
    std::string expected;
    for (const auto& [name, tag] : models) expected += std::string("[model_db] ") + name + " added.\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);

    for (const auto& [name, tag] : models) {
        const Md2ModelData* data = findModelData(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->frames[0].name, tag) << name;
    }
    // Each name has its own copy of a shared file, with its own skin.
    EXPECT_NE(findModelData("dragon"), findModelData("azuredragon"));
    for (const auto& [name, tag] : models) EXPECT_TRUE(findModelData(name)->skin.loaded()) << name;
    EXPECT_NE(findModelData("greendragon")->skin.glName(), 0u);
    EXPECT_NE(findModelData("greendragon")->skin.glName(), findModelData("dragon")->skin.glName());
    EXPECT_EQ(findModelData("greendragon")->skin.glName(), loadTexture("data/textures/models/enemies/greendragon.tga"));
    EXPECT_EQ(findModelData("frostP")->skin.glName(), loadTexture("data/textures/models/projectiles/frost.tga"));
    // Names match exactly.
    for (const char* stranger : {"frostp", "FrostP", "frostP ", "", "dragons"}) EXPECT_EQ(findModelData(stranger), nullptr);

    // Deleting goes in name order and empties the database; a second call has nothing to say.
    testing::internal::CaptureStderr();
    deleteAllModels();
    const std::vector<std::string> deleted = modelDbLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(deleted.size(), 17u);
    EXPECT_EQ(deleted.front(), "[model_db] deleting arrow.");
    EXPECT_EQ(deleted.back(), "[model_db] deleting windserpent.");
    EXPECT_TRUE(std::is_sorted(deleted.begin(), deleted.end()));
    EXPECT_EQ(findModelData("dragon"), nullptr);
    testing::internal::CaptureStderr();
    deleteAllModels();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ModelDatabase, AFailedLoadRegistersNothingAndALaterRegistrationReplaces)
{
    const std::string missing = dir.file("missing.md2");
    testing::internal::CaptureStderr();
    registerModel("thing", missing, dir.file("skin.tga"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fehler beim Oeffnen der Datei:  " + missing + " !\n");
    EXPECT_EQ(findModelData("thing"), nullptr);

    testing::internal::CaptureStderr();
    registerModel("thing", writeTaggedModel(dir.file("a.md2"), "first"), dir.file("skin.tga"));
    const Md2Model madeBefore("thing");
    registerModel("thing", writeTaggedModel(dir.file("b.md2"), "second"), dir.file("skin.tga"));
    EXPECT_EQ(modelDbLines(testing::internal::GetCapturedStderr()),
              (std::vector<std::string>{"[model_db] thing added.", "[model_db] thing added."}));
    ASSERT_NE(findModelData("thing"), nullptr);
    EXPECT_EQ(findModelData("thing")->frames[0].name, "second");
    // An instance made before keeps drawing from the data it was made with (AddressSanitizer
    // watches this read).
    ASSERT_NE(madeBefore.data, nullptr);
    EXPECT_EQ(madeBefore.data->frames[0].name, "first");
    EXPECT_GT(madeBefore.boundingSphere().radius, 0.0f);

    // A broken file does not displace the entry already there.
    writeBinaryFile(dir.file("broken.md2"), {'I', 'D', 'P', '2'});
    testing::internal::CaptureStderr();
    registerModel("thing", dir.file("broken.md2"), dir.file("skin.tga"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(findModelData("thing")->frames[0].name, "second");
}

TEST(ModelManager, ReleasesByPointerAndKeepsTheOthersInCreationOrder)
{
    ModelManager manager;
    Md2Model* a = manager.createModel("x");
    Md2Model* b = manager.createModel("y");
    Md2Model* c = manager.createModel("x");
    Md2Model* d = manager.createModel("x");
    EXPECT_EQ(manager.findModels("x"), (std::vector<Md2Model*>{a, c, d}));
    EXPECT_EQ(manager.findModels("y"), (std::vector<Md2Model*>{b}));
    EXPECT_TRUE(manager.findModels("X").empty());

    manager.releaseModel(c);
    EXPECT_EQ(manager.findModels("x"), (std::vector<Md2Model*>{a, d}));

    // Pointers the manager does not hold change nothing.
    Md2Model stranger("x");
    manager.releaseModel(&stranger);
    manager.releaseModel(nullptr);
    EXPECT_EQ(manager.findModels("x"), (std::vector<Md2Model*>{a, d}));
    EXPECT_EQ(manager.findModels("y"), (std::vector<Md2Model*>{b}));

    EXPECT_EQ(&ModelManager::instance(), &ModelManager::instance());
}
