/*
 * Adds each credit change to a sum and a count for its kind; the balance is worked out from the
 * sums on demand.
 */
#include "world/ledger.h"

#include <algorithm>

void Ledger::open(int startCredits)
{
    totals = {};
    counts = {};
    record(Entry::Start, startCredits);
}

// Replaces the sum without counting an entry.
void Ledger::changeStart(int startCredits) { totals[index(Entry::Start)] = std::max(0, startCredits); }

void Ledger::record(Entry entry, int amount)
{
    totals[index(entry)] += std::max(0, amount);
    ++counts[index(entry)];
}

int Ledger::balance() const
{
    return total(Entry::Start) + total(Entry::Reward) + total(Entry::Bonus) - total(Entry::Purchase) +
           total(Entry::Refund);
}
