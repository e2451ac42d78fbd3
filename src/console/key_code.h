#pragma once

// One key press: 0 for none, the code page 437 character code for a plain
// key, the negative scan code for an extended key.
using KeyCode = int;

namespace Key {
constexpr KeyCode None = 0;
constexpr KeyCode Backspace = 8;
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
}  // namespace Key
