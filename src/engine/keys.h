// Keyboard scan codes as the game reads them (iKeyDown, iKeyClick).
#pragma once

namespace keys {

constexpr int kEscape = 1;
constexpr int kBackspace = 14;
constexpr int kTab = 15;
constexpr int kP = 25;
constexpr int kF = 33;
constexpr int kEnter = 28;
constexpr int kLeftCtrl = 29;
constexpr int kLeftShift = 42;
constexpr int kRightShift = 54;
constexpr int kLeftAlt = 56;
constexpr int kSpace = 57;
constexpr int kF12 = 88;
constexpr int kRightCtrl = 157;
constexpr int kRightAlt = 184;
constexpr int kPause = 197;
constexpr int kUp = 200;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kDown = 208;

// Codes 1..255 are the ones the game ever asks for.
constexpr int kCount = 256;

}  // namespace keys
