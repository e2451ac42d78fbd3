/*
 * Decodes the key reader's function key codes and characters into keys marked typed or pasted.
 * Both ways in share one paste state and one partial match of the end mark, so reports must be
 * given in their order of arrival: a function key first gives back the characters takeCharacter()
 * was holding.
 */
#include "console/terminal/key_decoder.h"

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

void KeyDecoder::bindPasteMarks(int startCode, int endCode) {
  pasteStartCode_ = startCode;
  pasteEndCode_ = endCode;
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

void KeyDecoder::append(KeyCode key, std::vector<Decoded>& out) const {
  if (key != Key::None) out.push_back({key, pasting_});
}

// Characters are held only inside a paste, and pasting_ is still set here, so they come out marked
// as pasted. The count alone rebuilds them, since they equal the start of PasteEnd.
void KeyDecoder::releaseHeld(std::vector<Decoded>& out) {
  for (std::size_t i = 0; i < endMatched_; ++i) append(character(static_cast<unsigned char>(PasteEnd[i])), out);
  endMatched_ = 0;
}

void KeyDecoder::takeFunctionKey(int code, std::vector<Decoded>& out) {
  releaseHeld(out);
  if (code < 0) return;  // no key reader gives these; an unbound mark is -1
  if (code == pasteStartCode_) {
    pasting_ = true;
    return;
  }
  if (code == pasteEndCode_) {
    pasting_ = false;
    return;
  }
  append(functionKey(code), out);
}

void KeyDecoder::takeCharacter(char32_t c, std::vector<Decoded>& out) {
  if (!pasting_) {
    append(character(c), out);
    return;
  }
  // A matching character is held until the mark is complete or broken: after Escape, [, 2 and 0,
  // an x gives back those four and then itself, all pasted.
  if (c == static_cast<unsigned char>(PasteEnd[endMatched_])) {
    if (++endMatched_ == PasteEnd.size()) {
      endMatched_ = 0;
      pasting_ = false;
    }
    return;
  }
  releaseHeld(out);
  // The character that broke the match may itself begin an end mark.
  if (c == static_cast<unsigned char>(PasteEnd[0])) {
    // No longer match is possible, as Escape stands only at the mark's start.
    endMatched_ = 1;
    return;
  }
  append(character(c), out);
}
