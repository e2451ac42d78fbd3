#pragma once

// One key press: 0 for none, the code page 437 character code for a plain
// key, the negative scan code for an extended key, and for a typed character
// outside ASCII its Unicode code point with the UnicodeKey bit set (so above
// 255, apart from the code page 437 codes 128 to 255).
using KeyCode = int;

namespace Key {
constexpr KeyCode None = 0;
constexpr KeyCode Backspace = 8;
constexpr KeyCode Tab = 9;
constexpr KeyCode Enter = 13;
constexpr KeyCode Esc = 27;
constexpr KeyCode Space = 32;
constexpr KeyCode Up = -72;
constexpr KeyCode Down = -80;
constexpr KeyCode Left = -75;
constexpr KeyCode Right = -77;
constexpr KeyCode PgUp = -73;
constexpr KeyCode PgDn = -81;
constexpr KeyCode Home = -71;
constexpr KeyCode End = -79;
constexpr KeyCode CtrlPgUp = -132;
constexpr KeyCode CtrlPgDn = -118;
constexpr KeyCode ShiftTab = -15;

constexpr KeyCode UnicodeKey = 0x1000000;
// The key of a typed character outside ASCII.
constexpr KeyCode unicode(char32_t c) { return UnicodeKey | static_cast<KeyCode>(c); }
// Whether a key is a typed character outside ASCII, and which.
constexpr bool isUnicode(KeyCode key) { return key >= UnicodeKey; }
constexpr char32_t codePointOf(KeyCode key) { return static_cast<char32_t>(key & ~UnicodeKey); }
}  // namespace Key
