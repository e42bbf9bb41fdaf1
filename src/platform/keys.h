#pragma once

// Key and mouse codes the game speaks. They keep the numbering of the GLFW 2 interface the game was
// designed against (printable keys are their upper-case character codes, special keys start at 256),
// so the widget key table and the game's key checks read the same numbers on every backend.
namespace key {
constexpr int Space = 32;
constexpr int Special = 256;
constexpr int Escape = 257;
constexpr int F1 = 258;  // F1 to F25 are consecutive: F1 + n - 1
constexpr int F2 = 259;
constexpr int F3 = 260;
constexpr int F4 = 261;
constexpr int F5 = 262;
constexpr int F6 = 263;
constexpr int F7 = 264;
constexpr int F8 = 265;
constexpr int F9 = 266;
constexpr int F10 = 267;
constexpr int F11 = 268;
constexpr int F12 = 269;
constexpr int F15 = 272;
constexpr int F25 = 282;
constexpr int Up = 283;
constexpr int Down = 284;
constexpr int Left = 285;
constexpr int Right = 286;
constexpr int LeftShift = 287;
constexpr int RightShift = 288;
constexpr int LeftControl = 289;
constexpr int RightControl = 290;
constexpr int LeftAlt = 291;
constexpr int RightAlt = 292;
constexpr int Tab = 293;
constexpr int Enter = 294;
constexpr int Backspace = 295;
constexpr int Insert = 296;
constexpr int Delete = 297;
constexpr int PageUp = 298;
constexpr int PageDown = 299;
constexpr int Home = 300;
constexpr int End = 301;
constexpr int Keypad0 = 302;  // keypad keys follow from here
}  // namespace key

namespace mouse {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Middle = 2;
}  // namespace mouse

// Button and key actions as callbacks report them.
namespace action {
constexpr int Release = 0;
constexpr int Press = 1;
}  // namespace action
