/*
 * Keeps the aim modes in one fixed table that serves lookups by mode, lookups by key and the
 * cycling order.
 */
#include "combat/aim_mode.h"

#include "language/language.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Row order matters: nextAimMode steps through it, and the first row is the fallback for an
// unlisted mode.
const AimModeRow aimModes[] = {
    {AimMode::Hold, "hold", N_("festhalten")},
    {AimMode::NearestSun, "sun", N_("sonnennah")},
    {AimMode::Strongest, "strongest", N_("staerkster")},
    {AimMode::StayInRange, "range", N_("in Reichweite")},
};

}  // namespace

std::span<const AimModeRow> aimModeTable() { return aimModes; }

const AimModeRow& aimModeRow(AimMode mode)
{
    const auto row = std::find_if(std::begin(aimModes), std::end(aimModes),
                                  [mode](const AimModeRow& r) { return r.mode == mode; });
    return row == std::end(aimModes) ? aimModes[0] : *row;
}

const AimModeRow* findAimMode(const char* key)
{
    const auto row = std::find_if(std::begin(aimModes), std::end(aimModes),
                                  [key](const AimModeRow& r) { return std::strcmp(r.key, key) == 0; });
    return row == std::end(aimModes) ? nullptr : row;
}

AimMode nextAimMode(AimMode mode)
{
    // The reference points into the table itself, so row + 1 is the following row, or the table's
    // end after "range", which wraps to "hold".
    const AimModeRow* row = &aimModeRow(mode);
    return row + 1 == std::end(aimModes) ? aimModes[0].mode : row[1].mode;
}
