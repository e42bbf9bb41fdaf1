#pragma once

#include <cstdint>

// A small seeded generator (splitmix64) so that generated data is byte-identical on every run and
// every machine; the C library's rand() differs between libraries.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), from the top 24 bits so the float is exact.
    float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }
    float range(float low, float high) { return low + (high - low) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state;
};
