// Message catalogues as msgfmt writes them, and as a damaged data tree may hold them.
#include "language/catalogue.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A catalogue in the .mo layout: header, the two string tables, then the strings.
std::string moFile(const Entries& entries, bool bigEndian = false)
{
    std::string bytes;
    // Every number goes through here, the magic number included, so a big-endian file is reversed
    // throughout and a reader can tell the byte order from its first four bytes.
    auto word = [&](std::uint32_t v) {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        if (bigEndian) bytes.append({b[3], b[2], b[1], b[0]});
        else bytes.append(b, 4);
    };
    const auto n = std::uint32_t(entries.size());
    word(0x950412de);
    word(0);
    word(n);
    // The header is seven words, 28 bytes, and a table entry is two words, a length and an offset.
    // With two entries the originals' table is at 28, the translations' at 44 and the strings at
    // 60.
    word(28);
    word(28 + 8 * n);
    word(0);
    word(28 + 16 * n);
    std::uint32_t at = 28 + 16 * n;
    std::string strings;
    // The stored length leaves out the closing NUL, but the next offset must step over it: "Hilfe"
    // at 61 has length 5 and the next string starts at 67. The text is gathered apart because both
    // tables come before it in the file.
    auto place = [&](const std::string& s) {
        word(std::uint32_t(s.size()));
        word(at);
        strings += s;
        strings += '\0';
        at += std::uint32_t(s.size()) + 1;
    };
    // All originals go first, then all translations, since the words written by place() form the
    // two tables in exactly this order.
    for (const auto& entry : entries) place(entry.first);
    for (const auto& entry : entries) place(entry.second);
    return bytes + strings;
}

// The translation of the empty string is the catalogue's header entry, and its charset field says
// how the other strings are encoded.
const std::string utf8Header = "Content-Type: text/plain; charset=UTF-8\n";

TEST(Catalogue, TheBuiltEnglishCatalogueSpeaksInTheGamesCharacterSet)
{
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.readFile(buildPath("data/locale/en/LC_MESSAGES/corvantis.mo"), error)) << error;
    EXPECT_STREQ(catalogue.find("Freie Slots:"), "Free slots:");
    // The .po is UTF-8; the game's literals are Windows-1252 bytes.
    EXPECT_STREQ(catalogue.find("Gr\xfc\xdf" "e, Soldat!"), "Greetings, soldier!");
    // Keys are converted as well as translations, so the UTF-8 spelling of the same text must find
    // nothing.
    EXPECT_EQ(catalogue.find("Gr\xc3\xbc\xc3\x9f" "e, Soldat!"), nullptr);
    EXPECT_EQ(catalogue.find("no such text"), nullptr);
}

TEST(Catalogue, ReadsEitherByteOrderAndConvertsTheDeclaredCharacterSet)
{
    // ü and é have the same byte values in ISO-8859-1 and Windows-1252, so the expected strings
    // equal the input.
    const Entries entries = {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"T\xfcr", "Door \xe9"}};
    for (const bool bigEndian : {false, true}) {
        Catalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.parse(moFile(entries, bigEndian), error)) << error;
        EXPECT_STREQ(catalogue.find("T\xfcr"), "Door \xe9") << bigEndian;
    }
    // A character Windows-1252 lacks takes its nearest spelling there, a byte that is no UTF-8 a "?".
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(moFile({{"", utf8Header}, {"a", "\xe2\x86\x92 \xff!"}}), error)) << error;
    EXPECT_STREQ(catalogue.find("a"), "-> ?!");
}

TEST(Catalogue, KeepsTheSingularOfPluralsAndSkipsContextsAndEmptyTranslations)
{
    // Plural forms are separated by a NUL, so the lengths 11 and 12 are given explicitly; without
    // them the strings would stop at "Turm" and "tower". The byte \x04 divides a context from its
    // text.
    const Entries entries = {{"", utf8Header},
                             {std::string("Turm\0T\xc3\xbcrme", 11), std::string("tower\0towers", 12)},
                             {"menu\x04" "Hilfe", "Menu help"},
                             {"Hilfe", "Help"},
                             {"Leer", ""}};
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(moFile(entries), error)) << error;
    EXPECT_STREQ(catalogue.find("Turm"), "tower");
    EXPECT_STREQ(catalogue.find("Hilfe"), "Help");
    EXPECT_EQ(catalogue.find("Leer"), nullptr);
    // Turm and Hilfe count; the header, the entry with a context and the empty translation do not.
    EXPECT_EQ(catalogue.size(), 2u);
}

TEST(Catalogue, RefusesDamagedFilesWhole)
{
    const std::string good = moFile({{"", utf8Header}, {"Hilfe", "Help"}});
    // Overwrites one header or table word, low byte first to match the little-endian file in good.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
        return bytes;
    };
    // Some values wrap in 32-bit arithmetic: 0x10000000 entries of 16 table bytes each, or
    // 0xfffffff0 plus a 16-byte table, both come to 0. Offset 28 + 8 is the second original's
    // length, and its offset follows 4 bytes later.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"not a catalogue", "hello world, this is text and not a catalogue"},
        {"header cut off", good.substr(0, 14)},
        {"newer revision", patched(4, 2u << 16)},
        {"more entries than bytes", patched(8, 0x10000000)},
        {"original table outside", patched(12, 0xfffffff0)},
        {"translation table outside", patched(16, std::uint32_t(good.size()))},
        {"string longer than the file", patched(28 + 8, 0xffffffff)},
        {"string offset outside", patched(28 + 8 + 4, std::uint32_t(good.size()) + 1)},
        {"strings cut off", good.substr(0, good.size() - 3)},
        {"unknown character set", moFile({{"", "Content-Type: text/plain; charset=NO-SUCH-SET\n"}, {"a", "b"}})},
    };
    for (const auto& [what, bytes] : damaged) {
        Catalogue catalogue;
        std::string error;
        // Loading a good catalogue first gives the refusal something to clear; on a fresh object a
        // size of 0 would prove nothing.
        ASSERT_TRUE(catalogue.parse(good, error)) << error;
        EXPECT_FALSE(catalogue.parse(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(catalogue.size(), 0u) << what << ": nothing half-read stays";
    }
    Catalogue missing;
    std::string error;
    EXPECT_FALSE(missing.readFile("no/such/catalogue.mo", error));
    // The message has to name the path, so that a missing file can be found from the error alone.
    EXPECT_NE(error.find("no/such/catalogue.mo"), std::string::npos) << error;
}

}  // namespace
