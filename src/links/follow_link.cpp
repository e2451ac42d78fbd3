#include "links/follow_link.h"

#include <algorithm>

#include "console/stop_request.h"
#include "document/error_code.h"
#include "links/link_file.h"
#include "links/program_command.h"
#include "links/show_picture.h"
#include "document/letter_case.h"
#include "screen/line_cells.h"
#include "screen/name_in_message.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

NextStep missedLink(Session& s, bool byKey) {
  if (!byKey) return NextStep::commandLoopSecond();
  s.prompts.waitSpaceBar("The cursor is not on a link word. ");
  s.prompts.showStatusMessage(s.statusText);
  // The first entry puts the visible cursor back on its cell.
  return NextStep::commandLoopFirst();
}

// Waits for a key (thrown away) or a button, then for the release so that
// the click does not reach the command loop.
void awaitKeyOrButton(Session& s) {
  for (;;) {
    if (s.console.readKey() != Key::None) break;
    if (s.mouseService(MouseDriver::Buttons) != 0) break;
    s.console.idle();
  }
  if (s.mousePresent)
    while (s.mouseService(MouseDriver::Buttons) != 0) s.console.idle();
}

// A name that several files answer to, none spelled as written: nothing is
// opened or run, and the page stays.
NextStep refuseSeveral(Session& s, const std::string& word) {
  s.prompts.waitSpaceBar(messageWithName("Several files are named ", word, ". ", SpaceBarRoom));
  s.prompts.showStatusMessage(s.statusText);
  return NextStep::commandLoopFirst();
}

NextStep followPicture(Session& s, const std::string& name, const std::string& stored) {
  std::string path;
  const FileSystem::WrittenName found = resolveLinkFile(s.files, stored, s.document.window.encoding(), path);
  if (found == FileSystem::WrittenName::Several) return refuseSeveral(s, stored);
  if (found != FileSystem::WrittenName::Found) path.clear();
  const PictureResult shown = showPicture(s, name, path);
  if (shown.outcome == PictureOutcome::Failed) return NextStep::failed(shown.code);
  if (shown.outcome == PictureOutcome::AwaitInput) {
    try {
      awaitKeyOrButton(s);
    } catch (const StopRequest&) {
      // Whatever the stop leads to is shown on the text screen.
      s.graphics->setTextMode();
      throw;
    }
    s.graphics->setTextMode();
  }
  return NextStep::drawPage();
}

// The authoring program reports a start that failed to the error trap; the
// reading program redraws the page whatever happened. A reader that may not
// start programs says so, so that the J is not taken for a broken link.
NextStep followProgram(Session& s, const std::string& stored) {
  const bool reading = s.variant == Variant::Reading;
  const std::string interpreter = commandInterpreterName(s.variant, s.runPrograms);
  if (reading && interpreter.empty()) {
    s.prompts.waitSpaceBar("Program links are off (see COMSPEC). ");
    return NextStep::drawPage();
  }
  int code = ErrorCode::IllegalFunctionCall;
  if (!interpreter.empty() && s.interpreter != nullptr) {
    const ProgramCommand command = programCommand(s.files, stored, interpreter, s.document.window.encoding());
    if (command.severalNamed) return refuseSeveral(s, stored.substr(0, stored.find(' ')));
    s.console.clear();
    code = command.code;
    if (code == ErrorCode::None) code = s.interpreter->run(command.commandLine);
  } else {
    s.console.clear();
  }
  if (code != ErrorCode::None && !reading) return NextStep::failed(code);
  return NextStep::drawPage();
}

// A destination outside the text (from a hand-edited index) shows its
// nearest line instead.
NextStep followLine(Session& s, int entry) {
  Document& d = s.document;
  const int left = d.topLine;
  d.topLine = std::clamp<int>(d.links.linkDestination[entry], 0, std::max(d.lineCount - 1, 0));
  s.backStack.push({left, d.topLine});
  // A new way on: the jumps undone before are not ahead any more.
  s.forwardChain.clear();
  return NextStep::drawPage();
}

}  // namespace

int linkUnderCursor(const Session& s, int entries) {
  const Document& d = s.document;
  const int line = s.cursorLine();
  const int last = std::min({entries, d.linkCount, LinkTable::Capacity});
  for (int j = 1; j <= last; ++j) {
    if (d.links.linkLine[j] == line && d.links.linkFirstColumn[j] <= s.cursorColumn &&
        s.cursorColumn <= d.links.linkLastColumn[j])
      return j;
  }
  return 0;
}

std::string linkWordAsStored(const Document& d, int entry) {
  return linkWordIn(d.window.windowLine(d.links.linkLine[entry]), d.window.encoding(),
                    d.links.linkFirstColumn[entry], d.links.linkLastColumn[entry]);
}

std::string linkWordIn(std::string_view line, TextEncoding encoding, int firstColumn, int lastColumn) {
  const LineCells cells(line, encoding);
  // The characters whose cells the link's columns reach.
  int first = -1;
  int last = -1;
  for (int k = 0; k < cells.count(); ++k) {
    if (cells.lastColumn(k) < firstColumn) continue;
    if (cells.firstColumn(k) > lastColumn) break;
    if (first < 0) first = k;
    last = k;
  }
  if (first < 0) return {};
  const std::string text(cells.bytes(first, last));
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string linkWordText(const Document& d, int entry) { return upperLetters(linkWordAsStored(d, entry)); }

LinkKind linkKind(const Document& d, int entry, const std::string& text) {
  if (pictureFormat(text) != PictureFormat::None) return LinkKind::Picture;
  const bool ownLine = d.links.linkDestination[entry] == d.links.linkLine[entry] - 1;
  if (ownLine && (contains(text, ".COM") || contains(text, ".EXE") || contains(text, ".BAT")))
    return LinkKind::Program;
  return LinkKind::Line;
}

NextStep followLink(Session& s, bool byKey, int pendingLink) {
  if (s.document.linkCount == 0) return NextStep::commandLoopSecond();
  const int entry = linkUnderCursor(s, s.document.linkCount);
  if (entry == 0) return missedLink(s, byKey);
  const std::string stored = linkWordAsStored(s.document, entry);
  const std::string text = upperLetters(stored);
  const LinkKind kind = linkKind(s.document, entry, text);
  // A picture is repeated from its start when the error trap retries it.
  if (kind == LinkKind::Picture)
    return NextStep::run([&s, text, stored] { return followPicture(s, text, stored); });
  if (entry == pendingLink) {
    s.console.beep();
    return NextStep::commandLoopSecond();
  }
  if (kind == LinkKind::Program) return followProgram(s, stored);
  return followLine(s, entry);
}

NextStep goBack(Session& s) {
  Jump jump;
  if (!s.backStack.pop(jump)) return NextStep::commandLoopSecond();
  s.forwardChain.push(jump);
  s.document.topLine = jump.left;
  return NextStep::drawPage();
}

NextStep goForward(Session& s) {
  Jump jump;
  if (!s.forwardChain.pop(jump)) {
    s.console.beep();
    return NextStep::commandLoopSecond();
  }
  s.backStack.push({s.document.topLine, jump.reached});
  s.document.topLine = jump.reached;
  return NextStep::drawPage();
}
