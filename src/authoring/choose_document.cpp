#include "authoring/choose_document.h"

#include <optional>

#include <memory>
#include <utility>
#include <vector>

#include "document/document_directory.h"
#include "document/document_names.h"
#include "authoring/line_tests.h"
#include "authoring/saving.h"
#include "document/count_lines.h"
#include "document/error_code.h"
#include "document/file_system.h"
#include "document/letter_case.h"
#include "document/link_index.h"
#include "document/rescue_file.h"
#include "screen/file_list.h"
#include "screen/leave_prompt.h"
#include "screen/name_in_message.h"

// Every guarded file operation is a step of its own (NextStep::run), so that
// the error trap can run exactly that operation again after the user has put
// the disk right, and the selection then goes on from there.

namespace {

constexpr int MessageRow = 10;

using Step = NextStep (*)(Session&, AuthoringState&);

// A step of this flow as the chain runs it.
NextStep next(Session& s, AuthoringState& state, Step step) {
  return NextStep::run([&s, &state, step] { return step(s, state); });
}

// Whether the text can be opened; the file is closed again at once.
int probeOpen(Session& s, const std::string& name) {
  std::unique_ptr<LineReader> reader;
  return s.files.openLines(name, reader);
}

// The prompt both file-name questions use, at column 1 of the current row;
// the typed line ends the row. The cursor shows where the name goes, also
// when a status-row message (the save question, a retry request) hid it.
// Nothing when Esc leaves it.
std::optional<std::string> askFileName(Session& s) {
  s.console.setCursorVisible(true);
  s.console.moveTo(s.console.currentRow(), 1);
  s.console.write("File name? ");
  return readTypedAnswer(s.console, LineEnd::EndRow, nameForm(s.console));
}

// Esc at a prompt: the selection is given up, with nothing of it left to
// name a later failure.
NextStep leaveSelection(Session& s, AuthoringState& state, const NextStep& end) {
  state.selection.activity.clear();
  state.selection.activityName.clear();
  state.fileStep = FileStepNone;
  return leaveFileNamePrompt(s, end);
}

// From here on the chosen document replaces the loaded one.
void replaceDocument(Session& s, AuthoringState& state) {
  Document& d = s.document;
  const Selection& chosen = state.selection;
  d.indexName = chosen.indexName;
  state.indexVersion = {true, chosen.indexStamp, chosen.rescueStamp};
  state.documentDirectory = s.files.currentDirectory().value_or(std::string());
  takeContents(chosen, d);
  d.window.clear();
  d.modified = false;
  d.topLine = 0;
  s.forgetJumps();
  state.markPending = false;
  s.statusText = s.normalStatusText;
}

// Reads the text into the window with the line tests, then the first page.
NextStep fillWindow(Session& s, AuthoringState& state) {
  Document& d = s.document;
  state.selection.activity = "loading ";
  state.selection.activityName = d.textName;
  LineFault fault = LineFault::None;
  std::string faulty;
  TextEncoding encoding = TextEncoding::Cp437;
  const int code = d.window.fillAtLoad(s.files, d.textName, d.lineCount, [&](int, std::string_view line) {
    fault = lineFault(line, d.window.encoding());
    if (fault == LineFault::None) return true;
    faulty = line;
    encoding = d.window.encoding();
    return false;
  });
  if (code == LineWindow::StoppedByTest) {
    showLineFault(s, fault, d.textName, faulty, encoding);
    return NextStep::end(1);
  }
  if (code != ErrorCode::None) return NextStep::failed(code);
  state.selection.activity.clear();
  state.selection.activityName.clear();
  // Links taken from a rescue file are not in the index yet.
  d.modified = state.selection.rescued;
  d.topLine = 0;
  return NextStep::drawPage();
}

// The text named by the document must open.
NextStep openIndexedText(Session& s, AuthoringState& state) {
  state.selection.activity = "opening ";
  state.selection.activityName = s.document.textName;
  state.fileStep = FileStepOpenIndexedText;
  if (const int code = probeOpen(s, s.document.textName); code != ErrorCode::None) return NextStep::failed(code);
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  s.prompts.printCentred("Loading data. Please wait.");
  state.fileStep = FileStepNone;
  return next(s, state, fillWindow);
}

// readText: both paths meet here.
NextStep readText(Session& s, AuthoringState& state) {
  replaceDocument(s, state);
  return next(s, state, openIndexedText);
}

// Links that an earlier run rescued when it was ended with them unsaved are
// offered before the text is read; taken, they replace the index's own.
NextStep offerRescue(Session& s, AuthoringState& state) {
  Selection& chosen = state.selection;
  chosen.rescued = false;
  chosen.rescueStamp = s.files.currentStamp(rescueName(chosen.indexName));
  IndexContents rescued;
  if (!readRescue(s.files, chosen.indexName, rescued)) return next(s, state, readText);
  s.colours.setNormalColours();
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  if (s.prompts.askYesNo("Use the links rescued from an earlier run")) {
    chosen.linkCount = rescued.linkCount;
    chosen.links = std::move(rescued.links);
    chosen.rescued = true;
  }
  return next(s, state, readText);
}

// Opens the new document's text and counts its lines.
NextStep openNewText(Session& s, AuthoringState& state) {
  Selection& chosen = state.selection;
  // Its index would be saved over the text, which is never written: by its
  // very name, or through a symbolic link that the save writes through.
  const std::string indexName = newIndexName(chosen.textName);
  if (upperLetters(indexName) == upperLetters(chosen.textName) ||
      s.files.savingReplaces(indexName, chosen.textName)) {
    if (s.console.currentColumn() != 1) s.console.endLine();
    s.prompts.printCentred(messageWithName("The text ", chosen.textName, " has the name of its own index."));
    return NextStep::newTextPrompt();
  }
  chosen.activity = "counting the lines of ";
  chosen.activityName = chosen.textName;
  state.fileStep = FileStepOpenNewText;
  // The index keeps the name as its first line: one holding a line end
  // would make an index that cannot be read back.
  if (lastComponent(chosen.textName).find('\n') != std::string::npos) return NextStep::failed(ErrorCode::BadFileName);
  if (const int code = probeOpen(s, chosen.textName); code != ErrorCode::None) return NextStep::failed(code);
  // The save would replace an index already there, with all its links: the
  // text's own from an earlier run, or another text's of the same name up to
  // its first full stop.
  chosen.indexStamp = s.files.currentStamp(indexName);
  chosen.rescueStamp = s.files.currentStamp(rescueName(indexName));
  if (s.files.exists(indexName)) {
    // No file operation is under way while the author answers.
    state.fileStep = FileStepNone;
    if (s.console.currentColumn() != 1) s.console.endLine();
    const std::string question = messageWithName("The index ", lastComponent(indexName), " already exists. Replace it",
                                                  Console::Columns - std::string_view(" (Y/N)? ").size());
    const bool replace = s.prompts.askYesNo(question);
    s.console.endLine();
    if (!replace) return NextStep::newTextPrompt();
    // Entering the text's directory belongs to opening it.
    state.fileStep = FileStepOpenNewText;
  }
  // The index is made beside the text, named from its last component.
  if (const int code = enterDocumentDirectory(s.files, chosen.textName); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  chosen.indexName = newIndexName(chosen.textName);
  state.fileStep = FileStepNone;
  int count = 0;
  if (const int code = countLines(s.files, chosen.textName, count); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  // An empty text has no line to read; one beyond the 16-bit count cannot
  // be held.
  if (count == 0) return NextStep::failed(ErrorCode::InputPastEnd);
  if (count > MaxTextLines) return NextStep::failed(ErrorCode::Overflow);
  chosen.lineCount = count;
  chosen.linkCount = 0;
  chosen.links.clear();
  return next(s, state, offerRescue);
}

// Reads the link index named in the selection.
NextStep openIndex(Session& s, AuthoringState& state) {
  Selection& chosen = state.selection;
  chosen.activity = "reading the link index ";
  chosen.activityName = chosen.indexName;
  state.fileStep = FileStepOpenIndex;
  // Taken before the read: a change during it is then asked about too.
  chosen.indexStamp = s.files.currentStamp(chosen.indexName);
  std::string bytes;
  if (const int code = readIndexBytes(s.files, chosen.indexName, bytes); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  if (const int code = enterDocumentDirectory(s.files, chosen.indexName); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  state.fileStep = FileStepNone;
  // The selection takes the text name, the counts and the links only from a
  // sound index.
  if (const IndexReadResult result = parseIndex(bytes, chosen); result.code != ErrorCode::None) {
    return NextStep::failed(result.code);
  }
  return next(s, state, offerRescue);
}

// The name normalised, then the index read.
NextStep chooseIndex(Session& s, AuthoringState& state, const std::string& name) {
  state.selection.indexName = normalIndexName(name);
  return next(s, state, openIndex);
}

// The link indexes of the current directory.
NextStep listIndexFiles(Session& s, AuthoringState& state) {
  state.selection.activity = "listing the link indexes";
  state.selection.activityName.clear();
  s.console.clear();
  state.fileStep = FileStepListIndexes;
  std::vector<std::string> names;
  ListOptions options;
  options.maxNames = IndexFilesRoom;
  if (const int code = s.files.listFiles("*.QVF", options, names); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  if (names.empty()) {
    state.fileStep = FileStepNone;
    s.console.moveTo(MessageRow, 1);
    s.prompts.printCentred("No Quillvane files found. Program Aborting.");
    return NextStep::end(1);
  }
  if (names.size() == 1) {
    state.fileStep = FileStepNone;
    return chooseIndex(s, state, names.front());
  }
  showIndexList(s.console, s.prompts, std::move(names));
  state.fileStep = FileStepNone;
  return NextStep::indexPrompt();
}

// Every file of the current directory.
NextStep listAllFiles(Session& s, AuthoringState& state) {
  state.selection.activity = "listing the files";
  state.selection.activityName.clear();
  s.console.clear();
  state.fileStep = FileStepListAll;
  std::vector<std::string> names;
  ListOptions options;
  options.maxNames = AllFilesRoom;
  if (const int code = s.files.listFiles("*.*", options, names); code != ErrorCode::None) {
    return NextStep::failed(code);
  }
  state.fileStep = FileStepNone;
  s.prompts.printCentred("Files on disk are:");
  s.console.endLine();
  showFileList(s.console, names);
  return NextStep::newTextPrompt();
}

// The new-file question, then the list that goes with the answer.
NextStep askNewFile(Session& s, AuthoringState& state) {
  s.searchText.clear();
  s.colours.setNormalColours();
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  const bool isNew = s.prompts.askYesNo("Is this a new file");
  return next(s, state, isNew ? listAllFiles : listIndexFiles);
}

// The text named becomes the new document's; openNewText names its index.
NextStep beginOver(Session& s, AuthoringState& state, const std::string& textName) {
  state.selection.textName = textName;
  return next(s, state, openNewText);
}

}  // namespace

NextStep chooseDocument(Session& s, AuthoringState& state, const std::string& argument) {
  if (!argument.empty()) return chooseIndex(s, state, argument);
  return offerToSave(s, state, next(s, state, askNewFile));
}

NextStep beginNewDocument(Session& s, AuthoringState& state, const std::string& textName) {
  s.colours.setNormalColours();
  s.console.clear();
  return beginOver(s, state, textName);
}

NextStep newTextPrompt(Session& s, AuthoringState& state, const NextStep& end) {
  const std::optional<std::string> answer = askFileName(s);
  if (!answer) return leaveSelection(s, state, end);
  if (answer->empty()) return NextStep::chooseDocument();
  return beginOver(s, state, *answer);
}

NextStep indexPrompt(Session& s, AuthoringState& state, const NextStep& end) {
  std::optional<std::string> answer;
  while (!answer || answer->empty()) {
    answer = askFileName(s);
    if (!answer) return leaveSelection(s, state, end);
  }
  return chooseIndex(s, state, *answer);
}
