#include "language/catalogue.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <iconv.h>

namespace {

constexpr std::uint32_t moMagic = 0x950412de;
// Far more than a game's texts need; a larger file is not a catalogue of ours.
constexpr std::size_t maxCatalogueBytes = 16u << 20;

struct Reader {
    std::string_view bytes;
    bool swapped = false;

    bool word(std::size_t at, std::uint32_t& value) const
    {
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        value = swapped ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3])
                        : (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0]);
        return true;
    }

    // Entry `index` of a string table: its length and offset, both inside the file.
    bool string(std::size_t table, std::uint32_t index, std::string_view& text) const
    {
        std::uint32_t length = 0, offset = 0;
        const std::size_t at = table + std::size_t(index) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        if (offset > bytes.size() || bytes.size() - offset < length) return false;
        text = bytes.substr(offset, length);
        return true;
    }
};

// The character set the catalogue's header names ("Content-Type: text/plain; charset=UTF-8").
std::string declaredCharset(std::string_view header)
{
    const auto at = header.find("charset=");
    if (at == std::string_view::npos) return "UTF-8";
    std::string_view rest = header.substr(at + 8);
    const auto end = rest.find_first_of(" ;\n");
    rest = rest.substr(0, end);
    // msgfmt writes the .po's placeholder "CHARSET" for a header never filled in: plain ASCII.
    return rest.empty() || rest == "CHARSET" ? "ASCII" : std::string(rest);
}

// Converts into Windows-1252; a character it lacks becomes its nearest spelling there ("->" for an
// arrow) or "?", and so does a byte that is no character.
class ToGameCharset {
public:
    // A C library without transliteration (the browser build's) converts plainly: "?" for the rest.
    explicit ToGameCharset(const std::string& from) : handle(iconv_open("WINDOWS-1252//TRANSLIT", from.c_str()))
    {
        if (!ok()) handle = iconv_open("WINDOWS-1252", from.c_str());
    }
    ~ToGameCharset()
    {
        if (ok()) iconv_close(handle);
    }
    ToGameCharset(const ToGameCharset&) = delete;
    ToGameCharset& operator=(const ToGameCharset&) = delete;
    bool ok() const { return handle != reinterpret_cast<iconv_t>(-1); }

    std::string operator()(std::string_view text) const
    {
        std::string out;
        std::vector<char> input(text.begin(), text.end());
        char* in = input.data();
        std::size_t inLeft = input.size();
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buffer[256];
            char* put = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t done = iconv(handle, &in, &inLeft, &put, &room);
            out.append(buffer, std::size_t(put - buffer));
            if (done != std::size_t(-1) || errno == E2BIG) continue;
            out += '?';
            if (errno == EINVAL) break;  // cut off inside a character
            ++in;                        // EILSEQ: step over the byte
            --inLeft;
        }
        return out;
    }

private:
    iconv_t handle;
};

}  // namespace

bool Catalogue::readFile(const std::string& path, std::string& error)
{
    texts.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string bytes;
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, std::size_t(file.gcount()));
        if (bytes.size() > maxCatalogueBytes) {
            error = path + " is too large for a catalogue";
            return false;
        }
    }
    if (!parse(bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Catalogue::parse(std::string_view bytes, std::string& error)
{
    texts.clear();
    Reader reader{bytes};
    std::uint32_t magic = 0, revision = 0, count = 0, originals = 0, translations = 0;
    if (!reader.word(0, magic)) {
        error = "too short for a message catalogue";
        return false;
    }
    reader.swapped = magic != moMagic;
    if (reader.swapped && (!reader.word(0, magic) || magic != moMagic)) {
        error = "not a message catalogue";
        return false;
    }
    if (!reader.word(4, revision) || !reader.word(8, count) || !reader.word(12, originals) ||
        !reader.word(16, translations)) {
        error = "the header is cut off";
        return false;
    }
    if (revision >> 16 > 1) {
        error = "unknown catalogue revision " + std::to_string(revision >> 16);
        return false;
    }
    if (std::uint64_t(count) * 8 > bytes.size()) {
        error = "claims more entries than the file holds";
        return false;
    }

    std::vector<std::pair<std::string_view, std::string_view>> entries;
    std::string charset = "UTF-8";
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!reader.string(originals, i, original) || !reader.string(translations, i, translation)) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            return false;
        }
        if (original.empty()) {
            charset = declaredCharset(translation);
            continue;
        }
        // The game asks for neither plural forms nor contexts: keep the singular, skip contexts.
        if (original.find('\x04') != std::string_view::npos) continue;
        original = original.substr(0, original.find('\0'));
        translation = translation.substr(0, translation.find('\0'));
        if (!translation.empty()) entries.emplace_back(original, translation);
    }

    const ToGameCharset convert(charset);
    if (!convert.ok()) {
        error = "unknown character set " + charset;
        return false;
    }
    for (const auto& [original, translation] : entries) texts.emplace(convert(original), convert(translation));
    return true;
}

const char* Catalogue::find(std::string_view original) const
{
    const auto found = texts.find(std::string(original));
    return found == texts.end() ? nullptr : found->second.c_str();
}
