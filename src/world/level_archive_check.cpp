#include "world/level_archive_check.h"

#include <boost/archive/basic_archive.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// What a stream's operator>> skips between values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void refuse(const std::string& reason) { throw std::runtime_error(reason); }

// The classes of a level archive. The library numbers classes in order of first appearance, and
// writes class information (tracking flag and class version) only at that first appearance.
enum ClassKind { LevelClass, HeaderClass, SpawnListClass, SpawnPointClass, VectorClass, PlanetListClass, PlanetClass,
                 TowerTypeListClass, ClassKindCount };

class ArchiveWalker {
public:
    explicit ArchiveWalker(std::string_view text) : text(text) {}

    void walkLevel()
    {
        walkSignature();
        classInfo(LevelClass, "level");
        classInfo(HeaderClass, "level header");
        walkMagic();
        readInt("spawnPointCount");
        readInt("planetCount");

        const long spawnPoints = listHeader(SpawnListClass, "spawn point list");
        for (long i = 0; i < spawnPoints; ++i) {
            const std::string where = "spawn point " + std::to_string(i + 1);
            newObject(SpawnPointClass, where);
            walkVector(where + " position");
            readFloat(where + " startTime");
            readFloat(where + " interval");
            readInt(where + " count");
            readInt(where + " spawned");
            readString(where + " enemyType");
        }

        const long planets = listHeader(PlanetListClass, "planet list");
        for (long i = 0; i < planets; ++i) {
            const std::string where = "planet " + std::to_string(i + 1);
            newObject(PlanetClass, where);
            readFloat(where + " spinSpeed");
            readFloat(where + " orbitSpeed");
            readFloat(where + " radius");
            walkVector(where + " orbit");
            readString(where + " texturePath");
            readString(where + " name");
        }

        readInt("duration");
        const long towerTypes = listHeader(TowerTypeListClass, "tower type list");
        for (long i = 0; i < towerTypes; ++i)
            readString("tower type " + std::to_string(i + 1));
        readFloat("maxSunHealth");
        readInt("startCredits");

        skipSpace();
        if (pos != text.size())
            refuse("unexpected data after the level");
    }

private:
    void walkSignature()
    {
        static constexpr std::string_view signature = "serialization::archive";
        const std::string_view length = token("the archive signature");
        if (length != std::to_string(signature.size()) || !matchText(signature))
            refuse("not a level archive (wrong signature)");
        const long version = readInt("archive version");
        const long newest = boost::archive::BOOST_ARCHIVE_VERSION();
        // Collections carry an item version from version 4 on; older archives are laid out differently.
        if (version < 4 || version > newest)
            refuse("unsupported archive version " + std::to_string(version));
    }

    void walkMagic()
    {
        const long length = readInt("magic length");
        if (length < 0 || length > 6)
            refuse("magic has " + std::to_string(length) + " characters, at most 6 fit");
        for (long i = 0; i < length; ++i) {
            const long c = readInt("magic character");
            if (c < -128 || c > 255)
                refuse("magic character " + std::to_string(c) + " is not a byte");
        }
    }

    void walkVector(const std::string& where)
    {
        classInfo(VectorClass, "vector");
        readFloat(where + " x");
        readFloat(where + " y");
        readFloat(where + " z");
    }

    // Class information is stored once per class, where the class first appears.
    void classInfo(ClassKind kind, const std::string& what, bool tracked = false)
    {
        if (classIds[kind] >= 0)
            return;
        classIds[kind] = nextClassId++;
        if (readInt(what + " tracking flag") != (tracked ? 1 : 0))
            refuse(what + " has a tracking flag this game does not write");
        if (readInt(what + " class version") != 0)
            refuse(what + " has an unknown class version");
    }

    // Count and item version of a list; the count must fit what is left of the file, as every
    // entry takes at least a value and a separator.
    long listHeader(ClassKind kind, const std::string& what)
    {
        classInfo(kind, what);
        const unsigned long count = readCount(what + " length");
        if (count > (text.size() - pos) / 2)
            refuse(what + " claims " + std::to_string(count) + " entries, more than the file holds");
        if (readInt(what + " item version") != 0)
            refuse(what + " has an unknown item version");
        return static_cast<long>(count);
    }

    // A stored pointer: the class id (with class information the first time), then an object id.
    // Only new objects are accepted: a null pointer or a reference back to an object read before
    // would leave a list with a hole or with one object twice.
    void newObject(ClassKind kind, const std::string& where)
    {
        const long classId = readInt(where + " class id");
        if (classIds[kind] < 0) {
            if (classId != nextClassId)
                refuse(where + " has class id " + std::to_string(classId) + ", expected " + std::to_string(nextClassId));
            classInfo(kind, where, true);
        } else if (classId != classIds[kind]) {
            refuse(where + " has class id " + std::to_string(classId) + ", expected " + std::to_string(classIds[kind]));
        }
        const long objectId = readInt(where + " object id");
        if (objectId != nextObjectId)
            refuse(where + " has object id " + std::to_string(objectId) + ", expected the new object " +
                   std::to_string(nextObjectId));
        ++nextObjectId;
    }

    void skipSpace()
    {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
    }

    std::string_view token(const std::string& what)
    {
        skipSpace();
        if (pos == text.size())
            refuse("file ends before " + what);
        const std::size_t start = pos;
        while (pos < text.size() && !isSpace(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    }

    long readInt(const std::string& what)
    {
        std::string_view t = token(what);
        std::string_view digits = t;
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-'))
            digits.remove_prefix(1);
        if (digits.empty() || digits.size() > 10)
            refuse(what + " is not a number");
        for (char c : digits)
            if (!isDigit(c))
                refuse(what + " is not a number");
        long value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (t[0] == '-')
            value = -value;
        if (value < -2147483648L || value > 2147483647L)
            refuse(what + " does not fit an int");
        return value;
    }

    // Unsigned counts and lengths; the library would wrap a minus sign round to a huge count.
    unsigned long readCount(const std::string& what)
    {
        const std::string_view t = token(what);
        if (t.empty() || t.size() > 10)
            refuse(what + " is not a count");
        for (char c : t)
            if (!isDigit(c))
                refuse(what + " is not a count");
        unsigned long value = 0;
        std::from_chars(t.data(), t.data() + t.size(), value);
        return value;
    }

    void readFloat(const std::string& what)
    {
        const std::string t(token(what));
        // Decimal digits with an optional sign, point and exponent: what a stream reads in full.
        std::size_t i = 0;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t mantissaDigits = 0;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++mantissaDigits;
        if (i < t.size() && t[i] == '.') {
            ++i;
            while (i < t.size() && isDigit(t[i]))
                ++i, ++mantissaDigits;
        }
        if (mantissaDigits == 0)
            refuse(what + " is not a number");
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-'))
                ++i;
            std::size_t exponentDigits = 0;
            while (i < t.size() && isDigit(t[i]))
                ++i, ++exponentDigits;
            if (exponentDigits == 0)
                refuse(what + " is not a number");
        }
        if (i != t.size())
            refuse(what + " is not a number");
        // A stream fails on values beyond the float range; it reads tiny ones as zero.
        if (std::isinf(std::strtof(t.c_str(), nullptr)))
            refuse(what + " is out of range");
    }

    // A length, one separator, then that many bytes of any kind.
    void readString(const std::string& what)
    {
        const unsigned long length = readCount(what + " length");
        if (pos == text.size() || !isSpace(text[pos]))
            refuse(what + " is not a string");
        ++pos;
        if (length > text.size() - pos)
            refuse(what + " is " + std::to_string(length) + " bytes long, more than the file holds");
        pos += length;
    }

    bool matchText(std::string_view expected)
    {
        if (pos == text.size() || !isSpace(text[pos]))
            return false;
        ++pos;
        if (text.substr(pos, expected.size()) != expected)
            return false;
        pos += expected.size();
        return pos == text.size() || isSpace(text[pos]);
    }

    std::string_view text;
    std::size_t pos = 0;
    long classIds[ClassKindCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    long nextClassId = 0;
    long nextObjectId = 0;
};

}  // namespace

void checkLevelArchive(std::string_view text) { ArchiveWalker(text).walkLevel(); }
