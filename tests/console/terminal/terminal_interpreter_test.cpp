/*
 * Checks which command interpreter is chosen: the one the setting names, or /bin/sh where it is
 * missing or empty.
 */
#include "console/terminal/terminal_interpreter.h"

#include <gtest/gtest.h>

TEST(TerminalInterpreterTest, ComspecNamesTheInterpreterElseTheShell) {
  EXPECT_EQ(TerminalInterpreter::interpreterFor(nullptr), "/bin/sh");
  EXPECT_EQ(TerminalInterpreter::interpreterFor(""), "/bin/sh") << "an empty setting names nothing";
  EXPECT_EQ(TerminalInterpreter::interpreterFor("/bin/bash"), "/bin/bash");
}
