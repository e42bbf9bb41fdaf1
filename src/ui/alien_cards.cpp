/*
 * Builds the text of an alien card by joining two sources: the German lines in a fixed table here
 * and the figures in the kind's enemy sheet. A kind needs both a row and a sheet; without either,
 * its card text stays empty. The table keeps the German wording, and translation happens each time
 * a card is built.
 */
#include "ui/alien_cards.h"

#include "language/language.h"
#include "ui/tower_figures.h"
#include "world/enemy.h"

#include <cctype>


namespace {

// clang-format off
const AlienCardRow cardTable[] = {
    {"caco",     {N_("Schwach, aber sie kommen in Scharen."),
                  N_("Ein Basisturm holt sie vom Himmel.")}},
    {"cube",     {N_("Etwas zaeher und schneller als die Glotzer."),
                  N_("Bombentuerme treffen eine ganze Reihe auf einmal.")}},
    {"serpent",  {N_("Windet sich in Spiralen zur Sonne, schwer zu fassen."),
                  N_("Gegen 500 Leben helfen Magiertuerme mit harten Pfeilen.")}},
    {"armoured", {N_("Dick gepanzert: viermal so viel Leben wie eine Windschlange."),
                  N_("Frost bremst sie, Magier- und Lasertuerme brechen den Panzer.")}},
    {"dragon",   {N_("Kriecht heran und trifft die Sonne so hart wie zehn Glotzer."),
                  N_("Setzt laufend Brut aus: vier Jungdrachen auf einmal.")}},
    {"brood",    {N_("Die Jungen eines Drachen: schwach, schnell, in Spiralen."),
                  N_("Ein Frostturm bremst viele auf einmal.")}},
    {"dolphin",  {N_("Flink und zaeh fuer seine Groesse."),
                  N_("Trifft die Sonne kaum, haelt aber viele Schuesse aus.")}},
    {"fighter",  {N_("Langsamer als er aussieht, doch zaeher als ein Glotzer."),
                  N_("Trifft die Sonne leicht; Basistuerme reichen.")}},
    {"green",    {N_("Ein Drache der Nacht: klein und geradeaus."),
                  N_("Kommt in Massen und bringt keine Credits.")}},
    {"azure",    {N_("Ein Drache der Nacht: dreimal so zaeh wie der gruene."),
                  N_("Trifft die Sonne doppelt so hart und bringt keine Credits.")}},
};
// clang-format on

}  // namespace

// The span views the table itself, which lasts as long as the program, so nothing is copied and
// the caller owns nothing.
std::span<const AlienCardRow> alienCardTable() { return cardTable; }

AlienCardText alienCardText(const std::string& kind)
{
    AlienCardText text;
    const EnemyKindSheet* sheet = enemyKindSheet(kind);
    for (const AlienCardRow& row : cardTable) {
        // A missing sheet skips every row, so sheet is never null below this line.
        if (kind != row.kind || !sheet) continue;
        // The name may be empty, hence the check before its first byte is touched. The cast to
        // unsigned char keeps a negative char out of toupper, where it would be undefined.
        text.name = language::translated(enemyKindName(kind));
        // A title, though the name stands lower case in a sentence ("eye orbs").
        if (!text.name.empty()) text.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text.name[0])));
        for (int i = 0; i < 2; ++i) text.lines[i] = language::translated(row.lines[i]);
        // Each figure is put into its own translated pattern, so a language can place the number
        // where it likes. The minus sign belongs to the pattern: a sun damage written as 10 reads
        // "Sonne: -10" in German.
        text.figures = language::translated("Leben: %s", figureText(sheet->health)) + "   " +
                       language::translated("Tempo: %s", figureText(sheet->speed)) + "   " +
                       language::translated("Sonne: -%s", figureText(sheet->sunDamage)) + "   " +
                       language::translated("%s Credits", std::to_string(sheet->reward));
    }
    return text;
}
