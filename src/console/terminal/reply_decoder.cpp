/*
 * Picks the terminal's replies out of the typed characters with a small state machine. Once
 * listening, an Escape starts a held sequence, and the characters after it decide whether it is a
 * CSI or an APC sequence. A finished sequence either updates the replies or, for a CSI that is not
 * recognised, is released as typed input. Since held characters are handed on before later ones,
 * the order of the keys is kept.
 */
#include "console/terminal/reply_decoder.h"


namespace {

constexpr char32_t Esc = 0x1B;
// A reply longer than this is no reply.
constexpr size_t HeldLimit = 512;

// The ';'-separated numbers of a parameter string; empty ones are 0.
std::vector<int> parameters(const std::u32string& text) {
  std::vector<int> out{0};
  for (char32_t c : text) {
    if (c == ';') out.push_back(0);
    else if (c >= '0' && c <= '9') out.back() = out.back() * 10 + static_cast<int>(c - '0');
    // Capping after each character keeps the next multiplication by 10 within an int, however many
    // digits arrive.
    if (out.back() > 1000000) out.back() = 1000000;
  }
  return out;
}

bool allDigitsOrSemicolons(const std::u32string& text) {
  for (char32_t c : text)
    if (c != ';' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace

void ReplyDecoder::take(char32_t c, std::vector<char32_t>& passed) {
  if (!listening_) {
    passed.push_back(c);
    return;
  }
  switch (state_) {
    case State::Ground:
      if (c == Esc) {
        held_.assign(1, c);
        state_ = State::Escape;
      } else {
        passed.push_back(c);
      }
      return;
    case State::Escape:
      held_.push_back(c);
      if (c == '[') state_ = State::Csi;
      else if (c == '_') state_ = State::Apc;
      else release(passed);
      return;
    case State::Csi:
      held_.push_back(c);
      if (c >= 0x40 && c <= 0x7E) {
        if (takeCsi()) {
          held_.clear();
          state_ = State::Ground;
        } else {
          release(passed);
        }
      } else if (c < 0x20 || c > 0x3F || held_.size() > HeldLimit) {
        release(passed);
      }
      return;
    case State::Apc:
    case State::ApcEscape:
      // An APC sequence ends at BEL or at Escape followed by a backslash. Any other character
      // after an Escape returns to the plain state, but a second Escape may still begin the
      // ending.
      held_.push_back(c);
      if (c == 0x07 || (state_ == State::ApcEscape && c == '\\')) {
        takeApc();
        held_.clear();
        state_ = State::Ground;
      } else if (held_.size() > HeldLimit) {
        release(passed);
      } else {
        state_ = c == Esc ? State::ApcEscape : State::Apc;
      }
      return;
  }
}

void ReplyDecoder::pause(bool waitingForReply, std::vector<char32_t>& passed) {
  // Only a lone Escape is let go here; a sequence past its second character stays held until it
  // ends or breaks off.
  if (state_ == State::Escape && !waitingForReply) release(passed);
}

void ReplyDecoder::release(std::vector<char32_t>& passed) {
  // The first Escape was a key; what follows it is looked at afresh, since
  // it may start a reply of its own.
  std::u32string rest = held_.substr(1);
  passed.push_back(held_[0]);
  held_.clear();
  state_ = State::Ground;
  for (char32_t c : rest) take(c, passed);
}

// held_ is ESC [ parameters final. True when it is one of the replies.
bool ReplyDecoder::takeCsi() {
  char32_t final = held_.back();
  // The shortest sequence to get here has three characters, so the length cannot go below 0.
  std::u32string body = held_.substr(2, held_.size() - 3);
  bool privateMarker = !body.empty() && body[0] == '?';
  if (privateMarker) body.erase(0, 1);
  if (!allDigitsOrSemicolons(body)) return false;
  std::vector<int> p = parameters(body);
  if (privateMarker && final == 'c') {
    ++replies_.attributeReplies;
    replies_.sixel = false;
    // The first number is the terminal's class, not a feature: ? 62 ; 4 c lists sixel, ? 4 c does
    // not.
    for (size_t i = 1; i < p.size(); ++i)
      if (p[i] == 4) replies_.sixel = true;
    return true;
  }
  if (privateMarker && final == 'S' && p.size() >= 2) {
    // Item 2 is the sixel size and status 0 is success. Any other answer is still taken in, so
    // that it does not show up as keys, but leaves the limit alone.
    if (p[0] == 2 && p[1] == 0 && p.size() >= 4) replies_.sixelLimit = PixelSize{p[2], p[3]};
    return true;
  }
  // The height comes before the width: 6 ; 20 ; 10 t is a cell 10 wide and 20 high.
  if (!privateMarker && final == 't' && p.size() == 3 && (p[0] == 4 || p[0] == 6)) {
    (p[0] == 4 ? replies_.window : replies_.cell) = PixelSize{p[2], p[1]};
    return true;
  }
  return false;
}

// held_ is ESC _ ... ST (or BEL). Application program commands are never
// keys; only the kitty graphics reply to our query means anything.
void ReplyDecoder::takeApc() {
  std::u32string body = held_.substr(2);
  while (!body.empty() && (body.back() == '\\' || body.back() == Esc || body.back() == 0x07)) body.pop_back();
  if (body.empty() || body[0] != 'G') return;
  size_t semicolon = body.find(';');
  if (semicolon == std::u32string::npos) return;
  std::u32string keys = body.substr(1, semicolon - 1);
  std::u32string message = body.substr(semicolon + 1);
  std::u32string id = U"i=";
  for (char c : std::to_string(KittyQueryId)) id.push_back(static_cast<char32_t>(c));
  bool ours = false;
  // Whole keys are compared, so i=310 does not pass for i=31.
  for (size_t start = 0; start <= keys.size();) {
    size_t end = keys.find(',', start);
    if (end == std::u32string::npos) end = keys.size();
    if (keys.substr(start, end - start) == id) ours = true;
    start = end + 1;
  }
  if (!ours) return;
  replies_.kitty = message == U"OK" ? TerminalReplies::Kitty::Accepted : TerminalReplies::Kitty::Refused;
}
