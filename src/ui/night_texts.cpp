/*
 * Turns a night's survived seconds and stopped count into translated lines. Both figures pass
 * through clockText and std::to_string, and scoreText joins them into the one phrase that
 * nightOverLines sets into each of its two lines.
 */
#include "ui/night_texts.h"

#include "language/language.h"

#include <cmath>
#include <cstdio>

namespace {

std::string scoreText(const NightScore& night)
{
    return language::translated("%s ueberlebt", clockText(night.seconds)) + ", " +
           language::translated("%s Aliens gestoppt", std::to_string(night.stopped));
}

}  // namespace

std::string clockText(float seconds)
{
    // Rounds down, so a second shows once it is complete, and lifts negative input to zero: 125.9
    // becomes 125 and prints as 2:05.
    const long whole = std::lround(std::floor(std::max(0.0f, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::vector<std::string> nightPanelLines(const NightScore& night)
{
    return {language::translated("Nacht: %s", clockText(night.seconds)),
            language::translated("Gestoppt: %s", std::to_string(night.stopped))};
}

std::vector<std::string> nightOverLines(const NightScore& night, const NightScore& best)
{
    return {language::translated("Diese Nacht: %s", scoreText(night)),
            language::translated("Beste Nacht des Spiels: %s", scoreText(best))};
}
