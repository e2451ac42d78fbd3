#pragma once

#include <deque>
#include <optional>

#include "console/key_code.h"
#include "console/mouse.h"

// Turns the terminal's mouse reports into mouse states and wheel keys. The
// button state is kept between reports, so that a button reads as held
// until its release arrives. A press outside the 80 x 25 screen gives
// nothing; a release there is taken at the screen's nearest edge.
class MouseTracker {
 public:
  enum class Button { Left, Right, Middle, WheelUp, WheelDown };
  enum class Action { Press, Release };

  // One report: the 0-based cell of the pointer, the button and what it did.
  struct Report {
    int column = 0;
    int row = 0;
    Button button = Button::Left;
    Action action = Action::Press;
  };

  // A wheel report gives its key (a one-line scroll); any other gives the
  // new mouse state.
  struct Outcome {
    std::optional<KeyCode> key;
    std::optional<MouseDevice::State> state;
  };

  Outcome take(const Report& report);

 private:
  int buttons_ = 0;
};
