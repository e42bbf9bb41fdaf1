#include "world/level_file.h"

#include "world/level.h"
#include "world/level_archive_check.h"
#include "world/level_layout.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

// The archive library reaches each record through these overloads. Every class keeps the library's
// defaults (class version 0, class information stored, objects tracked only where stored through
// pointers): changing them changes what older files mean, as reordering the descriptions does.
namespace {

template <class Archive>
class ArchiveFields {
public:
    explicit ArchiveFields(Archive& archive) : archive(archive) {}

    template <class T>
    void field(const char*, T& value)
    {
        archive & value;
    }

private:
    Archive& archive;
};

template <class Archive, class Record>
void serializeFields(Archive& archive, Record& record)
{
    ArchiveFields<Archive> fields(archive);
    describe(fields, record);
}

}  // namespace

namespace boost::serialization {

template <class Archive>
void serialize(Archive& ar, Vector& v, unsigned int) { serializeFields(ar, v); }

template <class Archive>
void serialize(Archive& ar, LevelHeader& header, unsigned int) { serializeFields(ar, header); }

template <class Archive>
void serialize(Archive& ar, SpawnPoint& point, unsigned int) { serializeFields(ar, point); }

template <class Archive>
void serialize(Archive& ar, Planet& planet, unsigned int)
{
    serializeFields(ar, planet);
    // A loaded planet starts its orbit where the orbit vector points.
    if constexpr (Archive::is_loading::value)
        planet.position = planet.orbit;
}

template <class Archive>
void serialize(Archive& ar, Level& level, unsigned int) { serializeFields(ar, level); }

}  // namespace boost::serialization

namespace {

// Counts that promise more entries than the lists hold would make the game read past them.
void clampCount(int& count, std::size_t stored, const char* field, const char* entries, const std::string& source)
{
    const int limit = static_cast<int>(stored);
    if (count >= 0 && count <= limit)
        return;
    const int clamped = count < 0 ? 0 : limit;
    std::fprintf(stderr, "[warn] level file %s: %s %d does not fit the %d %s stored; using %d\n", source.c_str(),
                 field, count, limit, entries, clamped);
    count = clamped;
}

}  // namespace

LevelFileError::LevelFileError(const std::string& path, const std::string& reason)
    : std::runtime_error("level file " + path + " cannot be read: " + reason), filePath(path), why(reason)
{
}

void checkLevelValues(const Level& level)
{
    if (!(level.maxSunHealth > 0.0f)) throw std::runtime_error("maxSunHealth must be above 0");
}

void readLevel(std::istream& in, Level& level, const std::string& sourceName)
{
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw LevelFileError(sourceName, "read error");

    // Read into a level of our own, so a failure leaves the caller's level as it was and frees
    // whatever was built.
    Level loaded;
    try {
        checkLevelArchive(text);
        std::istringstream archiveText(text);
        boost::archive::text_iarchive archive(archiveText);
        archive >> loaded;
        checkLevelValues(loaded);
    } catch (const std::exception& e) {
        throw LevelFileError(sourceName, e.what());
    }
    clampCount(loaded.header.spawnPointCount, loaded.spawnPoints.size(), "spawnPointCount", "spawn points", sourceName);
    clampCount(loaded.header.planetCount, loaded.planets.size(), "planetCount", "planets", sourceName);
    level.swap(loaded);
}

int loadLevelFile(const char* path, Level* level)
{
    std::ifstream file(path);
    if (!file)
        return 1;
    try {
        readLevel(file, *level, path);
    } catch (const LevelFileError& e) {
        std::fprintf(stderr, "[error] %s\n", e.what());
        throw;
    }
    for (Planet* planet : level->planets)
        planet->finishLoading();
    return 0;
}

void writeLevel(std::ostream& out, const Level& level)
{
    boost::archive::text_oarchive archive(out);
    archive << level;
}
