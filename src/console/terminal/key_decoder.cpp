#include "console/terminal/key_decoder.h"

KeyDecoder::KeyDecoder(const Cp437Glyphs&) {}

const std::vector<KeyDecoder::Sequence>& KeyDecoder::extraSequences() {
  static const std::vector<Sequence> sequences = {
      {"\033[5;5~", Key::CtrlPgUp}, {"\033[6;5~", Key::CtrlPgDn},
      {"\033[1~", Key::Home},       {"\033[4~", Key::End},
      {"\033[7~", Key::Home},       {"\033[8~", Key::End},
      {"\033[H", Key::Home},        {"\033[F", Key::End},
      {"\033OH", Key::Home},        {"\033OF", Key::End},
      {"\033[5~", Key::PgUp},       {"\033[6~", Key::PgDn},
      {"\033[A", Key::Up},          {"\033[B", Key::Down},
      {"\033[C", Key::Right},       {"\033[D", Key::Left},
      {"\033OA", Key::Up},          {"\033OB", Key::Down},
      {"\033OC", Key::Right},       {"\033OD", Key::Left},
      {"\033[Z", Key::ShiftTab},
  };
  return sequences;
}

KeyCode KeyDecoder::functionKey(int code) const {
  auto it = functionKeys_.find(code);
  return it == functionKeys_.end() ? Key::None : it->second;
}

KeyCode KeyDecoder::character(char32_t c) const {
  if (c == '\n' || c == '\r') return Key::Enter;
  if (c == 127) return Key::Backspace;
  if (c == 0) return Key::None;  // Ctrl+Space would read as "no key"
  if (c < 128) return static_cast<KeyCode>(c);
  return c > 0x10FFFF ? Key::None : Key::unicode(c);
}
