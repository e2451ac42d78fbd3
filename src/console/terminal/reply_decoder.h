#pragma once

#include <string>
#include <vector>

// A width and height in pixels; 0 where the terminal did not say.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool known() const { return width > 0 && height > 0; }
  bool operator==(const PixelSize&) const = default;
};

// What the terminal has answered to the picture queries so far.
struct TerminalReplies {
  enum class Kitty { Unknown, Accepted, Refused };
  int attributeReplies = 0;  // device-attributes replies seen
  bool sixel = false;        // the last device attributes list sixel (4)
  Kitty kitty = Kitty::Unknown;
  PixelSize window;      // the text area (CSI 4 ; height ; width t)
  PixelSize cell;        // one character cell (CSI 6 ; height ; width t)
  PixelSize sixelLimit;  // the largest sixel graphic (XTSMGRAPHICS)
};

// Separates the terminal's replies from typed keys in the one input
// stream. Fed character by character as the key reader delivers them, it
// keeps a sequence that may be a reply until it is whole: a reply is taken
// in, anything else is handed on unchanged and in order.
class ReplyDecoder {
 public:
  // The id the kitty graphics query is sent with.
  static constexpr int KittyQueryId = 31;

  // Until listen() every character is handed on at once.
  void listen() { listening_ = true; }
  bool listening() const { return listening_; }

  // Takes one character; appends to passed what belongs to no reply.
  void take(char32_t c, std::vector<char32_t>& passed);
  // Nothing more has arrived for now. A lone Escape held back is a key
  // unless a reply is being waited for (it may be a reply's first byte).
  void pause(bool waitingForReply, std::vector<char32_t>& passed);

  const TerminalReplies& replies() const { return replies_; }

 private:
  enum class State { Ground, Escape, Csi, Apc, ApcEscape };

  void release(std::vector<char32_t>& passed);
  bool takeCsi();
  void takeApc();

  bool listening_ = false;
  State state_ = State::Ground;
  std::u32string held_;
  TerminalReplies replies_;
};
