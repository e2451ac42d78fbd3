#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "console/key_code.h"

// Turns what the terminal's key reader reports into KeyCodes: ASCII as
// itself, other characters as their Unicode keys, function keys through a
// table of bindings; and tells keys typed from text pasted between the
// terminal's paste marks.
class KeyDecoder {
 public:
  // A key sequence bound by hand where terminal descriptions do not decode
  // it (tmux and screen send these whatever TERM says inside them).
  struct Sequence {
    std::string_view bytes;
    KeyCode key;
  };

  // One key as the terminal sent it: typed, or part of a paste.
  struct Decoded {
    KeyCode key = Key::None;
    bool pasted = false;
    bool operator==(const Decoded&) const = default;
  };

  // The marks a terminal in bracketed paste mode puts around pasted text.
  static constexpr std::string_view PasteStart = "\033[200~";
  static constexpr std::string_view PasteEnd = "\033[201~";

  // The sequences to bind in addition to the terminal description.
  static const std::vector<Sequence>& extraSequences();

  // Binds a function key code of the key reader to a KeyCode.
  void bind(int functionKey, KeyCode key) { functionKeys_[functionKey] = key; }
  // Binds the key reader's codes for the paste marks.
  void bindPasteMarks(int startCode, int endCode);

  // A function key: its KeyCode, or Key::None when it means nothing here.
  KeyCode functionKey(int code) const;
  // A typed character (a Unicode code point): its KeyCode.
  KeyCode character(char32_t c) const;

  // Takes one report of the key reader, in the order they came, and
  // appends the keys it completes to `out` (none for a paste mark or a key
  // that means nothing here). Inside a paste every key is marked pasted; an
  // end mark that reaches the reader as plain characters (split by a slow
  // line) still ends the paste.
  void takeFunctionKey(int code, std::vector<Decoded>& out);
  void takeCharacter(char32_t c, std::vector<Decoded>& out);

  // Whether a paste has begun and not yet ended.
  bool pasting() const { return pasting_; }

 private:
  void append(KeyCode key, std::vector<Decoded>& out) const;
  // Gives back the characters held as a possible end mark, as pasted keys.
  void releaseHeld(std::vector<Decoded>& out);

  std::map<int, KeyCode> functionKeys_;
  int pasteStartCode_ = -1;
  int pasteEndCode_ = -1;
  bool pasting_ = false;
  std::size_t endMatched_ = 0;  // characters of PasteEnd seen in a row inside a paste
};
