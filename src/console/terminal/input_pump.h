#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "console/key_code.h"
#include "console/mouse.h"
#include "console/terminal/terminal_screen.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/mouse_tracker.h"
#include "console/terminal/reply_decoder.h"
#include "console/terminal/typed_characters.h"

// The one reader of the terminal's input stream. Keys and mouse reports
// arrive in one stream; the pump takes in whatever has arrived, in order,
// feeding the key queue and the queue of mouse states (wheel turns become
// keys). Every key read and every mouse poll runs it. The terminal's replies
// to queries arrive in the same stream; from the first query on they are
// told apart from keys, also when they come late.
class InputPump {
 public:
  explicit InputPump(TerminalScreen& screen);

  // Called when the terminal has been resized (inside take()).
  void onResize(std::function<void()> handler) { onResize_ = std::move(handler); }
  // Called when the program has been continued after a stop (inside take(),
  // before the resize that follows it).
  void onContinue(std::function<void()> handler) { onContinue_ = std::move(handler); }

  // Reads everything that has arrived, without waiting.
  void take();
  // Blocks until input or a resize may have arrived; uses no processor
  // time meanwhile.
  void wait();

  // A query ending in a device-attributes request has been sent: listen
  // for its replies.
  void expectReplies();
  // Takes in input until every expected device-attributes reply has come or
  // the time is up; keys typed meanwhile are kept. True when all came.
  bool awaitReplies(std::chrono::milliseconds timeout);
  // What the terminal has answered so far.
  const TerminalReplies& replies() const { return replies_.replies(); }
  // Called (inside take()) when the expected replies have come in without
  // anybody waiting for them.
  void onReplies(std::function<void()> handler) { onReplies_ = std::move(handler); }

  // Keys taken in and not yet read, oldest first, each marked when it was
  // pasted. Keys that arrive while the terminal is too small to show the
  // screen are not kept.
  bool hasKey() const { return !keys_.empty(); }
  KeyDecoder::Decoded nextKey();
  // Mouse states taken in and not yet polled, oldest first.
  bool hasMouseEvent() const { return !mouseStates_.empty(); }
  MouseDevice::State nextMouseEvent();

 private:
  void bindKeys();
  void keep(const std::vector<KeyDecoder::Decoded>& keys);
  void takeCharacters(const std::vector<char32_t>& characters);
  bool allRepliesCame() const { return replies().attributeReplies >= expectedReplies_; }
  void takeMouseReport();
  void takeMouseEvent(const MEVENT& event);
  void takeTrackerOutcome(const MouseTracker::Report& report);

  TerminalScreen& screen_;
  KeyDecoder decoder_;
  MouseTracker tracker_;
  std::deque<KeyDecoder::Decoded> keys_;
  std::deque<MouseDevice::State> mouseStates_;
  std::function<void()> onResize_;
  std::function<void()> onContinue_;
  ReplyDecoder replies_;
  TypedCharacters characters_;
  int expectedReplies_ = 0;
  int repliesTold_ = 0;  // the device-attributes replies handled so far
  bool awaiting_ = false;
  std::function<void()> onReplies_;
};
