#include "authoring/error_trap.h"

#include <optional>

#include "authoring/error_names.h"
#include "document/error_code.h"
#include "screen/name_in_message.h"
#include "screen/name_in_message.h"

// Files are opened and closed within one step, so by the time a failure
// reaches the trap no file is open any more.

namespace {

constexpr int MessageRow = 10;

bool isNotFound(int code) {
  using namespace ErrorCode;
  return code == FileNotFound || code == PathFileAccessError || code == PathNotFound || code == BadFileName;
}

bool isMissingHardware(int code) {
  return code == ErrorCode::DeviceUnavailable || code == ErrorCode::IllegalFunctionCall;
}

// What the user is asked to put right before the failed step runs again.
std::optional<std::string> retryRequest(int code) {
  using namespace ErrorCode;
  switch (code) {
    case DeviceTimeout:
    case DeviceFault:
    case OutOfPaper:
    case DeviceIoError:
      return "Device not ready. Fix and";
    case DiskMediaError:
      return "Bad disk. Replace";
    case DiskFull:
    case TooManyFiles:
      return "Disk full. Replace";
    case PermissionDenied:
      return "Disk write protected. Change disk";
    case DiskNotReady:
      return "Disk not ready. Fix";
    default:
      return std::nullopt;
  }
}

// Messages on the page start at column 1 of a row; a print position left
// inside a row (after a question) moves to the next one first.
void toRowStart(Session& s) {
  if (s.console.currentColumn() != 1) s.console.endLine();
}

NextStep abortWith(Session& s, int row, const std::string& message) {
  s.console.clear();
  s.console.moveTo(row, 1);
  s.prompts.printCentred(message);
  return NextStep::end(1);
}

// A missing file: which one depends on the guarded step under way.
NextStep fileNotFound(Session& s, AuthoringState& state) {
  const FileStep step = state.fileStep;
  state.fileStep = FileStepNone;
  const Selection& chosen = state.selection;
  switch (step) {
    case FileStepListAll:
      return abortWith(s, MessageRow, "No files found. Program aborting.");
    case FileStepOpenNewText:
      toRowStart(s);
      s.prompts.printCentred(messageWithName("File ", chosen.textName, " not found."));
      return NextStep::newTextPrompt();
    case FileStepOpenIndex:
      toRowStart(s);
      s.prompts.printCentred(messageWithName("File ", chosen.indexName, " not found."));
      return NextStep::indexPrompt();
    case FileStepOpenIndexedText:
      toRowStart(s);
      s.prompts.printCentred(messageWithNames("The file ", chosen.textName, " specified by ", chosen.indexName));
      s.prompts.printCentred("is missing. Program aborting.");
      return NextStep::end(1);
    case FileStepNone:
    case FileStepListIndexes:
      break;
  }
  return abortWith(s, 1, "Undefined file not found. Program aborting.");
}

// The display or a device cannot do what was asked: back to the page, or to
// the selection when no document has been loaded to show.
NextStep missingHardware(Session& s) {
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  s.prompts.printCentred("You do not have necessary hardware to do this.");
  s.prompts.waitSpaceBar("");
  if (s.document.window.firstLine() == 0) return NextStep::chooseDocument();
  return NextStep::drawPage();
}

// Asks the user to put the disk or device right, then runs the failed step
// again from its start.
NextStep retryAfterSpaceBar(Session& s, const std::string& request, const NextStep& failed) {
  s.prompts.showStatusMessage(request + " and press space bar.");
  while (waitKey(s.console) != Key::Space) {
  }
  // The request is answered; a one-row draw leaves the status row alone, so
  // the status text goes back there, and elsewhere the row is cleared.
  s.prompts.showStatusMessage(failed.kind == StepKind::DrawRows ? s.statusText : std::string());
  return failed;
}

// A save that could not be made never ends the program: the user puts the
// cause right and tries again, or with Esc goes back to the page, the links
// still unsaved, giving up the quit or load that asked for the save.
NextStep saveFailed(Session& s, AuthoringState& state, int code, const NextStep& failed) {
  const std::string after = " and press space bar.";
  const auto request = retryRequest(code);
  s.prompts.showStatusMessage(request ? *request + after
                                      : messageWithName("Cannot save ", s.document.indexName, ". Fix it" + after));
  for (;;) {
    const KeyCode key = waitKey(s.console);
    if (key == Key::Space) break;
    if (key == Key::Esc) {
      state.saving = false;
      return NextStep::drawPage();
    }
  }
  s.prompts.showStatusMessage(std::string());
  return failed;
}

// Where the failure happened, for the final report: the words around the
// name of the file it happened to, if any.
struct Place {
  std::string before;
  std::string name;
  std::string after;
};

Place placeOf(const Session& s, const AuthoringState& state, const NextStep& failed) {
  switch (failed.kind) {
    case StepKind::DrawPage:
    case StepKind::DrawRows:
      return {"reading ", s.document.textName, " for the page"};
    default:
      break;
  }
  if (!state.selection.activity.empty()) return {state.selection.activity, state.selection.activityName, ""};
  return {"the command under way", "", ""};
}

// Anything else ends the program with the error's number and name.
NextStep cannotRecover(Session& s, AuthoringState& state, int code, const NextStep& failed) {
  toRowStart(s);
  s.console.write("Error # " + (" " + std::to_string(code) + " ") + ". Cannot recover. Program aborted.");
  s.console.endLine();
  const Place place = placeOf(s, state, failed);
  s.console.write(messageWithName(errorName(code) + " while " + place.before, place.name, place.after));
  s.console.endLine();
  s.console.write("Hit any key to return to system");
  waitKey(s.console);
  return NextStep::end(1);
}

}  // namespace

NextStep errorTrap(Session& s, AuthoringState& state, int code, const NextStep& failed) {
  s.console.beep();
  if (state.saving) return saveFailed(s, state, code, failed);
  if (isNotFound(code)) return fileNotFound(s, state);
  if (isMissingHardware(code)) return missingHardware(s);
  if (const auto request = retryRequest(code)) return retryAfterSpaceBar(s, *request, failed);
  return cannotRecover(s, state, code, failed);
}
