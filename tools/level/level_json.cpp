/*
 * Converts a Level to and from JSON with two visitors over the same field descriptions. describe
 * hands each key and value to a visitor's field method, and overload resolution picks the
 * conversion for the type. Nested records and lists recurse through a fresh visitor; the reader
 * also passes down the path so far, which its errors quote. Once the fields are read,
 * levelFromJson compares the header's counts with the lists and then has the remaining values
 * checked.
 */
#include "level_json.h"

#include "world/level.h"
#include "world/level_file.h"
#include "world/level_layout.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float: 1.3f shows as 1.3, not 1.2999999523.
double shortest(float value)
{
    // to_chars writes no terminator, so the last byte is kept back for it. A float's shortest form
    // is far below 31 characters.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    // Parsing the text as a double, instead of widening the float, drops the extra digits, since
    // the JSON library prints the shortest form of a double.
    return std::strtod(text, nullptr);
}

// Turns a record into a JSON object with the described fields as keys, in stored order.
class JsonWriter {
public:
    template <class Record>
    static ordered_json toJson(const Record& record)
    {
        JsonWriter writer;
        describe(writer, record);
        return std::move(writer.out);
    }

    void field(const char* key, float value) { out[key] = shortest(value); }
    void field(const char* key, int value) { out[key] = value; }
    void field(const char* key, const std::string& value) { out[key] = value; }
    void field(const char* key, const std::vector<std::string>& list) { out[key] = list; }

    // A character tag shows as text: its bytes up to the trailing zero bytes.
    template <std::size_t N>
    void field(const char* key, const char (&tag)[N])
    {
        // Scans from the end, so zero bytes between other bytes are kept. A tag that fills all N
        // bytes has no terminator, which is why the length is passed explicitly below.
        std::size_t length = N;
        while (length > 0 && tag[length - 1] == '\0')
            --length;
        out[key] = std::string(tag, length);
    }

    // Takes any type without a closer overload, so that type needs its own describe. An unsigned
    // number would land here too, not convert to int.
    template <class Record>
    void field(const char* key, const Record& record)
    {
        out[key] = toJson(record);
    }

    template <class Record>
    void field(const char* key, const std::vector<Record*>& list)
    {
        // Starting as an array makes an empty list come out as [], not null, which the reader
        // would refuse.
        ordered_json entries = ordered_json::array();
        for (const Record* entry : list)
            entries.push_back(toJson(*entry));
        out[key] = std::move(entries);
    }

private:
    ordered_json out = ordered_json::object();
};

std::string textValue(const json& value, const std::string& what)
{
    if (!value.is_string())
        throw std::runtime_error(what + " must be text");
    return value.get<std::string>();
}

// Fills a record from a JSON object. Every described field is required and must have its type;
// errors name the field as fieldName does.
class JsonReader {
public:
    // `where` names `object`, empty for the level itself.
    JsonReader(const json& object, std::string where) : object(object), where(std::move(where)) {}

    // Whole numbers are accepted too: 5 reads as 5.0f.
    void field(const char* key, float& value)
    {
        const json& source = lookUp(key);
        if (!source.is_number())
            throw std::runtime_error(fieldName(where, key) + " must be a number");
        value = static_cast<float>(source.get<double>());
    }

    void field(const char* key, int& value)
    {
        const json& source = lookUp(key);
        // 2.0 is refused, because the parser stores it as floating point.
        if (!source.is_number_integer())
            throw std::runtime_error(fieldName(where, key) + " must be a whole number");
        // Read wide first, so that 3000000000 is reported instead of being cut down to an int.
        const auto n = source.get<long long>();
        if (n < INT_MIN || n > INT_MAX)
            throw std::runtime_error(fieldName(where, key) + " does not fit an int");
        value = static_cast<int>(n);
    }

    void field(const char* key, std::string& value) { value = textValue(lookUp(key), fieldName(where, key)); }

    template <std::size_t N>
    void field(const char* key, char (&tag)[N])
    {
        const std::string text = textValue(lookUp(key), fieldName(where, key));
        // Counts bytes, not characters, and a text of exactly N bytes fits because no terminator
        // is stored.
        if (text.size() > N)
            throw std::runtime_error(fieldName(where, key) + " is longer than " + std::to_string(N) + " bytes");
        // Clearing first gives a short text a zero tail: "AB" in six bytes is followed by four
        // zeros, which the writer strips again.
        std::memset(tag, 0, N);
        std::memcpy(tag, text.data(), text.size());
    }

    // Entries are appended and the list is not cleared, so it must start empty.
    void field(const char* key, std::vector<std::string>& list)
    {
        const json& entries = lookUpList(key);
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.push_back(textValue(entries[i], entryName(fieldName(where, key), i)));
    }

    template <class Record>
    void field(const char* key, Record& record)
    {
        // The path grows with each level: key "orbit" inside "planets[2]" makes
        // "planets[2].orbit".
        JsonReader inner(lookUp(key), fieldName(where, key));
        describe(inner, record);
    }

    // Each record joins the list before it is read, so the level owns it if a field is refused.
    template <class Record>
    void field(const char* key, std::vector<Record*>& list)
    {
        const json& entries = lookUpList(key);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto* record = new Record;
            list.push_back(record);
            JsonReader inner(entries[i], entryName(fieldName(where, key), i));
            describe(inner, *record);
        }
    }

private:
    // Only described keys are looked up, so extra keys in the source pass unnoticed. A key holding
    // null counts as present and fails the type check instead.
    const json& lookUp(const char* key) const
    {
        if (!object.is_object())
            throw std::runtime_error((where.empty() ? std::string("the level") : where) + " must be an object");
        const auto it = object.find(key);
        if (it == object.end())
            throw std::runtime_error(fieldName(where, key) + " is missing");
        return *it;
    }

    const json& lookUpList(const char* key) const
    {
        const json& value = lookUp(key);
        // Without this check a null would report size 0 and pass for an empty list.
        if (!value.is_array())
            throw std::runtime_error(fieldName(where, key) + " must be a list");
        return value;
    }

    // Refers into the caller's JSON, which must outlive the reader.
    const json& object;
    std::string where;
};

}  // namespace

ordered_json levelToJson(const Level& level) { return JsonWriter::toJson(level); }

// Fields are filled in place, so after an exception the level is partly filled and should be
// discarded.
void levelFromJson(const json& source, Level& level)
{
    JsonReader reader(source, "");
    describe(reader, level);

    // A count may be smaller than its list: with three spawn points, 2 passes and 4 throws. The
    // size is cast so that the comparison stays signed.
    if (level.header.spawnPointCount < 0 || level.header.spawnPointCount > static_cast<int>(level.spawnPoints.size()))
        throw std::runtime_error("header.spawnPointCount must lie between 0 and the number of spawn points (" +
                                 std::to_string(level.spawnPoints.size()) + ")");
    if (level.header.planetCount < 0 || level.header.planetCount > static_cast<int>(level.planets.size()))
        throw std::runtime_error("header.planetCount must lie between 0 and the number of planets (" +
                                 std::to_string(level.planets.size()) + ")");
    // Comes last, so the counts already fit their lists when the values are checked.
    checkLevelValues(level);
}
