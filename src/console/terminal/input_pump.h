#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "console/key_code.h"
#include "console/mouse.h"
#include "console/terminal/curses_screen.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/mouse_tracker.h"

// The one reader of the terminal's input stream. Keys and mouse reports
// arrive in one stream; the pump takes in whatever has arrived, in order,
// feeding the key queue and the queue of mouse states (wheel turns become
// keys). Every key read and every mouse poll runs it.
class InputPump {
 public:
  InputPump(CursesScreen& screen, const Cp437Glyphs& glyphs);

  // Called when the terminal has been resized (inside take()).
  void onResize(std::function<void()> handler) { onResize_ = std::move(handler); }

  // Reads everything that has arrived, without waiting.
  void take();
  // Blocks until input or a resize may have arrived; uses no processor
  // time meanwhile.
  void wait();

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
  void takeMouseReport();
  void takeMouseEvent(const MEVENT& event);
  void takeTrackerOutcome(const MouseTracker::Report& report);

  CursesScreen& screen_;
  KeyDecoder decoder_;
  MouseTracker tracker_;
  std::deque<KeyDecoder::Decoded> keys_;
  std::deque<MouseDevice::State> mouseStates_;
  std::function<void()> onResize_;
};
