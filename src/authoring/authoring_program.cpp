#include "authoring/authoring_program.h"


#include "authoring/choose_document.h"
#include "authoring/error_names.h"
#include "authoring/error_trap.h"
#include "authoring/mark_link.h"
#include "authoring/saving.h"
#include "links/follow_link.h"
#include "links/search.h"
#include "screen/shared_steps.h"
#include "screen/title_screen.h"
#include "document/absolute_path.h"
#include "document/error_code.h"
#include "document/file_system.h"
#include "document/letter_case.h"
#include "document/rescue_file.h"

std::string indexArgument(const std::string& argument) {
  return upperLetters(argument.substr(std::min(argument.find_first_not_of(' '), argument.size())));
}

namespace {

// The entry of a pending mark's half-made link (the last one), 0 when none.
int pendingLink(const Session& s, const AuthoringState& state) {
  return state.markPending ? s.document.linkCount : 0;
}

}  // namespace

AuthoringProgram::AuthoringProgram(const Devices& devices) : session_(devices, Variant::Authoring) {}

void AuthoringProgram::startUp(ColourAnswer answer) {
  Session& s = session_;
  titleAndColours(s.console, s.colours, s.prompts, Variant::Authoring, answer);
  s.statusText = AuthoringLegend;
  s.mousePresent = s.mouse.mouseService(MouseDriver::Reset) != 0;
  s.normalStatusText = s.statusText;
}

// Start-up is a step of the chain, so that a stop asked for during the title
// questions is acted on as anywhere else.
NextStep AuthoringProgram::start(const std::string& argument, ColourAnswer answer) {
  return NextStep::run([this, argument, answer] {
    startUp(answer);
    return NextStep::chooseDocument(indexArgument(argument));
  });
}

NextStep AuthoringProgram::startNew(const std::string& textName, ColourAnswer answer) {
  return NextStep::run([this, textName, answer] {
    startUp(answer);
    return NextStep::run([this, textName] { return beginNewDocument(session_, state_, textName); });
  });
}

NextStep AuthoringProgram::step(const NextStep& current) {
  Session& s = session_;
  if (auto next = runSharedStep(s, *this, current)) return *next;
  switch (current.kind) {
    case StepKind::ChooseDocument:
      return chooseDocument(s, state_, current.argument);
    case StepKind::NewTextPrompt:
      return newTextPrompt(s, state_, NextStep::run([this] { return quit(); }));
    case StepKind::IndexPrompt:
      return indexPrompt(s, state_, NextStep::run([this] { return quit(); }));
    default:
      return NextStep::end(current.status);
  }
}

NextStep AuthoringProgram::trap(int code, const NextStep& failed) {
  NextStep next = errorTrap(session_, state_, code, failed);
  // A failure that ends the program leaves no one to save the links held.
  if (next.kind == StepKind::EndProgram) rescueUnsaved();
  return next;
}

// The save question is asked in a step of its own, not here: a wait run
// while the run loop handles a stop could not itself be stopped.
NextStep AuthoringProgram::endAsked(int status) {
  return NextStep::run([this, status] { return offerToSave(session_, state_, NextStep::end(status)); });
}

NextStep AuthoringProgram::stopAsked(const StopRequest& request) {
  if (request.kind == StopRequest::Kind::Interrupt) return NextStep::run([this] { return quitCommand(); });
  rescueUnsaved();
  return NextStep::end(1);
}

void AuthoringProgram::rescueUnsaved() {
  Session& s = session_;
  Document& d = s.document;
  if (!d.modified) return;
  // The pending mark's half-made link is the last entry; it is not kept.
  const int pending = state_.markPending ? 1 : 0;
  d.linkCount -= pending;
  const std::string name = rescuePath(state_.documentDirectory, d.indexName);
  const int code = writeRescue(s.files, d, name);
  d.linkCount += pending;
  if (code != ErrorCode::None) {
    endNotice_ = "the unsaved links could not be written to " + name + ": " + errorName(code);
    return;
  }
  std::string path;
  if (s.files.resolveName(name, path) != ErrorCode::None) path = name;
  // Told after the program has gone, the name must not depend on where
  // the program stood.
  endNotice_ = "the unsaved links were written to " + absolutePath(path).value_or(path);
}

std::optional<NextStep> AuthoringProgram::command(KeyCode key) {
  Session& s = session_;
  switch (key) {
    case 'L':
    case 'l':
      // Selection offers to save first, and again at each of its restarts.
      return NextStep::chooseDocument();
    case 'D':
    case 'd':
      return saveNow();
    case 'M':
    case 'm':
      return markLink(s, state_);
    case 'J':
    case 'j':
      return followLink(s, true, pendingLink(s, state_));
    case 'B':
    case 'b':
      return goBack(s);
    case 'F':
    case 'f':
      return goForward(s);
    case 'U':
    case 'u':
      return unmarkLink(s, state_);
    case 'Q':
    case 'q':
      return quitCommand();
    case 'S':
    case 's':
      return findText(s);
    case 'N':
    case 'n':
      return findNext(s);
    case Key::Esc:
      if (state_.markPending) return cancelMark(s, state_);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

NextStep AuthoringProgram::clickOnText(int buttons) {
  if (buttons == 1) return followLink(session_, false, pendingLink(session_, state_));
  return goBack(session_);
}

NextStep AuthoringProgram::saveNow() {
  Session& s = session_;
  return saveStep(s, state_, NextStep::run([&s] {
                    s.prompts.showStatusMessage(s.statusText);
                    return NextStep::commandLoopFirst();
                  }));
}

NextStep AuthoringProgram::quitCommand() {
  return offerToSave(session_, state_, NextStep::run([this] { return quit(); }));
}

NextStep AuthoringProgram::quit() {
  Session& s = session_;
  if (s.mousePresent) {
    s.mouse.mouseService(MouseDriver::Reset);
    s.mouse.mouseService(MouseDriver::Hide);
  }
  s.colours.set(7, 0);
  s.console.moveTo(1, 1);
  s.console.setCursor(true, Console::ThinCursor);
  s.console.clear();
  return NextStep::end(0);
}
