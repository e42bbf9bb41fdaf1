// Nothing is told by colour alone: the game's pictures, rendered for real, turned into what an eye
// with deuteranopia and one with tritanopia sees, and the pairs that must differ looked at again
// by lightness and shape only. Each must still differ: the report's two curves (a whole line and a
// dashed one, each named at its end), medals earned and not (and their count), a tower picture
// the credits pay for and one they do not (its missing credits written on it), the chosen
// planet's ring and a tower's reach (dashed against whole), and health bars (their length).
#include "comforts_fixture.h"

#include "combat/tower.h"
#include "core/game_phase.h"
#include "ui/mygui.h"
#include "world/day_record.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The simulation of Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation
// of Color Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6),
// 2009: their matrices for the full deficiency (severity 1.0), applied to linear RGB.
struct Deficiency {
    const char* name;
    double matrix[3][3];
};
const Deficiency deficiencies[] = {
    {"deuteranopia", {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double value)
{
    const double c = std::clamp(value, 0.0, 1.0);
    return static_cast<int>(std::lround(255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055)));
}

Rgb seenWith(const Deficiency& d, const Rgb& c)
{
    const double in[3] = {linear(c[0]), linear(c[1]), linear(c[2])};
    Rgb out{};
    for (int row = 0; row < 3; ++row)
        out[row] = encoded(d.matrix[row][0] * in[0] + d.matrix[row][1] * in[1] + d.matrix[row][2] * in[2]);
    return out;
}

Frame seenWith(const Deficiency& d, const Frame& frame)
{
    return frame.mapped([&d](const Rgb& c) { return seenWith(d, c); });
}

// CIE lightness L* (0 black to 100 white): all that is left to tell things apart by when their
// hues are confused.
double lightness(const Rgb& c)
{
    const double y = 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

// Drawn light on the game's dark pictures and sky.
constexpr double LitAbove = 35.0;
bool lit(const Frame& frame, int x, int y) { return lightness(frame.at(x, y)) > LitAbove; }

// Pixels of the rectangle lit in one frame and not in the other: a difference of shape.
int shapeDifference(const Frame& a, const Frame& b, int x0, int y0, int width, int height)
{
    int n = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) n += lit(a, x, y) != lit(b, x, y);
    return n;
}

int litPixels(const Frame& frame, int x0, int y0, int width, int height)
{
    int n = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) n += lit(frame, x, y);
    return n;
}

// The report's place and its graph's, as the report lays them out: centred on the 3D view.
constexpr int ReportLeft = (824 - 720) / 2, ReportTop = (768 - 600) / 2;
constexpr int GraphLeft = ReportLeft + 30, GraphTop = ReportTop + 390, GraphWidth = 400, GraphHeight = 140;

// A sun falling evenly from `from` to `to` of 1000 over a day of 100 seconds.
std::vector<float> evenCurve(float from, float to)
{
    std::vector<float> curve;
    for (int i = 0; i <= 100; ++i) curve.push_back(from + (to - from) * static_cast<float>(i) / 100.0f);
    return curve;
}

// Where the graph draws a curve's value (of 1000) at column x: its first row of two.
int curveRow(const std::vector<float>& curve, int x)
{
    const float at = static_cast<float>(x - GraphLeft - 1) * 100.0f / (GraphWidth - 3);
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(at), 99);
    const float value = curve[i] + (curve[i + 1] - curve[i]) * (at - static_cast<float>(i));
    return GraphTop + 5 + static_cast<int>((1.0f - value / 1000.0f) * (GraphHeight - 10));
}

// The columns of the graph where the curve's line is not lit at its place.
int unlitColumns(const Frame& frame, const std::vector<float>& curve)
{
    int gaps = 0;
    for (int x = GraphLeft + 3; x < GraphLeft + GraphWidth - 3; ++x) {
        const int y = curveRow(curve, x);
        bool any = false;
        for (int row = y - 1; row <= y + 2; ++row) any = any || lit(frame, x, row);
        gaps += !any;
    }
    return gaps;
}

class ColourCues : public Comforts {
protected:
    ColourCues() { dayPictures = true; }

    // The report of a won day with that many medals: the player's sun falling from 900 to 300, the
    // planner's from 1000 to 800, so the curves never meet.
    Frame report(int medals)
    {
        DayRecord player;
        player.day = 1;
        player.outcome = DayRecord::Outcome::Won;
        player.maxSun = 1000.0f;
        player.sunLeft = 300.0f;
        player.sunCurve = playerCurve;
        DayRecord planner = player;
        planner.sunLeft = 800.0f;
        planner.sunCurve = plannerCurve;
        gui->setDayResult(player, &planner, medals, medals);
        gamePhase.reportShown = true;
        const Frame shown = draw();
        gamePhase.reportShown = false;
        return shown;
    }

    const std::vector<float> playerCurve = evenCurve(900.0f, 300.0f);
    const std::vector<float> plannerCurve = evenCurve(1000.0f, 800.0f);
};

TEST_F(ColourCues, TheReportsCurvesAndMedalsDifferToEyesThatConfuseTheirColours)
{
    const Frame oneMedal = report(1);
    const Frame twoMedals = report(2);
    twoMedals.save("report");
    for (const Deficiency& d : deficiencies) {
        SCOPED_TRACE(d.name);
        const Frame seen = seenWith(d, twoMedals);
        seen.save((std::string("report-") + d.name).c_str());
        // The player's line is whole, the planner's dashed: seven pixels drawn, five left out.
        const int columns = GraphWidth - 6;
        EXPECT_LE(unlitColumns(seen, playerCurve), 2);
        EXPECT_NEAR(static_cast<double>(unlitColumns(seen, plannerCurve)) / columns, 5.0 / 12.0, 0.1);
        // Each named at its end, right of the graph.
        for (const std::vector<float>* curve : {&playerCurve, &plannerCurve}) {
            const int endRow = curveRow(*curve, GraphLeft + GraphWidth - 3);
            EXPECT_GT(litPixels(seen, GraphLeft + GraphWidth + 4, endRow - 12, 60, 24), 20) << "a name at the end";
        }
        // One medal against two: the second medal lights up and the count changes.
        const Frame seenOne = seenWith(d, oneMedal);
        const int medalRowTop = ReportTop + 70 - 8, medalRowLeft = ReportLeft + 720 - 200;
        EXPECT_GT(shapeDifference(seenOne, seen, medalRowLeft, medalRowTop, 200, 46), 150);
        EXPECT_GT(shapeDifference(seenOne, seen, ReportLeft + 720 - 60, medalRowTop, 30, 46), 5) << "the count";
    }
}

TEST_F(ColourCues, ADimmedTowerPictureSaysWhatItLacks)
{
    // The lower picture is the mage tower's, 120 credits.
    const int left = 844, top = 289, width = 162, height = 160;
    game.ledger.open(1000);
    frame();
    const Frame affordable = draw();
    game.ledger.open(60);
    frame();
    const Frame lacking60 = draw();
    lacking60.save("tower-lacking-60");
    game.ledger.open(100);
    frame();
    const Frame lacking20 = draw();
    for (const Deficiency& d : deficiencies) {
        SCOPED_TRACE(d.name);
        const Frame rich = seenWith(d, affordable), poor = seenWith(d, lacking60), nearly = seenWith(d, lacking20);
        EXPECT_GT(shapeDifference(rich, poor, left, top, width, height), 500);
        // Across its middle the credits it lacks, in figures that change with them.
        const int strip = top + height / 2 - 12;
        EXPECT_GT(litPixels(poor, left, strip, width, 24), 40);
        EXPECT_GT(shapeDifference(poor, nearly, left, strip, width, 24), 5);
    }
}

// Along a ring in the view, sampled where it lies clear of the build window and the panel: how many
// samples show it (lighter or darker than the frame without it) and how many runs of samples miss it.
struct RingLook {
    int seen = 0, shown = 0, gaps = 0;
};
RingLook lookAlong(const WorldView& view, const std::vector<Vector>& points, const Frame& with, const Frame& without)
{
    RingLook look;
    bool wasShown = true;
    for (const Vector& p : points) {
        float x = 0, y = 0;
        if (!view.project(p, x, y) || x < 3 || x > 820 || y < 240 || y > 735) {
            wasShown = true;  // a gap starts only within what is seen
            continue;
        }
        ++look.seen;
        const bool shown = std::abs(lightness(with.at(int(x), int(y))) - lightness(without.at(int(x), int(y)))) > 20.0;
        look.shown += shown;
        if (!shown && wasShown) ++look.gaps;
        wasShown = shown;
    }
    return look;
}

TEST_F(ColourCues, TheChosenPlanetsRingIsDashedWhereATowersReachIsWhole)
{
    const Frame closed = draw();
    guiState.selectedTowerType = 1;  // MageTower, range 15
    guiState.selectedPlanet = 0;
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    const Frame open = draw();
    open.save("rings");
    const Vector eye = game.view.eye();
    const Planet& chosen = planet(0);
    const std::vector<Vector> marker = outlinePoints(eye, chosen.position, chosen.radius * 1.3f, 288);
    const Vector firing = chosen.firingPoint(chosen.firstFreeSlot(), chosen.radius * findTowerType("MageTower")->heightOffset);
    const std::vector<Vector> reach = outlinePoints(eye, firing, 15.0f, 288);
    for (const Deficiency& d : deficiencies) {
        SCOPED_TRACE(d.name);
        const Frame with = seenWith(d, open), without = seenWith(d, closed);
        const RingLook ring = lookAlong(game.view, marker, with, without);
        const RingLook whole = lookAlong(game.view, reach, with, without);
        ASSERT_GE(ring.seen, 100);
        ASSERT_GE(whole.seen, 50);
        // Twelve dashes around, each two thirds of its stretch.
        EXPECT_GE(ring.gaps, 8);
        EXPECT_NEAR(static_cast<double>(ring.shown) / ring.seen, 2.0 / 3.0, 0.15);
        EXPECT_EQ(whole.gaps, 0);
        EXPECT_GE(whole.shown, whole.seen - 2);
    }
}

TEST_F(ColourCues, HealthBarsTellHealthByTheirLength)
{
    struct Alien {
        float x, share;
    };
    const Alien aliens[] = {{3.0f, 0.8f}, {-3.0f, 0.3f}};
    for (const Alien& a : aliens) {
        Vector at(a.x, 3.0f, 0.0f);
        auto* alien = new Enemy("11", at);
        alien->position = Vector(a.x, 3.0f, 0.0f);  // where it stands, not where its flight would start
        alien->health *= a.share;
        EnemyManager::instance().add(alien);
    }
    const Frame withBars = draw();
    withBars.save("health-bars");
    healthBarsVisible = false;
    const Frame without = draw();
    healthBarsVisible = true;
    for (const Deficiency& d : deficiencies) {
        SCOPED_TRACE(d.name);
        const Frame seen = seenWith(d, withBars), bare = seenWith(d, without);
        // Each bar's longest row that is lit beyond what lies below it: its fill.
        std::vector<int> fills;
        for (std::size_t i = 0; i < 2; ++i) {
            float ax = 0, ay = 0;
            ASSERT_TRUE(game.view.project(enemies()[i]->position, ax, ay));
            int longest = 0;
            for (int y = int(ay) - 80; y < int(ay); ++y) {
                int fill = 0;
                for (int x = int(ax) - 60; x < int(ax) + 60; ++x)
                    fill += lit(seen, x, y) && lightness(seen.at(x, y)) > lightness(bare.at(x, y)) + 10.0;
                longest = std::max(longest, fill);
            }
            fills.push_back(longest);
        }
        ASSERT_GT(fills[1], 3) << "the short bar is seen";
        EXPECT_NEAR(static_cast<double>(fills[0]) / fills[1], 0.8 / 0.3, 0.6);
    }
}

}  // namespace
