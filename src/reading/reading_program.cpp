/*
 * Runs the reader as a chain of steps over one Session. The start method prepares the screen and
 * gives the first step, step carries out the current one, and trap turns a failure into the step
 * that follows it. Keys and clicks on the text become steps through command and clickOnText. A
 * normal quit ends with status 0, a fatal message with 1.
 */
#include "reading/reading_program.h"

#include "document/file_system.h"
#include "links/follow_link.h"
#include "links/search.h"
#include "reading/choose_document.h"
#include "reading/help_screen.h"
#include "reading/printing.h"
#include "screen/name_in_message.h"
#include "screen/shared_steps.h"
#include "screen/title_screen.h"

namespace {
constexpr int MessageRow = 10;
}  // namespace

// An argument of blanks alone becomes empty, which makes the selection list the indexes instead of
// opening one. Trailing blanks stay.
std::string readingArgument(const std::string& argument) {
  const std::size_t first = argument.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : argument.substr(first);
}

ReadingProgram::ReadingProgram(const Devices& devices, Printer& printer)
    : session_(devices, Variant::Reading), printer_(printer) {}

NextStep ReadingProgram::start(const std::string& argument, ColourAnswer answer) {
  Session& s = session_;
  titleAndColours(s.console, s.colours, s.prompts, Variant::Reading, answer);
  s.statusText = ReadingLegend;
  // Kept apart because statusText can change; loading a text restores it from this copy.
  s.normalStatusText = s.statusText;
  s.mousePresent = s.mouse.mouseService(MouseDriver::Reset) != 0;
  return NextStep::chooseDocument(readingArgument(argument));
}

NextStep ReadingProgram::step(const NextStep& current) {
  Session& s = session_;
  // Shared steps are tried first; an empty result leaves the step to the switch below.
  if (auto next = runSharedStep(s, *this, current)) return *next;
  switch (current.kind) {
    case StepKind::ChooseDocument:
      return chooseReadingDocument(s, current.argument);
    case StepKind::IndexPrompt:
      // Handed over as a step, not called here, because Esc at the prompt returns to the page when
      // a document is loaded.
      return readingIndexPrompt(s, NextStep::run([this] { return quit(); }));
    default:
      return NextStep::end(current.status);
  }
}

NextStep ReadingProgram::trap(int code, const NextStep& failed) {
  Session& s = session_;
  const Document& d = s.document;
  if (d.window.firstLine() == 0) {
    return endWithMessage("Error " + std::to_string(code) + ". Program aborting.");
  }
  // A page that cannot be drawn is a text that has gone or cannot be read
  // any more: drawing it again would fail again.
  if (failed.kind == StepKind::DrawPage || failed.kind == StepKind::DrawRows) {
    const bool gone = !s.files.exists(d.textName);
    return endWithMessage(
        messageWithName("File ", d.textName, gone ? " missing. Program aborting." : " cannot be read. Program aborting."));
  }
  return NextStep::drawPage();
}

// Gives no step for a key that is not a command here; letters work in either case.
std::optional<NextStep> ReadingProgram::command(KeyCode key) {
  Session& s = session_;
  switch (key) {
    case 'L':
    case 'l':
      return NextStep::chooseDocument();
    case 'P':
    case 'p':
      return printDocument(s, printer_);
    case 'H':
    case 'h':
      return showHelp(s);
    case 'J':
    case 'j':
      return followLink(s, true, 0);
    case 'B':
    case 'b':
      return goBack(s);
    case 'F':
    case 'f':
      return goForward(s);
    case 'Q':
    case 'q':
      return quit();
    case 'S':
    case 's':
      return findText(s);
    case 'N':
    case 'n':
      return findNext(s);
    default:
      return std::nullopt;
  }
}

// Only the value 1 follows a link; any other value, such as 2 or 3, goes back.
NextStep ReadingProgram::clickOnText(int buttons) {
  if (buttons == 1) return followLink(session_, false, 0);
  return goBack(session_);
}

NextStep ReadingProgram::quit() {
  Session& s = session_;
  // Without a mouse found by start, no mouse service is called.
  if (s.mousePresent) {
    s.mouse.mouseService(MouseDriver::Reset);
    s.mouse.mouseService(MouseDriver::Hide);
  }
  s.colours.set(7, 0);
  s.console.setCursor(true, Console::ThinCursor);
  s.console.clear();
  return NextStep::end(0);
}

NextStep ReadingProgram::endWithMessage(const std::string& message) {
  Session& s = session_;
  s.hidePointer();
  s.colours.set(7, 0);
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  s.prompts.printCentred(message);
  s.console.setCursor(true, Console::ThinCursor);
  return NextStep::end(1);
}
