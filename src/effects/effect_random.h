#pragma once

#include <cstdint>

// The jitter of one effect: a xorshift generator of its own, a few instructions per number, where
// the C library's rand() took a lock-guarded call three times per particle per step. Each effect
// takes its seed from rand() when it starts, so the game's seeding (the calendar time in play, a
// fixed number in tests and the benchmark) still decides every explosion.
class EffectRandom {
public:
    explicit EffectRandom(std::uint32_t seed)
    {
        // Spreads small or similar seeds over all 32 bits; xorshift must never hold 0.
        seed = (seed ^ (seed >> 16)) * 0x7feb352du;
        seed = (seed ^ (seed >> 15)) * 0x846ca68bu;
        state = (seed ^ (seed >> 16)) | 1u;
    }

    // A whole number from 0 to range - 1, range at least 1.
    int below(int range)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The high bits of the product, so every range is covered evenly enough for jitter.
        return static_cast<int>((static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(range)) >> 32);
    }

private:
    std::uint32_t state;
};
