#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "console/key_code.h"
#include "console/terminal/cp437_glyphs.h"

// Turns what the terminal's key reader reports into KeyCodes: ASCII as
// itself, other characters as their Unicode keys, function keys through a
// table of bindings.
class KeyDecoder {
 public:
  // A key sequence bound by hand where terminal descriptions do not decode
  // it (tmux and screen send these whatever TERM says inside them).
  struct Sequence {
    std::string_view bytes;
    KeyCode key;
  };

  explicit KeyDecoder(const Cp437Glyphs& glyphs);

  // The sequences to bind in addition to the terminal description.
  static const std::vector<Sequence>& extraSequences();

  // Binds a function key code of the key reader to a KeyCode.
  void bind(int functionKey, KeyCode key) { functionKeys_[functionKey] = key; }

  // A function key: its KeyCode, or Key::None when it means nothing here.
  KeyCode functionKey(int code) const;
  // A typed character (a Unicode code point): its KeyCode.
  KeyCode character(char32_t c) const;

 private:
  std::map<int, KeyCode> functionKeys_;
};
