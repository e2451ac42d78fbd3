#include "console/terminal/cp437_glyphs.h"

#include <iconv.h>

#include <string_view>

namespace {

using Symbol = Cp437Glyphs::LineSymbol;

// Glyphs of the positions the converter leaves as controls.
constexpr char32_t ControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t HouseGlyph = 0x2302;

// Nearest plain characters of 0x00-0x1F and 0x80-0xFF, in byte order.
static_assert(sizeof ControlGlyphs / sizeof ControlGlyphs[0] == 32);
constexpr std::string_view PlainLow = " oo****.#o#mfdd*><|!PS_|^v><+-^v";
constexpr std::string_view PlainHigh =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>" "###|++++++|+++++"
    "++++-++++++++-++" "+++++++++++#####" "aBGpSsutFOOd8fen" "=+><()/~o..vn2# ";

static_assert(PlainLow.size() == 32 && PlainHigh.size() == 128);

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

// The converter's code point for one byte, or '?' when it has none.
char32_t convertByte(iconv_t converter, std::uint8_t byte) {
  if (converter == reinterpret_cast<iconv_t>(-1)) return U'?';
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1;
  size_t outLeft = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return U'?';
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace

char32_t Cp437Glyphs::controlGlyph(std::uint8_t byte) {
  if (byte < 32) return ControlGlyphs[byte];
  if (byte == 0x7F) return HouseGlyph;
  return U'?';
}

Cp437Glyphs::Cp437Glyphs() {
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    if (b < 32 || b == 0x7F) {
      unicode_[b] = controlGlyph(byte);
    } else if (b < 0x7F) {
      unicode_[b] = static_cast<char32_t>(b);
    } else {
      char32_t c = convertByte(converter, byte);
      unicode_[b] = (c < 32 || (c >= 0x7F && c < 0xA0)) ? U'?' : c;
    }
    Fallback& f = fallback_[b];
    if (b < 32) f.plain = PlainLow[b];
    else if (b == 0x7F) f.plain = '^';
    else if (b < 0x7F) f.plain = static_cast<char>(b);
    else f.plain = PlainHigh[b - 0x80];
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
  for (const SymbolAt& s : Symbols) fallback_[s.byte].symbol = s.symbol;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}
