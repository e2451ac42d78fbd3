#pragma once

#include <sys/types.h>

#include <string>

#include "harness/xwd_image.h"

// A private virtual X server (Xvfb) with one xterm on it, for end-to-end
// tests of pictures as a real terminal shows them. Keys go in through
// xdotool, screenshots come out through xwd. Everything started is ended
// when the instance goes.
class XDisplay {
 public:
  // Starts the server; ready() tells whether it came up, and why not.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool ready() const { return why_.empty(); }
  // Why the server could not be used (empty when ready).
  const std::string& why() const { return why_; }

  // Starts xterm with these options, running the shell command line, at
  // the top left of the screen; waits until its window is mapped.
  bool startXterm(const std::string& options, const std::string& command);
  // Keys by xdotool's names ("y", "Right", "space").
  void key(const std::string& name);
  // Resizes the xterm window to the given pixels.
  void resizeXterm(int width, int height);
  // The whole screen now.
  XwdImage screenshot();
  // Whether the xterm is still running.
  bool xtermRunning();

 private:
  std::string run(const std::string& command);

  std::string display_;
  std::string why_;
  pid_t server_ = -1;
  pid_t xterm_ = -1;
  std::string window_;
};
