#pragma once

#include "console/mouse.h"
#include "console/terminal/terminal_session.h"

// The mouse through the terminal's mouse reporting. Reporting is turned on
// by the first question whether a mouse is there, so that a program that
// never asks leaves the terminal's own selection alone; QUILLVANE_MOUSE=off
// keeps it off for good.
class TerminalMouse : public MouseDevice {
 public:
  explicit TerminalMouse(TerminalSession& session) : session_(session) {}

  bool available() override;
  State poll() override;
  State current() const override { return session_.mouseState; }
  // The terminal draws its own pointer.
  void setPointerVisible(bool) override {}

 private:
  TerminalSession& session_;
};
