#pragma once

// A pointing device as the backends see it: pointer position in pixel units
// (8 per character cell), the buttons held down, and the drawn pointer.
class MouseDevice {
 public:
  struct State {
    int x = 0;        // pixels from the left edge, 8 per column
    int y = 0;        // pixels from the top edge, 8 per row
    int buttons = 0;  // bit 0 left, bit 1 right
  };

  virtual ~MouseDevice() = default;

  // Whether a pointing device is there at all (and allowed).
  virtual bool available() = 0;
  // Takes in the input that has arrived and gives the state after the next
  // mouse event, or the same state when none is waiting.
  virtual State poll() = 0;
  // The position and buttons as last polled.
  virtual State current() const = 0;
  virtual void setPointerVisible(bool visible) = 0;
};

// The mouse driver the programs talk to through mouseService: requests 0 to 5.
// Show and hide nest as in a real driver: the pointer is visible only after
// as many shows as hides (and at least one show after a reset).
class MouseDriver {
 public:
  enum Request { Reset = 0, Column = 1, Row = 2, Buttons = 3, Show = 4, Hide = 5 };

  explicit MouseDriver(MouseDevice* device) : device_(device) {}

  // reset: -1 with a device, 0 without; column and row: the 1-based cell of
  // the pointer; buttons: 0 none, 1 left, 2 right, 3 both; show, hide: 0.
  int mouseService(int request);

  bool pointerVisible() const { return hideLevel_ == 0; }

 private:
  void applyVisibility();

  MouseDevice* device_;
  int hideLevel_ = -1;  // 0 visible; below 0 hidden
};
