#include "intro/story.h"

#include "language/language.h"

// "\xfc" ü, "\xdf" ß, "\xe4" ä (Windows-1252). Literals are split after an escape where a hex digit
// follows, so that the escape ends where it should.
const char* const storyLines[storyLineCount] = {
    "*",
    // TRANSLATORS: the intro's story, one line of the message bar each (about 34 characters at most).
    // A trailing * ends a page; keep it on the same lines, since the pictures change with the lines.
    N_("Gr\xfc\xdf" "e, Soldat!"),
    N_("Wie Sie wissen, ist die Lage ernst.*"),
    N_("Aliens greifen unsere Sonne an."),
    N_("Sie sind \xfc" "berall!*"),
    N_("Unternehmen Sie etwas dagegen!*"),
    N_("In meinem Labor sind noch"),
    N_("ein paar Fertigteile f\xfcr solche"),
    N_("Abwehrt\xfcrme - mehrere hundert"),
    N_("Kilometer hohe.*"),
    N_("Damit m\xfcsste sich doch etwas"),
    N_("anfangen lassen!*"),
    N_("Ich werde in der Zwischenzeit"),
    N_("neue T\xfcrme entwickeln.*"),
    N_("Sehen Sie sich dieses Bild an!*"),
    N_("Wenn Sie versagen, gibt es eine"),
    N_("Supernova, und alle diese Menschen"),
    N_("werden sterben!*"),
    N_("Ich z\xe4hle auf Sie!*"),
    "*",
};

const char* const messageFontGlyphs =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4" "1\xf6\xfc\xdf" "56789.,!?-+/():;%&`'*#=[]\"";

std::vector<std::string> playerStory()
{
    std::vector<std::string> lines;
    for (const char* line : storyLines) lines.push_back(language::translated(line));
    return lines;
}

namespace {
bool endsPage(const std::string& line) { return !line.empty() && line.back() == '*'; }
std::string withoutPageMark(std::string line)
{
    if (endsPage(line)) line.pop_back();
    return line;
}
}  // namespace

StoryFrame layOutStory(int ticks, const std::vector<std::string>& lines)
{
    StoryFrame frame;
    const int lineCount = static_cast<int>(lines.size());
    int g = ticks;
    int i = 0;
    // Complete lines with their pauses; a page stays up until its pause is over.
    while (i < lineCount && static_cast<int>(lines[i].size()) < g) {
        frame.lines.push_back(lines[i]);
        g -= static_cast<int>(lines[i].size()) + storyLinePauseTicks;
        if (endsPage(lines[i])) {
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
        const std::string line = withoutPageMark(lines[i]);
        frame.lines.push_back(line.substr(0, static_cast<std::size_t>(g)));
    }
    if (g % 6 <= 2 && !frame.lines.empty()) frame.lines.back() += '#';
    return frame;
}
