#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/headless/headless_console.h"
#include "screen/next_step.h"

// A test on the headless console: script keys and mouse events on
// `console`, run steps, then assert what the cells hold. The whole screen is
// printed when a test fails.
class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Runs a step chain to its end. A wait for input that the script does not
  // hold fails the test instead of hanging; gives the exit status, or -1
  // when the script ran out.
  int runToEnd(StepProgram& program, NextStep first);

  // Runs a step chain until it waits for input the script does not hold:
  // how a test stops a program that never ends by itself.
  void runUntilScriptEnds(StepProgram& program, NextStep first);

  // The row's text without trailing blanks.
  std::string row(int r) const { return console.rowTrimmed(r); }
  // The row's text without the blanks that centre it.
  std::string centred(int r) const;
  // The column where a text begins on a row, or 0 when it is not there.
  int columnOf(int r, const std::string& text) const;

  // Every cell of columns first to last of a row in these colours.
  ::testing::AssertionResult coloursAre(int r, int first, int last, int foreground,
                                        int background) const;

  HeadlessConsole console;
};

#define EXPECT_COLOURS(r, first, last, fg, bg) EXPECT_TRUE(coloursAre(r, first, last, fg, bg))
