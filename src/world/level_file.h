#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

class Level;

// Level files are Boost text archives of one Level ("data/levels/lvl%d.lvl", numbered from 1).

// A level file that exists but cannot be read: bad signature or version, malformed or missing
// values, or a layout this game does not write. what() is "level file <path> cannot be read: <reason>".
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(const std::string& path, const std::string& reason);

    const std::string& path() const { return filePath; }
    const std::string& reason() const { return why; }

private:
    std::string filePath;
    std::string why;
};

// Fills `level` (freshly constructed with Level()) from the file at `path` and names the planets'
// textures, which are read when first drawn: no OpenGL context is needed. Returns 1 when the file cannot be opened (the game
// takes that as "no such level"), 0 after a successful read. A file that opens but cannot be read
// writes "[error] level file <path> cannot be read: <reason>" to standard error and throws
// LevelFileError; `level` is then left as it was.
int loadLevelFile(const char* path, Level* level);

// The archive part of loadLevelFile, without textures or OpenGL: checks the layout, reads the level
// and clamps header counts that exceed their lists (with a "[warn]" line naming `sourceName`).
// Throws LevelFileError (also for a level checkLevelValues refuses) and leaves `level` as it was when the text is not a readable level.
void readLevel(std::istream& in, Level& level, const std::string& sourceName);

// The values a level cannot be played without, whichever form it came in: a sun with health
// above 0 (the sun's share and its restarts divide by it). Throws std::runtime_error naming the
// field, "maxSunHealth must be above 0". readLevel and the level tool's JSON both ask it.
void checkLevelValues(const Level& level);

// Writes `level` as a text archive.
void writeLevel(std::ostream& out, const Level& level);

// Fills an empty level with the content of level 4, the reference level built in code.
void buildBuiltInLevel(Level& level);

// Writes level 4 to "data/levels/lvl4.lvl" under the working directory. Not part of the game's
// control flow: the level tool calls it. On an unwritable path it writes a "[warn]" line, writes
// nothing and returns false.
bool writeBuiltInLevel();
