/*
 * Runs step chains against a scripted headless console and checks what its cells show. Both
 * runners pass the chain to runSteps and rely on ScriptExhausted being thrown when the program
 * waits for more input than the script holds. runToEnd turns that into a test failure, while
 * runUntilScriptEnds takes it as the normal stop.
 */
#include "harness/screen_test.h"

#include <algorithm>

void ScreenTest::TearDown() {
  if (HasFailure()) std::cerr << "Screen at the end of the test:\n" << console.dump();
}

int ScreenTest::runToEnd(StepProgram& program, NextStep first) {
  try {
    return runSteps(program, std::move(first));
  } catch (const HeadlessConsole::ScriptExhausted& e) {
    ADD_FAILURE() << e.what();
    return -1;
  }
}

std::string ScreenTest::centred(int r) const {
  const std::string text = row(r);
  // On a blank row the search gives npos; the clamp to size() makes substr return an empty string
  // instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

int ScreenTest::columnOf(int r, const std::string& text) const {
  auto at = console.rowText(r).find(text);
  // Offset 4 in the row text is column 5, which leaves 0 free to mean not found.
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

::testing::AssertionResult ScreenTest::coloursAre(int r, int first, int last, int foreground,
                                                  int background) const {
  for (int c = first; c <= last; ++c) {
    const auto& cell = console.cell(r, c);
    if (cell.foreground != foreground || cell.background != background)
      return ::testing::AssertionFailure()
             << "row " << r << " column " << c << " is " << cell.foreground << " on "
             << cell.background << ", expected " << foreground << " on " << background;
  }
  return ::testing::AssertionSuccess();
}

void ScreenTest::runUntilScriptEnds(StepProgram& program, NextStep first) {
  try {
    runSteps(program, std::move(first));
  } catch (const HeadlessConsole::ScriptExhausted&) {
  }
}
