/*
 * Draws a finished day's result from the records in GuiState, either as short notes over a picture
 * or as a full report page. Both entry points need the font held in state.pictures and set it on
 * the graphics object first, because the text helpers draw with whatever font is current. Colour
 * is shared state too: the text helpers leave theirs set, so white is restored before pictures are
 * drawn. The planner's record may be absent, and its part is then a dash or left out. The sentence
 * on the main difference is built from the two records alone, without drawing.
 */
#include "ui/day_report.h"

#include "combat/tower.h"
#include "language/language.h"
#include "math/screen.h"
#include "ui/palette.h"
#include "world/difficulty.h"
#include "world/enemy.h"
#include "world/planner_table.h"

#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using palette::grey;
using palette::white;
const gcn::Color gold(255, 220, 90, 255);
const gcn::Color playerColour(255, 200, 60, 255);
const gcn::Color plannerColour(120, 210, 255, 255);
// Multiplied into the medal picture, this both darkens it and, through its alpha of 170, lets the
// background show through.
const gcn::Color unearned(60, 60, 70, 170);
const gcn::Color noteStrip(0, 0, 0, 150);

// The report's frame, centred on the 3D view left of the panel.
constexpr int ReportWidth = 720;
constexpr int ReportHeight = 600;
constexpr int ReportLeft = (824 - ReportWidth) / 2;
constexpr int ReportTop = (screenHeight - ReportHeight) / 2;
// Below the picture's heading and its line.
constexpr int FirstRow = 70;
constexpr int RowHeight = 18;
// The sun's graph in the report's lower left.
constexpr int GraphLeft = 30, GraphTop = 390, GraphWidth = 400, GraphHeight = 140;
constexpr int GraphPadding = 5;  // a whole sun's line stays clear of the frame
// Where the pictures after a day take their lines: below their own words.
constexpr int NotesTop = 690;
constexpr int MedalsTop = 24;

// Rounds down, so 99.6 of 100 reads "99/100" and a damaged sun is not shown as full.
std::string number(float value) { return std::to_string(static_cast<long>(std::floor(value))); }

std::string sunText(const DayRecord& r) { return number(r.sunLeft) + "/" + number(r.maxSun); }

std::string stoppedText(const DayRecord& r) { return std::to_string(r.aliensStopped()) + "/" + std::to_string(r.aliensCame()); }

// Returns the untranslated caption, which the caller passes through the translation; a name
// without a row in the difficulty table gives a dash.
const char* difficultyCaption(const std::string& name)
{
    const DifficultyRow* row = findDifficulty(name);
    return row ? row->caption : "-";
}

// The pointer is borrowed from state.pictures and is null while there are no pictures, so callers
// check it before measuring or drawing text.
const gcn::ImageFont* fontOf(const GuiState& state) { return state.pictures ? state.pictures->font.get() : nullptr; }

void text(gcn::Graphics& g, const std::string& line, int x, int y, const gcn::Color& colour)
{
    g.setColor(colour);
    g.drawText(line, x, y);
}

// Centres on the whole screen, not on the report's frame. The font passed in must also be the
// current one, or the measured width would not match the drawn text.
void centred(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int y, const gcn::Color& colour)
{
    text(g, line, (screenWidth - font.getWidth(line)) / 2, y, colour);
}

constexpr int MedalGap = 8;

// "2/3": the medals earned in figures, beside the row of them.
std::string medalCount(int earned) { return std::to_string(earned) + "/" + std::to_string(PlannerTable::MaxMedals); }

// Three medal places in a row from x: the earned ones in gold, the others dark; then, right of
// them, their count, which tells them apart to any eye.
void drawMedals(gcn::Graphics& g, const GuiState& state, int earned, int x, int y)
{
    // Without the medal picture the count is left out as well, since its place is derived from the
    // picture's size.
    const gcn::Image* medal = state.pictures ? state.pictures->medalPicture.get() : nullptr;
    if (!medal) return;
    // The dark ones are the medal tinted: the picture's colours times the drawing colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (int i = 0; i < PlannerTable::MaxMedals; ++i) {
        g.setColor(i < earned ? white : unearned);
        g.drawImage(medal, x + i * (medal->getWidth() + MedalGap), y);
    }
    if (const gcn::ImageFont* font = fontOf(state)) {
        g.setFont(const_cast<gcn::ImageFont*>(font));
        // Each medal's step includes its gap, so the count starts one gap after the last medal.
        // With a picture 32 wide and three places that is x + 120, where the last medal ends at x
        // + 112.
        text(g, medalCount(earned), x + PlannerTable::MaxMedals * (medal->getWidth() + MedalGap),
             y + (medal->getHeight() - font->getHeight()) / 2, gold);
    }
    g.setColor(white);
}

// The row from the first medal's left edge to the last one's right edge, without a trailing gap:
// three pictures 32 wide give 3 * 40 - 8 = 112. Callers use it to centre or right-align what
// drawMedals draws.
int medalsWidth(const GuiState& state)
{
    const gcn::Image* medal = state.pictures ? state.pictures->medalPicture.get() : nullptr;
    return medal ? PlannerTable::MaxMedals * (medal->getWidth() + MedalGap) - MedalGap : 0;
}

// The count's width with the gap before it.
int medalCountWidth(const GuiState& state, int earned)
{
    const gcn::ImageFont* font = fontOf(state);
    return font ? MedalGap + font->getWidth(medalCount(earned)) : 0;
}

std::string summaryLine(const GuiState::DayResult& result)
{
    std::string line = language::translated("Sonne %s", sunText(result.day)) + "   " +
                       language::translated("Aliens gestoppt: %s", stoppedText(result.day));
    if (result.planner) line += "   " + language::translated("Planer: %s", sunText(*result.planner));
    return line;
}

// A strip of dark behind a line, so it reads on any part of a picture.
void stripBehind(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int y)
{
    // Leaves 12 pixels of dark on either side of the text, matching the 3 above and below.
    const int width = font.getWidth(line) + 24;
    g.setColor(noteStrip);
    g.fillRectangle(gcn::Rectangle((screenWidth - width) / 2, y - 3, width, font.getHeight() + 6));
}

void noteLine(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int y, const gcn::Color& colour)
{
    // The strip has to come first, as it would otherwise darken the words.
    stripBehind(g, font, line, y);
    centred(g, font, line, y, colour);
}

// A line two pixels thick, drawn whole or in dashes. The dash's phase runs on along a curve of
// many lines, so its dashes keep their length across the corners.
class Pen {
public:
    Pen(gcn::Graphics& graphics, bool dashed) : g(graphics), dashed(dashed) {}

    void line(int x0, int y0, int x1, int y1)
    {
        if (!dashed) {
            stroke(x0, y0, x1, y1);
            return;
        }
        // One step per pixel of the longer axis, so neither coordinate moves more than a pixel at
        // a time. A line of no length has zero steps and skips the loop, which also keeps the
        // divisions below from dividing by zero.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i < steps; ++i, ++phase) {
            // Of every 12 steps, phases 0 to 6 are drawn and 7 to 11 skipped. The phase advances
            // in the loop header, so skipped steps count too.
            if (phase % (Dash + Gap) >= Dash) continue;
            // Multiplying before dividing keeps the slope in whole numbers: from (0, 0) to (10,
            // 5), step 3 runs from (3, 1) to (4, 2). Each step ends where the next begins, so a
            // dash has no holes.
            const int xa = x0 + (x1 - x0) * i / steps, ya = y0 + (y1 - y0) * i / steps;
            const int xb = x0 + (x1 - x0) * (i + 1) / steps, yb = y0 + (y1 - y0) * (i + 1) / steps;
            stroke(xa, ya, xb, yb);
        }
    }

private:
    static constexpr int Dash = 7, Gap = 5;  // pixels

    void stroke(int x0, int y0, int x1, int y1)
    {
        g.drawLine(x0, y0, x1, y1);
        g.drawLine(x0, y0 + 1, x1, y1 + 1);
    }

    gcn::Graphics& g;
    const bool dashed;
    // Kept between calls of line(), so one Pen must draw a whole curve; a new Pen starts again
    // with a full dash.
    int phase = 0;
};

// The sun's health over the day, one line per record, scaled to the longer day of the two. The
// player's line is whole and the planner's dashed, each named at its end and in the legend, so
// they are told apart without their colours.
void drawCurves(gcn::Graphics& g, const gcn::ImageFont& font, const DayRecord& player, const DayRecord* planner)
{
    const int left = ReportLeft + GraphLeft, top = ReportTop + GraphTop;
    // The background, frame and curves are plain colour and must not be mixed with a texture that
    // is still bound; Circle::draw, for one, leaves texturing enabled.
    glDisable(GL_TEXTURE_2D);
    g.setColor(gcn::Color(10, 14, 30, 230));
    g.fillRectangle(gcn::Rectangle(left, top, GraphWidth, GraphHeight));
    g.setColor(gcn::Color(90, 110, 150, 255));
    g.drawRectangle(gcn::Rectangle(left, top, GraphWidth, GraphHeight));
    // Both curves share one time scale. With 5 samples for the player and 11 for the planner, the
    // player's line ends at 4/10 of the width.
    std::size_t samples = player.sunCurve.size();
    if (planner) samples = std::max(samples, planner->sunCurve.size());
    // Both curves are also measured against the player's full sun, so equal heights mean equal
    // health. The minimum of 1 keeps the division below valid when the record holds zero.
    const float maxSun = std::max(1.0f, player.maxSun);
    struct End {
        int x, y;
    };
    // Draws one record's line and returns its last point, where the name goes. A record with fewer
    // than two samples has no line to draw, so it returns nothing and gets no name.
    const auto curve = [&](const DayRecord& r, const gcn::Color& colour, bool dashed) -> std::optional<End> {
        if (r.sunCurve.size() < 2 || samples < 2) return std::nullopt;
        g.setColor(colour);
        const auto point = [&](std::size_t i) {
            // The first sample lies at left + 1 and the last of the longer day at left + 398, just
            // inside the frame's right edge at left + 399. The check above for two samples keeps
            // the divisor from being zero.
            const int x = left + 1 + static_cast<int>(static_cast<float>(i) * (GraphWidth - 3) / static_cast<float>(samples - 1));
            const float share = std::clamp(r.sunCurve[i] / maxSun, 0.0f, 1.0f);
            // Screen y grows downwards, so the share is turned over: a full sun lies at top + 5,
            // half at top + 70 and none at top + 135.
            return End{x, top + GraphPadding + static_cast<int>((1.0f - share) * (GraphHeight - 2 * GraphPadding))};
        };
        Pen pen(g, dashed);
        for (std::size_t i = 1; i < r.sunCurve.size(); ++i) {
            const End a = point(i - 1), b = point(i);
            pen.line(a.x, a.y, b.x, b.y);
        }
        return point(r.sunCurve.size() - 1);
    };
    const std::string you = language::translated("Du"), them = language::translated("Planer");
    // The planner's line goes first, so the player's whole line stays on top where the two meet.
    const std::optional<End> theirEnd = planner ? curve(*planner, plannerColour, true) : std::nullopt;
    const std::optional<End> yourEnd = curve(player, playerColour, false);
    // The names right of the ends, one above the other where the ends lie close.
    const int lineHeight = font.getHeight() + 2;
    // Each name is centred on its line's end. The zeros stand in for a missing curve and are not
    // drawn, because the drawing below tests the same ends.
    int yourLabel = yourEnd ? yourEnd->y - lineHeight / 2 : 0, theirLabel = theirEnd ? theirEnd->y - lineHeight / 2 : 0;
    if (yourEnd && theirEnd && std::abs(yourLabel - theirLabel) < lineHeight) {
        // Splits the names around the middle of the two ends, exactly one line height apart. With
        // a line height of 16 and ends at 100 and 106, the labels at 92 and 98 would overlap; the
        // middle 103 moves them to 87 and 103.
        const int middle = (yourEnd->y + theirEnd->y) / 2;
        const bool youAbove = yourEnd->y <= theirEnd->y;  // the player's stays above on a tie
        yourLabel = youAbove ? middle - lineHeight : middle;
        theirLabel = youAbove ? middle : middle - lineHeight;
    }
    if (theirEnd) text(g, them, theirEnd->x + 8, theirLabel, plannerColour);
    if (yourEnd) text(g, you, yourEnd->x + 8, yourLabel, playerColour);

    text(g, language::translated("Sonne ueber den Tag"), left, top - font.getHeight() - 4, grey);
    const int legend = left + GraphWidth - 190, legendY = top - font.getHeight() - 4, sample = 24;
    const auto legendEntry = [&](const std::string& name, const gcn::Color& colour, bool dashed, int x) {
        g.setColor(colour);
        // A fresh Pen starts at phase 0, so the 24 pixel sample shows exactly two dashes with
        // their gaps.
        Pen(g, dashed).line(x, legendY + font.getHeight() / 2, x + sample, legendY + font.getHeight() / 2);
        text(g, name, x + sample + 6, legendY, colour);
    };
    legendEntry(you, playerColour, false, legend);
    if (planner) legendEntry(them, plannerColour, true, legend + 90);
}

}  // namespace

std::string outcomeCaption(DayRecord::Outcome outcome)
{
    // There is no default case, so a compiler can warn when a new outcome is added. Lost leaves
    // the switch and shares the final return.
    switch (outcome) {
    case DayRecord::Outcome::Won: return language::translated("gewonnen");
    case DayRecord::Outcome::Skipped: return language::translated("uebersprungen");
    case DayRecord::Outcome::Lost: break;
    }
    return language::translated("verloren");
}

// Builds up to two sentences, first on towers and then on aliens, each present only if its own
// condition holds. If neither does, the line says that the player played like the planner.
std::string mostDifferentLine(const DayRecord& player, const DayRecord& planner)
{
    std::string line;
    std::string type;
    int most = 0;
    for (const auto& [name, tally] : planner.towers) {
        const auto mine = player.towers.find(name);
        // A type the player did not build counts as zero: five built by the planner against none
        // gives 5. Types the planner built fewer of give a negative number and cannot win.
        const int more = tally.built - (mine == player.towers.end() ? 0 : mine->second.built);
        // Starting from zero and comparing strictly means equal numbers are no difference, and on
        // a tie the type met first is kept.
        if (more > most) {
            most = more;
            type = name;
        }
    }
    if (const TowerType* row = findTowerType(type)) {
        const DayRecord::TowerTally& tally = planner.towers.at(type);
        line = language::translated("Der Planer baute %s", std::to_string(tally.built) + " " + std::string(language::translated(row->caption)));
        const std::string planet = tally.favouritePlanet();
        if (!planet.empty()) line += language::translated(", die meisten auf %s", planet);
        line += ".";
    }

    const auto sunLost = [](const DayRecord& r) {
        float sum = 0.0f;
        for (const auto& [kind, tally] : r.kinds) sum += tally.sunLost;
        return sum;
    };
    // For a record without kinds this is end(), hence the test before it is read.
    const auto worst = std::max_element(player.kinds.begin(), player.kinds.end(),
                                        [](const auto& a, const auto& b) { return a.second.sunLost < b.second.sunLost; });
    // The totals decide whether the sentence appears, and the single worst kind decides whom it
    // names. A player who lost 30 and 10 to two kinds is compared as 40, so a planner who lost 50
    // gets no such sentence.
    if (worst != player.kinds.end() && worst->second.sunLost > 0.0f && sunLost(player) > sunLost(planner)) {
        if (!line.empty()) line += " ";
        line += language::translated("Du verlorst die meiste Sonne an %s",
                                     std::string(language::translated(enemyKindName(worst->first))) + " (" + number(worst->second.sunLost) + ")") +
                ".";
    }
    if (line.empty()) line = language::translated("Du hast gespielt wie der Planer.");
    return line;
}

void drawDayNotes(gcn::Graphics& g, const GuiState& state, int cutScene)
{
    const gcn::ImageFont* font = fontOf(state);
    if (!font) return;
    g.setFont(const_cast<gcn::ImageFont*>(font));
    const std::string reportKey = language::translated("R: Bericht");
    // The end picture is handled before the day result is required, so it still shows a sum, of 0,
    // when there is no result.
    if (cutScene == 2) {
        int total = 0;
        if (state.dayResult) total = state.dayResult->medalTotal;
        // One line: the picture's own foot carries the endless night's Enter below it.
        noteLine(g, *font, language::translated("Medaillen im Spiel: %s", std::to_string(total) + "/" +
                                                std::to_string(PlannerTable::MaxMedals * LastDay)) + "     " + reportKey,
                 NotesTop, gold);
        return;
    }
    if (!state.dayResult) return;
    const GuiState::DayResult& result = *state.dayResult;
    // A won day alone gets the medal row here; the two lines below appear for any outcome.
    if (cutScene == 1 && result.day.outcome == DayRecord::Outcome::Won)
        drawMedals(g, state, result.medals, (screenWidth - medalsWidth(state)) / 2, MedalsTop);
    noteLine(g, *font, summaryLine(result), NotesTop, white);
    std::string keys = reportKey;
    // The difficulty keys are named on picture 0 only, joined to the report key so both share one
    // strip.
    if (cutScene == 0) keys += "     " + language::translated("1 / 2 / 3: Schwierigkeit (jetzt %s)", state.difficultyCaption);
    noteLine(g, *font, keys, NotesTop + 26, grey);
}

void drawDayReport(gcn::Graphics& g, const GuiState& state)
{
    const gcn::ImageFont* font = fontOf(state);
    if (!font || !state.dayResult) return;
    const GuiState::DayResult& result = *state.dayResult;
    const DayRecord& day = result.day;
    // Points into the state for the length of this draw; null means there is no planner's record,
    // and the code below tests for that.
    const DayRecord* planner = result.planner ? &*result.planner : nullptr;
    g.setFont(const_cast<gcn::ImageFont*>(font));
    g.setColor(white);
    // state.pictures needs no test of its own here, because the font found above came out of it.
    if (state.pictures->reportPicture) g.drawImage(state.pictures->reportPicture.get(), ReportLeft, ReportTop);

    const int x = ReportLeft + 30, y = ReportTop + FirstRow;
    text(g, language::translated("Tag %s", std::to_string(day.day)) + " - " + language::translated(difficultyCaption(day.difficulty)) +
                 " - " + outcomeCaption(day.outcome), x, y, gold);
    // Medals and count are measured together so that the count ends 30 pixels from the report's
    // right edge, the same margin as on the left.
    if (day.outcome == DayRecord::Outcome::Won) drawMedals(g, state, result.medals,
                   ReportLeft + ReportWidth - 30 - medalsWidth(state) - medalCountWidth(state, result.medals), y - 8);

    // You and the planner, row by row.
    const int you = x + 190, them = x + 290;
    int row = y + 2 * RowHeight;
    text(g, language::translated("Du"), you, row, playerColour);
    text(g, language::translated("Planer"), them, row, plannerColour);
    const auto line = [&](const std::string& caption, const std::string& mine, const std::string& theirs) {
        // Moves down before drawing, so row holds the last line drawn and a gap is made by adding
        // to it between calls.
        row += RowHeight;
        text(g, caption, x, row, grey);
        text(g, mine, you, row, white);
        text(g, planner ? theirs : "-", them, row, white);
    };
    // The arguments are evaluated before line() can replace the planner's text with a dash, so
    // each call must test planner before reading from it.
    line(language::translated("Ausgang"), outcomeCaption(day.outcome), planner ? outcomeCaption(planner->outcome) : "");
    line(language::translated("Sonne uebrig"), sunText(day), planner ? sunText(*planner) : "");
    line(language::translated("Aliens gestoppt"), stoppedText(day), planner ? stoppedText(*planner) : "");
    line(language::translated("Credits verdient"), std::to_string(day.earned), planner ? std::to_string(planner->earned) : "");
    line(language::translated("Credits ausgegeben"), std::to_string(day.spent), planner ? std::to_string(planner->spent) : "");
    row += RowHeight / 2;
    line(language::translated("Tuerme: gebaut, Schaden"), "", "");
    for (const TowerType& type : towerTypeTable()) {
        // A type missing from a record gives "0", while a used one gives the number built and the
        // damage, such as "3, 120". The empty text for a missing record becomes a dash in line().
        const auto tallyText = [&](const DayRecord* r) -> std::string {
            if (!r) return "";
            const auto t = r->towers.find(type.name);
            if (t == r->towers.end()) return "0";
            return std::to_string(t->second.built) + ", " + number(t->second.damage);
        };
        // A type gets a row if either side has it, so a tower used by the planner alone still
        // shows up, with 0 for the player.
        const bool any = day.towers.count(type.name) || (planner && planner->towers.count(type.name));
        if (any) line(std::string("  ") + language::translated(type.caption), tallyText(&day), tallyText(planner));
    }

    // The aliens by kind on the right: stopped of all that came.
    const int kinds = ReportLeft + 470;
    int kindRow = y + 2 * RowHeight;
    text(g, language::translated("Aliens gestoppt, je Art"), kinds, kindRow, grey);
    for (const std::string& kind : enemyKinds()) {
        const auto t = day.kinds.find(kind);
        // Kinds that did not come that day take no row, so the list closes up without gaps.
        if (t == day.kinds.end() || t->second.came == 0) continue;
        kindRow += RowHeight;
        text(g, language::translated(enemyKindName(kind)), kinds, kindRow, white);
        const std::string count = std::to_string(t->second.stopped) + "/" + std::to_string(t->second.came);
        // Counts are right-aligned by their measured width. 7/9 is set in the player's colour
        // because some got through, and 9/9 in white.
        text(g, count, ReportLeft + ReportWidth - 30 - font->getWidth(count), kindRow,
             t->second.stopped < t->second.came ? playerColour : white);
    }

    drawCurves(g, *font, day, planner);
    const std::string last = planner ? mostDifferentLine(day, *planner) : language::translated("Vom Planer gibt es zu diesem Tag keine Ergebnisse.");
    // Too long for one line, its sentences go one under the other.
    const std::size_t split = last.find(". ");
    if (font->getWidth(last) <= ReportWidth - 60 || split == std::string::npos) {
        text(g, last, x, ReportTop + ReportHeight - 36, gold);
    } else {
        // The first part keeps its full stop and the second skips the stop and the space: "A. B."
        // splits at 1 into "A." and "B.". A long line with a single sentence has no such place and
        // stays whole.
        text(g, last.substr(0, split + 1), x, ReportTop + ReportHeight - 44, gold);
        text(g, last.substr(split + 2), x, ReportTop + ReportHeight - 26, gold);
    }
    g.setColor(white);
}
