#pragma once

#include <functional>
#include <string>
#include <vector>

// The language the game speaks to the player. German is the game's own: every text is written in
// it in the code, and German needs no catalogue. Another language is a message catalogue
// (data/locale/<code>/LC_MESSAGES/corvantis.mo, built from po/<code>.po) plus its pictures under
// data/locale/<code>/, in the same places as the German ones below data/.
//
// The choice reads the environment the way gettext does, with two differences that keep the
// German game the default and an English one within reach of every player: LANGUAGE counts also
// under the C locale, and a language the game does not offer gets English, not the original texts.
namespace language {

inline const std::string native = "de";    // the language the game is written in
inline const std::string fallback = "en";  // for every language the game does not offer

// Reads one environment variable; null when it is unset.
using Environment = std::function<const char*(const char* name)>;

// The language for an environment, given the codes that have a catalogue:
// - LANGUAGE, when set, lists preferences ("fr:de_AT:en"); the first one offered wins, trying
//   ll_CC before ll, and "C" or German meaning German; none offered means the fallback;
// - otherwise the locale: the first of LC_ALL, LC_MESSAGES, LANG that is set. German, unset, "C",
//   "C.<codeset>" and "POSIX" mean German; an offered language itself; any other the fallback.
std::string choose(const Environment& environment, const std::vector<std::string>& offered);

// The codes that have a catalogue below localeFolder.
std::vector<std::string> offeredLanguages(const std::string& localeFolder = "data/locale");

// Chooses the language for the environment and reads its catalogue from the data tree. The game
// calls this once at start; until then (and in tests that do not) the game speaks German. A
// catalogue that cannot be read is reported on standard error and its texts stay German.
void select(const Environment& environment);
void selectFromProcessEnvironment();
// The player's own choice while playing: German or an offered code, read as LANGUAGE would be.
void selectCode(const std::string& code);
const std::string& current();

// A text of the game in the player's language: the catalogue's translation, or the German text
// itself when there is none. The pointer stays valid until the next select().
const char* translated(const char* german);
std::string translated(const std::string& german);
// The same for a text with one "%s", which the argument (a file name, a number) replaces.
std::string translated(const char* german, const std::string& argument);

// A picture of the data tree ("data/levels/day1.tga") as the player's language has it: its
// language's own version when there is one, else the German picture.
std::string picturePath(const std::string& path);

}  // namespace language

// Marks a German text for the catalogue where it is written down but translated later; the text
// itself is unchanged. The message extractor looks for this name, as for language::translated.
constexpr const char* N_(const char* german) { return german; }
