#pragma once

#include <string>

// What the screen makes of a Unicode character: how many cells it takes,
// whether it joins the cell before it, or whether it cannot be shown at all.
// The widths come from a fixed table, so a text lays out the same on every
// machine and in every locale.
namespace unicode {

// The visible stand-in for a character that cannot be shown.
constexpr char32_t Replacement = 0xFFFD;
// The byte order mark: not shown, no cell.
constexpr char32_t ByteOrderMark = 0xFEFF;

enum class CharClass {
  Single,      // takes one cell
  Wide,        // takes two cells
  Joining,     // a combining mark: joins the cell before it
  Unshowable,  // a control, an unassigned code point, a surrogate
};

// The class of a code point; anything above U+10FFFF is unshowable.
CharClass charClass(char32_t c);

// The plain ASCII character nearest to a code point (the letter without its
// accent, a straight quote for a curly one), or '?' when there is none.
char plainStandIn(char32_t c);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace unicode
