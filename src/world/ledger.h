#pragma once

#include <array>

// The player's credits as a book of what came in and what went out. Credits change only by an
// entry here, and every reader (the panel's counter, the day's record and its report, the
// planner's records, the autoplayer's lines) reads the same book, so they cannot drift apart:
//
//     start + rewards + bonuses - purchases + refunds = balance, at every moment.
//
// The book keeps each kind's sum and number of entries, not the entries one by one: an endless
// night makes tens of thousands of them and must not grow.
class Ledger {
public:
    enum class Entry {
        Start,     // the day's start credits
        Reward,    // an alien shot down
        Bonus,     // a group called early
        Purchase,  // a tower bought, or one raised a level
        Refund,    // a purchase or an upgrade undone in time
    };

    // A fresh book: the start credits and nothing else.
    void open(int startCredits);
    // The start credits change (a difficulty chosen before the day restarts); every other entry stays.
    void changeStart(int startCredits);
    // An entry of that kind; an amount below 0 counts as 0.
    void record(Entry entry, int amount);

    int balance() const;
    int total(Entry entry) const { return totals[index(entry)]; }
    int entries(Entry entry) const { return counts[index(entry)]; }

private:
    static constexpr int Kinds = 5;
    static constexpr int index(Entry entry) { return static_cast<int>(entry); }

    std::array<int, Kinds> totals{};
    std::array<int, Kinds> counts{};
};
