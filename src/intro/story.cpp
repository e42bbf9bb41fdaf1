#include "intro/story.h"

#include <cstring>

// "\xfc" ü, "\xdf" ß, "\xe4" ä (Windows-1252). Literals are split after an escape where a hex digit
// follows, so that the escape ends where it should.
const char* const storyLines[storyLineCount] = {
    "*",
    "Gr\xfc\xdf" "e, Soldat!",
    "Wie Sie wissen, ist die Lage ernst.*",
    "Aliens greifen unsere Sonne an.",
    "Sie sind \xfc" "berall!*",
    "Unternehmen Sie etwas dagegen!*",
    "In meinem Labor sind noch",
    "ein paar Fertigteile f\xfcr solche",
    "Abwehrt\xfcrme - mehrere hundert",
    "Kilometer hohe.*",
    "Damit m\xfcsste sich doch etwas",
    "anfangen lassen!*",
    "Ich werde in der Zwischenzeit",
    "neue T\xfcrme entwickeln.*",
    "Sehen Sie sich dieses Bild an!*",
    "Wenn Sie versagen, gibt es eine",
    "Supernova, und alle diese Menschen",
    "werden sterben!*",
    "Ich z\xe4hle auf Sie!*",
    "*",
};

const char* const messageFontGlyphs =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4" "1\xf6\xfc\xdf" "56789.,!?-+/():;%&`'*#=[]\"";

std::vector<int> storyLineLengths()
{
    std::vector<int> lengths;
    for (const char* line : storyLines) lengths.push_back(static_cast<int>(std::strlen(line)));
    return lengths;
}

namespace {
bool endsPage(const std::string& line) { return !line.empty() && line.back() == '*'; }
std::string withoutPageMark(std::string line)
{
    if (endsPage(line)) line.pop_back();
    return line;
}
}  // namespace

StoryFrame layOutStory(int ticks, const std::vector<int>& lineLengths)
{
    StoryFrame frame;
    const int lineCount = static_cast<int>(lineLengths.size());
    int g = ticks;
    int i = 0;
    // Complete lines with their pauses; a page stays up until its pause is over.
    while (i < lineCount && lineLengths[i] < g) {
        frame.lines.push_back(storyLines[i]);
        g -= lineLengths[i] + storyLinePauseTicks;
        if (endsPage(storyLines[i])) {
            g -= storyPagePauseTicks;
            if (g < 0) {
                frame.lines.back() = withoutPageMark(frame.lines.back());
            } else {
                frame.lines.clear();
            }
        }
        ++i;
    }
    frame.tick = g;

    if (i >= lineCount && g >= 0) {
        frame.finished = true;
        frame.lines.clear();
        return frame;
    }
    if (g < 0) {
        // Inside a pause no partial line shows; the offset keeps the cursor's blink phase going.
        g += 40;
    } else {
        frame.typingLine = i;
        const std::string line = withoutPageMark(storyLines[i]);
        frame.lines.push_back(line.substr(0, static_cast<std::size_t>(g)));
    }
    if (g % 6 <= 2 && !frame.lines.empty()) frame.lines.back() += '#';
    return frame;
}
