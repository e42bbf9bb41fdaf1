#pragma once

#include <string>
#include <vector>

// The kinds of alien the player has met in this game, in the order they first came into the view,
// and their cards: each kind's card shows once, the first time it is seen, one card at a time in
// that order; play holds while a card or the list of every kind met (K) shows.
class AlienEncounters {
public:
    // A kind of alien is in the view: met the first time, its card waits behind any other.
    void sighted(const std::string& kind);
    const std::vector<std::string>& met() const { return metKinds; }
    bool hasMet(const std::string& kind) const;

    // The kind whose card shows; null when none does.
    const std::string* cardShown() const;
    // K: the list of every kind met so far, with their cards.
    bool listShown() const { return listOpen; }
    void openList() { listOpen = true; }
    // Any key or click: the card leaves and the next one waiting, if any, shows; without a card
    // the list closes.
    void dismiss();

    // Whether a card or the list holds play still.
    bool holdsPlay() const { return cardShown() || listOpen; }

private:
    std::vector<std::string> metKinds;
    std::size_t cardsClosed = 0;  // the first this many of metKinds have had their card
    bool listOpen = false;
};
