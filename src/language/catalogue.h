#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The texts of one language, read from a GNU message catalogue (.mo, as msgfmt writes it from a
// .po file). Keys and texts are held in the game's 8-bit character set (Windows-1252), whatever
// character set the catalogue declares, so a lookup takes the game's own literals as they are.
// Catalogues come from the data tree; a damaged one is refused as a whole, never half-read.
class Catalogue {
public:
    // Reads a catalogue file; false (and the catalogue left empty) when it is missing or damaged,
    // with the reason in `error`.
    bool readFile(const std::string& path, std::string& error);
    // The same from bytes in memory.
    bool parse(std::string_view bytes, std::string& error);

    // The translation of a text, or null when the catalogue has none.
    const char* find(std::string_view original) const;
    std::size_t size() const { return texts.size(); }
    // Every original with its translation.
    const std::unordered_map<std::string, std::string>& all() const { return texts; }

private:
    std::unordered_map<std::string, std::string> texts;
};
