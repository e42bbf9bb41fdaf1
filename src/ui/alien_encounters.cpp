/*
 * Keeps the met kinds in one growing list and counts the closed cards, so the waiting cards are
 * the entries from that count onwards.
 */
#include "ui/alien_encounters.h"

#include <algorithm>

bool AlienEncounters::hasMet(const std::string& kind) const
{
    return std::find(metKinds.begin(), metKinds.end(), kind) != metKinds.end();
}

void AlienEncounters::sighted(const std::string& kind)
{
    if (!hasMet(kind)) metKinds.push_back(kind);
}

const std::string* AlienEncounters::cardShown() const
{
    // The pointer leads into the vector, so a later sighted() that adds a kind can leave it
    // dangling.
    return cardsClosed < metKinds.size() ? &metKinds[cardsClosed] : nullptr;
}

void AlienEncounters::dismiss()
{
    if (cardsClosed < metKinds.size())
        ++cardsClosed;
    else
        listOpen = false;
}
