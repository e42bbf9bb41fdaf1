#include "ui/day_report.h"

#include "combat/tower.h"
#include "language/language.h"
#include "math/screen.h"
#include "world/difficulty.h"
#include "world/enemy.h"
#include "world/planner_table.h"

#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace {

const gcn::Color white(255, 255, 255, 255);
const gcn::Color grey(170, 180, 200, 255);
const gcn::Color gold(255, 220, 90, 255);
const gcn::Color playerColour(255, 200, 60, 255);
const gcn::Color plannerColour(120, 210, 255, 255);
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

std::string number(float value) { return std::to_string(static_cast<long>(std::floor(value))); }

std::string sunText(const DayRecord& r) { return number(r.sunLeft) + "/" + number(r.maxSun); }

std::string stoppedText(const DayRecord& r) { return std::to_string(r.aliensStopped()) + "/" + std::to_string(r.aliensCame()); }

const char* difficultyCaption(const std::string& name)
{
    const DifficultyRow* row = findDifficulty(name);
    return row ? row->caption : "-";
}

const gcn::ImageFont* fontOf(const GuiState& state) { return state.pictures ? state.pictures->font.get() : nullptr; }

void text(gcn::Graphics& g, const std::string& line, int x, int y, const gcn::Color& colour)
{
    g.setColor(colour);
    g.drawText(line, x, y);
}

void centred(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int y, const gcn::Color& colour)
{
    text(g, line, (screenWidth - font.getWidth(line)) / 2, y, colour);
}

// Three medal places in a row from x: the earned ones in gold, the others dark.
void drawMedals(gcn::Graphics& g, const GuiState& state, int earned, int x, int y)
{
    const gcn::Image* medal = state.pictures ? state.pictures->medalPicture.get() : nullptr;
    if (!medal) return;
    // The dark ones are the medal tinted: the picture's colours times the drawing colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (int i = 0; i < PlannerTable::MaxMedals; ++i) {
        g.setColor(i < earned ? white : unearned);
        g.drawImage(medal, x + i * (medal->getWidth() + 8), y);
    }
    g.setColor(white);
}

int medalsWidth(const GuiState& state)
{
    const gcn::Image* medal = state.pictures ? state.pictures->medalPicture.get() : nullptr;
    return medal ? PlannerTable::MaxMedals * (medal->getWidth() + 8) - 8 : 0;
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
    const int width = font.getWidth(line) + 24;
    g.setColor(noteStrip);
    g.fillRectangle(gcn::Rectangle((screenWidth - width) / 2, y - 3, width, font.getHeight() + 6));
}

void noteLine(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int y, const gcn::Color& colour)
{
    stripBehind(g, font, line, y);
    centred(g, font, line, y, colour);
}

// The sun's health over the day, one line per record, scaled to the longer day of the two.
void drawCurves(gcn::Graphics& g, const gcn::ImageFont& font, const DayRecord& player, const DayRecord* planner)
{
    const int left = ReportLeft + GraphLeft, top = ReportTop + GraphTop;
    glDisable(GL_TEXTURE_2D);
    g.setColor(gcn::Color(10, 14, 30, 230));
    g.fillRectangle(gcn::Rectangle(left, top, GraphWidth, GraphHeight));
    g.setColor(gcn::Color(90, 110, 150, 255));
    g.drawRectangle(gcn::Rectangle(left, top, GraphWidth, GraphHeight));
    std::size_t samples = player.sunCurve.size();
    if (planner) samples = std::max(samples, planner->sunCurve.size());
    const float maxSun = std::max(1.0f, player.maxSun);
    const auto curve = [&](const DayRecord& r, const gcn::Color& colour) {
        if (r.sunCurve.size() < 2 || samples < 2) return;
        g.setColor(colour);
        const auto point = [&](std::size_t i) {
            const int x = left + 1 + static_cast<int>(static_cast<float>(i) * (GraphWidth - 3) / static_cast<float>(samples - 1));
            const float share = std::clamp(r.sunCurve[i] / maxSun, 0.0f, 1.0f);
            return gcn::Rectangle(x, top + GraphPadding + static_cast<int>((1.0f - share) * (GraphHeight - 2 * GraphPadding)), 0, 0);
        };
        for (std::size_t i = 1; i < r.sunCurve.size(); ++i) {
            const gcn::Rectangle a = point(i - 1), b = point(i);
            g.drawLine(a.x, a.y, b.x, b.y);
            g.drawLine(a.x, a.y + 1, b.x, b.y + 1);
        }
    };
    if (planner) curve(*planner, plannerColour);
    curve(player, playerColour);
    text(g, language::translated("Sonne ueber den Tag"), left, top - font.getHeight() - 4, grey);
    const int legend = left + GraphWidth - 150;
    text(g, language::translated("Du"), legend, top - font.getHeight() - 4, playerColour);
    if (planner) text(g, language::translated("Planer"), legend + 60, top - font.getHeight() - 4, plannerColour);
}

}  // namespace

std::string outcomeCaption(DayRecord::Outcome outcome)
{
    switch (outcome) {
    case DayRecord::Outcome::Won: return language::translated("gewonnen");
    case DayRecord::Outcome::Skipped: return language::translated("uebersprungen");
    case DayRecord::Outcome::Lost: break;
    }
    return language::translated("verloren");
}

std::string mostDifferentLine(const DayRecord& player, const DayRecord& planner)
{
    std::string line;
    std::string type;
    int most = 0;
    for (const auto& [name, tally] : planner.towers) {
        const auto mine = player.towers.find(name);
        const int more = tally.built - (mine == player.towers.end() ? 0 : mine->second.built);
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
    const auto worst = std::max_element(player.kinds.begin(), player.kinds.end(),
                                        [](const auto& a, const auto& b) { return a.second.sunLost < b.second.sunLost; });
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
    if (cutScene == 1 && result.day.outcome == DayRecord::Outcome::Won)
        drawMedals(g, state, result.medals, (screenWidth - medalsWidth(state)) / 2, MedalsTop);
    noteLine(g, *font, summaryLine(result), NotesTop, white);
    std::string keys = reportKey;
    if (cutScene == 0) keys += "     " + language::translated("1 / 2 / 3: Schwierigkeit (jetzt %s)", state.difficultyCaption);
    noteLine(g, *font, keys, NotesTop + 26, grey);
}

void drawDayReport(gcn::Graphics& g, const GuiState& state)
{
    const gcn::ImageFont* font = fontOf(state);
    if (!font || !state.dayResult) return;
    const GuiState::DayResult& result = *state.dayResult;
    const DayRecord& day = result.day;
    const DayRecord* planner = result.planner ? &*result.planner : nullptr;
    g.setFont(const_cast<gcn::ImageFont*>(font));
    g.setColor(white);
    if (state.pictures->reportPicture) g.drawImage(state.pictures->reportPicture.get(), ReportLeft, ReportTop);

    const int x = ReportLeft + 30, y = ReportTop + FirstRow;
    text(g, language::translated("Tag %s", std::to_string(day.day)) + " - " + language::translated(difficultyCaption(day.difficulty)) +
                 " - " + outcomeCaption(day.outcome), x, y, gold);
    if (day.outcome == DayRecord::Outcome::Won) drawMedals(g, state, result.medals, ReportLeft + ReportWidth - 30 - medalsWidth(state), y - 8);

    // You and the planner, row by row.
    const int you = x + 190, them = x + 290;
    int row = y + 2 * RowHeight;
    text(g, language::translated("Du"), you, row, playerColour);
    text(g, language::translated("Planer"), them, row, plannerColour);
    const auto line = [&](const std::string& caption, const std::string& mine, const std::string& theirs) {
        row += RowHeight;
        text(g, caption, x, row, grey);
        text(g, mine, you, row, white);
        text(g, planner ? theirs : "-", them, row, white);
    };
    line(language::translated("Ausgang"), outcomeCaption(day.outcome), planner ? outcomeCaption(planner->outcome) : "");
    line(language::translated("Sonne uebrig"), sunText(day), planner ? sunText(*planner) : "");
    line(language::translated("Aliens gestoppt"), stoppedText(day), planner ? stoppedText(*planner) : "");
    line(language::translated("Credits verdient"), std::to_string(day.earned), planner ? std::to_string(planner->earned) : "");
    line(language::translated("Credits ausgegeben"), std::to_string(day.spent), planner ? std::to_string(planner->spent) : "");
    row += RowHeight / 2;
    line(language::translated("Tuerme: gebaut, Schaden"), "", "");
    for (const TowerType& type : towerTypeTable()) {
        const auto tallyText = [&](const DayRecord* r) -> std::string {
            if (!r) return "";
            const auto t = r->towers.find(type.name);
            if (t == r->towers.end()) return "0";
            return std::to_string(t->second.built) + ", " + number(t->second.damage);
        };
        const bool any = day.towers.count(type.name) || (planner && planner->towers.count(type.name));
        if (any) line(std::string("  ") + language::translated(type.caption), tallyText(&day), tallyText(planner));
    }

    // The aliens by kind on the right: stopped of all that came.
    const int kinds = ReportLeft + 470;
    int kindRow = y + 2 * RowHeight;
    text(g, language::translated("Aliens gestoppt, je Art"), kinds, kindRow, grey);
    for (const std::string& kind : enemyKinds()) {
        const auto t = day.kinds.find(kind);
        if (t == day.kinds.end() || t->second.came == 0) continue;
        kindRow += RowHeight;
        text(g, language::translated(enemyKindName(kind)), kinds, kindRow, white);
        const std::string count = std::to_string(t->second.stopped) + "/" + std::to_string(t->second.came);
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
        text(g, last.substr(0, split + 1), x, ReportTop + ReportHeight - 44, gold);
        text(g, last.substr(split + 2), x, ReportTop + ReportHeight - 26, gold);
    }
    g.setColor(white);
}
