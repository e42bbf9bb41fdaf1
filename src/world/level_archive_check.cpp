#include "world/level_archive_check.h"

#include "world/level_layout.h"

#include <boost/archive/basic_archive.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace {

// What a stream's operator>> skips between values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void refuse(const std::string& reason) { throw std::runtime_error(reason); }

// Walks the text along the level's description, with the archive library's encoding of each kind
// of field: the library numbers classes in order of first appearance and writes class information
// (tracking flag and class version) only at that first appearance.
class ArchiveWalker {
public:
    explicit ArchiveWalker(std::string_view text) : text(text) {}

    void walkLevel()
    {
        walkSignature();
        Level level;
        classInfo(typeid(Level), "the level");
        describe(*this, level);
        skipSpace();
        if (pos != text.size())
            refuse("unexpected data after the level");
    }

    // The visitor's side: one overload per kind of stored field.
    void field(const char* key, int&) { readInt(fieldName(where, key)); }
    void field(const char* key, float&) { readFloat(fieldName(where, key)); }
    void field(const char* key, std::string&) { readString(fieldName(where, key)); }

    template <std::size_t N>
    void field(const char* key, char (&)[N])
    {
        const std::string name = fieldName(where, key);
        const long length = readInt(name + " length");
        if (length < 0 || length > static_cast<long>(N))
            refuse(name + " has " + std::to_string(length) + " characters, at most " + std::to_string(N) + " fit");
        for (long i = 0; i < length; ++i) {
            const long c = readInt(name + " character");
            if (c < -128 || c > 255)
                refuse(name + " character " + std::to_string(c) + " is not a byte");
        }
    }

    template <class Record>
    void field(const char* key, Record& record)
    {
        const std::string name = fieldName(where, key);
        classInfo(typeid(Record), name);
        walkRecord(record, name);
    }

    void field(const char* key, std::vector<std::string>& list)
    {
        const std::string name = fieldName(where, key);
        const long count = listHeader(typeid(list), name);
        for (long i = 0; i < count; ++i)
            readString(entryName(name, i));
    }

    template <class Record>
    void field(const char* key, std::vector<Record*>& list)
    {
        const std::string name = fieldName(where, key);
        const long count = listHeader(typeid(list), name);
        Record scratch;
        for (long i = 0; i < count; ++i) {
            const std::string entry = entryName(name, i);
            newObject(typeid(Record), entry);
            walkRecord(scratch, entry);
        }
    }

private:
    template <class Record>
    void walkRecord(Record& record, std::string name)
    {
        where.swap(name);
        describe(*this, record);
        where.swap(name);
    }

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

    // Class information is stored once per class, where the class first appears.
    void classInfo(std::type_index type, const std::string& what, bool tracked = false)
    {
        if (classIds.count(type))
            return;
        classIds[type] = nextClassId++;
        if (readInt(what + " tracking flag") != (tracked ? 1 : 0))
            refuse(what + " has a tracking flag this game does not write");
        if (readInt(what + " class version") != 0)
            refuse(what + " has an unknown class version");
    }

    // Count and item version of a list; the count must fit what is left of the file, as every
    // entry takes at least a value and a separator.
    long listHeader(std::type_index type, const std::string& what)
    {
        classInfo(type, what);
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
    void newObject(std::type_index type, const std::string& where)
    {
        const long classId = readInt(where + " class id");
        const auto known = classIds.find(type);
        if (known == classIds.end()) {
            if (classId != nextClassId)
                refuse(where + " has class id " + std::to_string(classId) + ", expected " + std::to_string(nextClassId));
            classInfo(type, where, true);
        } else if (classId != known->second) {
            refuse(where + " has class id " + std::to_string(classId) + ", expected " + std::to_string(known->second));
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
    std::string where;  // the record being walked, named as in fieldName
    std::map<std::type_index, long> classIds;
    long nextClassId = 0;
    long nextObjectId = 0;
};

}  // namespace

void checkLevelArchive(std::string_view text) { ArchiveWalker(text).walkLevel(); }
