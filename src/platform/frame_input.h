#pragma once

#include <bitset>

// The keys and the mouse wheel of one frame, read once and handed to everything the frame updates,
// so that all of it sees the same presses. A press or a release is one since the frame before: a
// key held down acts once however many frames it stays down. Key codes are those of keys.h.
class FrameInput {
public:
    static constexpr int KeyCodes = 512;  // every code of keys.h lies below
    using Keys = std::bitset<KeyCodes>;

    FrameInput() = default;  // nothing held, nothing turned
    FrameInput(const Keys& downNow, const Keys& downBefore, int wheelNotches)
        : down(downNow), before(downBefore), wheelNotches(wheelNotches)
    {
    }

    bool held(int keyCode) const { return valid(keyCode) && down[keyCode]; }
    bool pressed(int keyCode) const { return valid(keyCode) && down[keyCode] && !before[keyCode]; }
    bool released(int keyCode) const { return valid(keyCode) && !down[keyCode] && before[keyCode]; }
    const Keys& keysDown() const { return down; }
    bool anyPressed() const { return (down & ~before).any(); }

    // Wheel notches turned since the frame before, away from the player positive.
    int wheel() const { return wheelNotches; }

private:
    static bool valid(int keyCode) { return keyCode >= 0 && keyCode < KeyCodes; }

    Keys down;
    Keys before;
    int wheelNotches = 0;
};
