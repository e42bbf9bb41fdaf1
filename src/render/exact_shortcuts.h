#pragma once

// Drawing shortcuts that leave every pixel as it would be without them: no blending where the
// source is opaque, no back faces of a closed body seen from outside, no pass that would change
// nothing on screen. On for play; switching it off draws everything the long way, which is the
// reference the read-back tests compare the shortcuts against. Main thread only.
extern bool exactShortcuts;
