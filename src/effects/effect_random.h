#pragma once

#include <array>
#include <cstdint>

// The jitter of one effect: a xorshift generator of its own, a few instructions per number, where
// the C library's rand() took a lock-guarded call three times per particle per step. Effects draw
// nothing from rand(): the aliens' random turns do, and how many explosions and hits run, or how
// many particles they have, must never change where an alien flies. Each effect is seeded with the
// next number of a count of its own instead, so no two effects in a row jitter alike.
class EffectRandom {
public:
    // The generator for the next effect to start.
    static EffectRandom forNextEffect() { return EffectRandom(++effectsStarted); }
    // Counts the effects from the start again, for scenes that must play alike every time (the
    // benchmark's, tests'); play never needs to.
    static void restartCount() { effectsStarted = 0; }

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
        // The high bits of the product, so every range is covered evenly enough for jitter.
        return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint32_t>(range)) >> 32);
    }

    // Three whole numbers from 0 to range - 1 out of one draw, ten bits each: a particle's jitter
    // on its three axes. Even to within a fiftieth for the small ranges jitter uses.
    std::array<int, 3> threeBelow(int range)
    {
        const std::uint32_t bits = next();
        const auto scaled = [range](std::uint32_t tenBits) { return static_cast<int>((tenBits * static_cast<std::uint32_t>(range)) >> 10); };
        return {scaled(bits & 1023u), scaled((bits >> 10) & 1023u), scaled((bits >> 20) & 1023u)};
    }

private:
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    std::uint32_t state;
    static inline std::uint32_t effectsStarted = 0;
};
