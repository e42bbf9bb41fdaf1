/*
 * Settles which language the player sees and maps German texts and pictures to it.
 * selectFromProcessEnvironment() and selectCode() each wrap their source as an environment lookup
 * for select(), which lists the folders holding a catalogue, lets choose() pick a code and loads
 * that catalogue. The outcome lives in two file-wide variables that translated() and picturePath()
 * read on each call, so a new choice takes effect with the next lookup.
 */
#include "language/language.h"

#include "language/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace language {

namespace {

const char* const localeFolder = "data/locale";
const char* const catalogueName = "LC_MESSAGES/corvantis.mo";

// Keeps the picked code even when its catalogue fails to load; pictures can then still come from
// that language's folder while the texts are German.
std::string chosen = native;
Catalogue catalogue;

const char* nonEmpty(const Environment& environment, const char* name)
{
    const char* value = environment(name);
    // An empty variable counts as unset, so an empty LC_ALL lets LC_MESSAGES decide.
    return value && *value ? value : nullptr;
}

// "en_GB.UTF-8@euro" -> {"en_GB", "en"}: gettext tries the territory before the bare language.
std::vector<std::string> candidates(std::string name)
{
    name = name.substr(0, name.find_first_of(".@"));
    std::vector<std::string> codes{name};
    const auto underscore = name.find('_');
    if (underscore != std::string::npos) codes.push_back(name.substr(0, underscore));
    return codes;
}

bool isCLocale(const std::string& name)
{
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The offered code one locale name stands for, "" when none.
std::string match(const std::string& name, const std::vector<std::string>& offered)
{
    if (isCLocale(name)) return native;
    for (const std::string& code : candidates(name)) {
        // German is tested apart from the offered codes because it has no catalogue and need not
        // be listed: "de_AT" fails as a whole, then its bare "de" matches here.
        if (code == native) return native;
        if (std::find(offered.begin(), offered.end(), code) != offered.end()) return code;
    }
    return "";
}

}  // namespace

std::string choose(const Environment& environment, const std::vector<std::string>& offered)
{
    if (const char* list = nonEmpty(environment, "LANGUAGE")) {
        const std::string preferences = list;
        // "fr:de_AT:en" is cut at 0-2, 3-8 and 9-11; start then becomes 12, past the size of 11,
        // and the loop ends. Empty entries, as in "fr::en", are skipped.
        for (std::size_t start = 0; start <= preferences.size();) {
            const std::size_t end = std::min(preferences.find(':', start), preferences.size());
            const std::string entry = preferences.substr(start, end - start);
            if (!entry.empty()) {
                const std::string code = match(entry, offered);
                if (!code.empty()) return code;
            }
            start = end + 1;
        }
        // Once LANGUAGE is set, the locale variables are not consulted, even if no entry matched.
        return fallback;
    }
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!locale) locale = nonEmpty(environment, name);
    if (!locale) return native;
    const std::string code = match(locale, offered);
    return code.empty() ? fallback : code;
}

std::vector<std::string> offeredLanguages(const std::string& folder)
{
    std::vector<std::string> codes;
    std::error_code failure;
    // With the error_code form a missing folder gives an empty range instead of an exception, so
    // no language is offered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (std::filesystem::is_regular_file(entry.path() / catalogueName, failure))
            codes.push_back(entry.path().filename().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

void select(const Environment& environment)
{
    chosen = choose(environment, offeredLanguages(localeFolder));
    // Dropped before the German exit: an empty catalogue is what makes each lookup return the
    // original.
    catalogue = Catalogue();
    if (chosen == native) return;
    std::string error;
    const std::string path = std::string(localeFolder) + "/" + chosen + "/" + catalogueName;
    if (!catalogue.readFile(path, error)) std::fprintf(stderr, "[language] %s; the texts stay German\n", error.c_str());
}

void selectFromProcessEnvironment()
{
    select([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

void selectCode(const std::string& code)
{
    // The locale variables read as unset here, so an empty code ends in German.
    select([&code](const char* name) { return std::string(name) == "LANGUAGE" ? code.c_str() : nullptr; });
}

const std::string& current() { return chosen; }

const char* translated(const char* german)
{
    const char* found = catalogue.find(german);
    return found ? found : german;
}

std::string translated(const std::string& german) { return translated(german.c_str()); }

std::string translated(const char* german, const std::string& argument)
{
    std::string text = translated(german);
    const auto at = text.find("%s");
    // A plain replacement of the first "%s", so percent signs in the argument have no effect; a
    // translation without "%s" loses the argument.
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string picturePath(const std::string& path)
{
    static const std::string dataFolder = "data/";
    if (chosen == native || path.rfind(dataFolder, 0) != 0) return path;
    // For "en", "data/levels/day1.tga" becomes "data/locale/en/levels/day1.tga".
    const std::string own = std::string(localeFolder) + "/" + chosen + "/" + path.substr(dataFolder.size());
    std::error_code failure;
    return std::filesystem::is_regular_file(own, failure) ? own : path;
}

}  // namespace language
