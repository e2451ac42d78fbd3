#include "console/terminal/cp437_glyphs.h"

#include <string_view>

#include "console/char_cells.h"

namespace {

using Symbol = Cp437Glyphs::LineSymbol;

// Nearest plain characters of 0x00-0x1F and 0x80-0xFF, in byte order.
constexpr std::string_view PlainLow = " oo****.#o#mfdd*><|!PS_|^v><+-^v";
// Indexed by the byte less 0x80: 0xE1 reads index 97, which is B.
constexpr std::string_view PlainHigh =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>" "###|++++++|+++++"
    "++++-++++++++-++" "+++++++++++#####" "aBGpSsutFOOd8fen" "=+><()/~o..vn2# ";

static_assert(PlainLow.size() == 32 && PlainHigh.size() == 128);

// Pairs a byte with its symbol; bytes may share one, as 0xB3 and 0xBA both give Vertical.
struct SymbolAt {
  std::uint8_t byte;
  Symbol symbol;
};

// The bytes the line-drawing set can show, box pieces by their shape.
constexpr SymbolAt Symbols[] = {
    {0x04, Symbol::Diamond},     {0x07, Symbol::Bullet},      {0x10, Symbol::ArrowRight},
    {0x11, Symbol::ArrowLeft},   {0x18, Symbol::ArrowUp},     {0x19, Symbol::ArrowDown},
    {0x1A, Symbol::ArrowRight},  {0x1B, Symbol::ArrowLeft},   {0x1C, Symbol::LowerLeft},
    {0x1E, Symbol::ArrowUp},     {0x1F, Symbol::ArrowDown},   {0xB0, Symbol::Board},
    {0xB1, Symbol::Board},       {0xB2, Symbol::Board},       {0xB3, Symbol::Vertical},
    {0xB4, Symbol::RightTee},    {0xB5, Symbol::RightTee},    {0xB6, Symbol::RightTee},
    {0xB7, Symbol::UpperRight},  {0xB8, Symbol::UpperRight},  {0xB9, Symbol::RightTee},
    {0xBA, Symbol::Vertical},    {0xBB, Symbol::UpperRight},  {0xBC, Symbol::LowerRight},
    {0xBD, Symbol::LowerRight},  {0xBE, Symbol::LowerRight},  {0xBF, Symbol::UpperRight},
    {0xC0, Symbol::LowerLeft},   {0xC1, Symbol::BottomTee},   {0xC2, Symbol::TopTee},
    {0xC3, Symbol::LeftTee},     {0xC4, Symbol::Horizontal},  {0xC5, Symbol::Cross},
    {0xC6, Symbol::LeftTee},     {0xC7, Symbol::LeftTee},     {0xC8, Symbol::LowerLeft},
    {0xC9, Symbol::UpperLeft},   {0xCA, Symbol::BottomTee},   {0xCB, Symbol::TopTee},
    {0xCC, Symbol::LeftTee},     {0xCD, Symbol::Horizontal},  {0xCE, Symbol::Cross},
    {0xCF, Symbol::BottomTee},   {0xD0, Symbol::BottomTee},   {0xD1, Symbol::TopTee},
    {0xD2, Symbol::TopTee},      {0xD3, Symbol::LowerLeft},   {0xD4, Symbol::LowerLeft},
    {0xD5, Symbol::UpperLeft},   {0xD6, Symbol::UpperLeft},   {0xD7, Symbol::Cross},
    {0xD8, Symbol::Cross},       {0xD9, Symbol::LowerRight},  {0xDA, Symbol::UpperLeft},
    {0xDB, Symbol::Block},       {0xDC, Symbol::Block},       {0xDD, Symbol::Block},
    {0xDE, Symbol::Block},       {0xDF, Symbol::Block},       {0xE3, Symbol::Pi},
    {0xF1, Symbol::PlusMinus},   {0xF2, Symbol::GreaterEqual}, {0xF3, Symbol::LessEqual},
    {0xF8, Symbol::Degree},      {0xF9, Symbol::Bullet},
};

}  // namespace

Cp437Glyphs::Cp437Glyphs() {
  for (int b = 0; b < 256; ++b) {
    Fallback& f = fallback_[b];
    // Printable ASCII stands for itself; 0x7F is a control character there, so it gets a caret
    // instead.
    if (b < 32) f.plain = PlainLow[b];
    else if (b == 0x7F) f.plain = '^';
    else if (b < 0x7F) f.plain = static_cast<char>(b);
    else f.plain = PlainHigh[b - 0x80];
  }
  for (const SymbolAt& s : Symbols) fallback_[s.byte].symbol = s.symbol;
}

// The unicode:: qualifier is needed: without it the function would call itself without end.
void appendUtf8(std::string& out, char32_t c) { unicode::appendUtf8(out, c); }
