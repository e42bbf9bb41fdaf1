#pragma once

#include <array>
#include <memory>
#include <utility>

// A fixed number of slots for short-lived effects that age and vanish: a new effect takes the
// lowest free slot and is dropped when every slot is busy, each step ages the live ones and frees
// those that reached their lifetime, and drawing goes in slot order. The fixed size keeps a long
// fight from growing without bound. Slots can be reached by index, so tests can look into one.
template <typename Effect, int N>
class EffectPool {
public:
    struct Slot {
        std::unique_ptr<Effect> effect;  // null when the slot is free
        float age = 0.0f;                // seconds since the effect started
    };

    static constexpr int Size = N;

    explicit EffectPool(float lifetimeSeconds) : lifetime(lifetimeSeconds) {}

    // Builds an effect from the arguments in the lowest free slot; null when all slots are busy.
    template <typename... Args>
    Effect* start(Args&&... args)
    {
        for (Slot& slot : slots) {
            if (slot.effect) continue;
            slot.effect = std::make_unique<Effect>(std::forward<Args>(args)...);
            slot.age = 0.0f;
            return slot.effect.get();
        }
        return nullptr;
    }

    // Once per simulation step: frees the effects that lived their lifetime, advances the others.
    void update(float dt)
    {
        for (Slot& slot : slots) {
            if (!slot.effect) continue;
            if (slot.age >= lifetime) {
                slot.effect.reset();
                continue;
            }
            slot.effect->update(dt);
            slot.age += dt;
        }
    }

    // Once per frame, in slot order.
    void draw() const
    {
        for (const Slot& slot : slots)
            if (slot.effect) slot.effect->draw();
    }

    // Frees every slot and zeroes its age.
    void clear()
    {
        for (Slot& slot : slots) slot = Slot();
    }

    Slot& operator[](int index) { return slots[index]; }
    const Slot& operator[](int index) const { return slots[index]; }
    auto begin() { return slots.begin(); }
    auto end() { return slots.end(); }
    auto begin() const { return slots.begin(); }
    auto end() const { return slots.end(); }

private:
    std::array<Slot, N> slots;
    float lifetime;
};
