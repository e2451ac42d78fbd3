#include "console/terminal/input_pump.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/terminal/terminal_signals.h"

namespace {

// Codes for the sequences bound by hand, far above those curses gives the
// terminal description's own extended keys.
constexpr int FirstOwnKeyCode = 0x6000;
// Mouse states kept while nobody polls; older ones give way.
constexpr size_t MouseQueueLimit = 256;

struct NamedKey {
  int curses;
  KeyCode key;
};

constexpr NamedKey NamedKeys[] = {
    {KEY_UP, Key::Up},         {KEY_DOWN, Key::Down},     {KEY_LEFT, Key::Left},
    {KEY_RIGHT, Key::Right},   {KEY_PPAGE, Key::PgUp},    {KEY_NPAGE, Key::PgDn},
    {KEY_HOME, Key::Home},     {KEY_END, Key::End},       {KEY_A1, Key::Home},
    {KEY_C1, Key::End},        {KEY_A3, Key::PgUp},       {KEY_C3, Key::PgDn},
    {KEY_FIND, Key::Home},     {KEY_SELECT, Key::End},    {KEY_ENTER, Key::Enter},
    {KEY_BACKSPACE, Key::Backspace}, {KEY_IC, -82},       {KEY_DC, -83},
    {KEY_BTAB, Key::ShiftTab},
    {KEY_F(1), -59}, {KEY_F(2), -60}, {KEY_F(3), -61}, {KEY_F(4), -62}, {KEY_F(5), -63},
    {KEY_F(6), -64}, {KEY_F(7), -65}, {KEY_F(8), -66}, {KEY_F(9), -67}, {KEY_F(10), -68},
};

// A terminfo string capability, or null.
const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

InputPump::InputPump(TerminalScreen& screen) : screen_(screen) {
  bindKeys();
}

void InputPump::bindKeys() {
  for (const NamedKey& k : NamedKeys) decoder_.bind(k.curses, k.key);
  int ownCode = FirstOwnKeyCode;
  auto ensure = [&](const char* sequence, KeyCode key) {
    if (sequence == nullptr || *sequence == '\0') return;
    int code = key_defined(sequence);
    if (code > 0) {
      // Already decoded: keep a named meaning, give one to a nameless code.
      if (decoder_.functionKey(code) == Key::None) decoder_.bind(code, key);
      return;
    }
    if (code < 0) return;  // a prefix of a longer sequence: leave it alone
    if (define_key(sequence, ownCode) == OK) decoder_.bind(ownCode++, key);
  };
  ensure(capability("kPRV5"), Key::CtrlPgUp);
  ensure(capability("kNXT5"), Key::CtrlPgDn);
  for (const KeyDecoder::Sequence& s : KeyDecoder::extraSequences())
    ensure(std::string(s.bytes).c_str(), s.key);
  // The paste marks get codes of their own, whatever the description says.
  auto mark = [&](std::string_view sequence) {
    const std::string bytes(sequence);
    int code = key_defined(bytes.c_str());
    if (code > 0) return code;
    if (code < 0 || define_key(bytes.c_str(), ownCode) != OK) return -1;
    return ownCode++;
  };
  const int start = mark(KeyDecoder::PasteStart);
  const int end = mark(KeyDecoder::PasteEnd);
  decoder_.bindPasteMarks(start, end);
}

void InputPump::keep(const std::vector<KeyDecoder::Decoded>& keys) {
  // Keys typed while the screen cannot be seen would act blind later.
  if (!screen_.fits()) return;
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void InputPump::take() {
  std::vector<KeyDecoder::Decoded> decoded;
  std::vector<char32_t> passed;
  std::vector<char32_t> typed;
  if (terminal_signals::takeContinue() && onContinue_) onContinue_();
  if (terminal_signals::takeResize() && onResize_) onResize_();
  // Bytes, decoded here rather than by curses: curses' own decoding swallows
  // the bytes that follow one that begins no character.
  for (;;) {
    const int ch = wgetch(screen_.inputWindow());
    if (ch == ERR) break;
    decoded.clear();
    if (ch >= KEY_MIN) {
      characters_.interrupt();
      // An Escape held back before a function key was the Esc key.
      replies_.pause(awaiting_, passed);
      takeCharacters(passed);
      passed.clear();
      if (ch == KEY_RESIZE) {
        if (onResize_) onResize_();
      } else if (ch == KEY_MOUSE) {
        takeMouseReport();
      } else {
        decoder_.takeFunctionKey(ch, decoded);
      }
      keep(decoded);
      continue;
    }
    typed.clear();
    characters_.take(static_cast<unsigned char>(ch), typed);
    for (char32_t c : typed) replies_.take(c, passed);
    takeCharacters(passed);
    passed.clear();
  }
  replies_.pause(awaiting_, passed);
  takeCharacters(passed);
  if (!awaiting_ && replies().attributeReplies != repliesTold_) {
    repliesTold_ = replies().attributeReplies;
    if (allRepliesCame() && onReplies_) onReplies_();
  }
}

void InputPump::takeCharacters(const std::vector<char32_t>& characters) {
  std::vector<KeyDecoder::Decoded> decoded;
  for (char32_t c : characters) decoder_.takeCharacter(c, decoded);
  keep(decoded);
}

void InputPump::expectReplies() {
  replies_.listen();
  ++expectedReplies_;
}

bool InputPump::awaitReplies(std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + timeout;
  awaiting_ = true;
  for (;;) {
    take();
    if (allRepliesCame()) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left) + 1);
  }
  awaiting_ = false;
  // Whatever was held back for a reply that did not come is keys after all.
  take();
  repliesTold_ = replies().attributeReplies;
  return allRepliesCame();
}

void InputPump::takeMouseReport() {
  // Curses hands out queued events newest first: collect them all, then
  // take them in the order they happened.
  std::vector<MEVENT> events;
  MEVENT event{};
  while (events.size() < MouseQueueLimit && getmouse(&event) == OK) events.push_back(event);
  for (auto it = events.rbegin(); it != events.rend(); ++it) takeMouseEvent(*it);
}

void InputPump::takeMouseEvent(const MEVENT& event) {
  using B = MouseTracker::Button;
  using A = MouseTracker::Action;
  auto report = [&](B button, A action) { takeTrackerOutcome(MouseTracker::Report{event.x, event.y, button, action}); };
  // A click stands for as many presses and releases as it counts.
  auto clicks = [&](B button, mmask_t single, mmask_t twice, mmask_t thrice) {
    int n = (event.bstate & single) ? 1 : (event.bstate & twice) ? 2 : (event.bstate & thrice) ? 3 : 0;
    for (int i = 0; i < n; ++i) {
      report(button, A::Press);
      report(button, A::Release);
    }
  };
  if (event.bstate & BUTTON1_PRESSED) report(B::Left, A::Press);
  if (event.bstate & BUTTON1_RELEASED) report(B::Left, A::Release);
  if (event.bstate & BUTTON2_PRESSED) report(B::Middle, A::Press);
  if (event.bstate & BUTTON2_RELEASED) report(B::Middle, A::Release);
  if (event.bstate & BUTTON3_PRESSED) report(B::Right, A::Press);
  if (event.bstate & BUTTON3_RELEASED) report(B::Right, A::Release);
  if (event.bstate & BUTTON4_PRESSED) report(B::WheelUp, A::Press);
  if (event.bstate & BUTTON5_PRESSED) report(B::WheelDown, A::Press);
  clicks(B::Left, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON1_TRIPLE_CLICKED);
  clicks(B::Right, BUTTON3_CLICKED, BUTTON3_DOUBLE_CLICKED, BUTTON3_TRIPLE_CLICKED);
}

void InputPump::takeTrackerOutcome(const MouseTracker::Report& report) {
  MouseTracker::Outcome outcome = tracker_.take(report);
  if (outcome.key) keep({KeyDecoder::Decoded{*outcome.key, false}});
  if (outcome.state) {
    if (mouseStates_.size() >= MouseQueueLimit) mouseStates_.pop_front();
    mouseStates_.push_back(*outcome.state);
  }
}

void InputPump::wait() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
  int count = fds[1].fd >= 0 ? 2 : 1;
  int ready = poll(fds, static_cast<nfds_t>(count), -1);
  if (ready < 0 && errno != EINTR) {
    // Input is gone (a hung-up terminal): do not spin.
    usleep(100000);
  }
  if (count == 2 && (fds[1].revents & POLLIN)) terminal_signals::drainWake();
  // A closed or broken input never blocks again: the terminal is gone, and
  // the wait slows down instead of spinning until the program has ended.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    terminal_signals::hangUp();
    usleep(100000);
  }
}

KeyDecoder::Decoded InputPump::nextKey() {
  KeyDecoder::Decoded key = keys_.front();
  keys_.pop_front();
  return key;
}

MouseDevice::State InputPump::nextMouseEvent() {
  MouseDevice::State state = mouseStates_.front();
  mouseStates_.pop_front();
  return state;
}
