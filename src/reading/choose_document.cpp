#include "reading/choose_document.h"

#include <optional>
#include <utility>
#include <vector>

#include "document/document_directory.h"
#include "document/document_names.h"
#include "document/error_code.h"
#include "document/file_system.h"
#include "document/link_index.h"
#include "screen/file_list.h"
#include "screen/leave_prompt.h"
#include "screen/name_in_message.h"
#include "screen/page_display.h"

// The reading program has no error trap: every failure of this flow is
// reported here, and it never goes on with a document read only in part.

namespace {

constexpr int MessageRow = 10;

// The pause of a name that cannot be used, then the whole flow again.
NextStep reportAndChooseAgain(Session& s, const std::string& message) {
  s.console.beep();
  s.prompts.waitSpaceBar(message);
  return NextStep::chooseDocument();
}

// Reads the text into the 800 fields, then the first page.
NextStep readText(Session& s) {
  Document& d = s.document;
  if (!s.files.exists(d.textName)) {
    s.console.beep();
    s.prompts.printCentred(messageWithName("File ", d.textName, " missing. Program aborting."));
    return NextStep::end(1);
  }
  if (d.window.fillAtLoad(s.files, d.textName, d.lineCount) != ErrorCode::None) {
    return reportAndChooseAgain(s, messageWithName("File ", d.textName, " cannot be read. ", SpaceBarRoom));
  }
  d.topLine = 0;
  s.statusText = s.normalStatusText;
  return NextStep::drawPage();
}

// From a name typed, listed or given on the command line to the first page.
NextStep loadIndex(Session& s, const std::string& typed) {
  std::string name = readingIndexName(typed);
  const std::string notFound = messageWithName("File ", name, " not found. ", SpaceBarRoom);
  if (!s.files.exists(name)) return reportAndChooseAgain(s, notFound);
  if (enterDocumentDirectory(s.files, name) != ErrorCode::None) return reportAndChooseAgain(s, notFound);
  s.console.clear();
  s.console.moveTo(MessageRow, 1);
  s.prompts.printCentred("Loading data. Please wait.");
  s.forgetJumps();
  // readIndex leaves the document as it was unless the whole index is sound.
  const IndexReadResult read = readIndex(s.files, name, s.document);
  if (read.code != ErrorCode::None) {
    return reportAndChooseAgain(s, messageWithName("File ", name, " " + read.reason + ". ", SpaceBarRoom));
  }
  s.document.indexName = name;
  return readText(s);
}


// The link indexes of the current directory, hidden ones too.
NextStep listIndexes(Session& s) {
  s.searchText.clear();
  s.console.clear();
  std::vector<std::string> names;
  ListOptions options;
  options.includeHidden = true;
  options.maxNames = IndexFilesRoom;
  // A directory that cannot be listed offers nothing to read.
  if (s.files.listFiles("*.QVF", options, names) != ErrorCode::None) names.clear();
  if (names.empty()) {
    s.console.moveTo(MessageRow, 1);
    s.prompts.printCentred("No Quillvane files found. Program Aborting.");
    return NextStep::end(1);
  }
  if (names.size() == 1) return loadIndex(s, names.front());
  showIndexList(s.console, s.prompts, std::move(names));
  return NextStep::indexPrompt();
}

}  // namespace

NextStep chooseReadingDocument(Session& s, const std::string& argument) {
  if (!argument.empty()) return loadIndex(s, argument);
  return listIndexes(s);
}

NextStep readingIndexPrompt(Session& s, const NextStep& end) {
  s.console.setCursorVisible(true);
  std::optional<std::string> answer;
  while (!answer || answer->empty()) {
    s.console.moveTo(s.console.currentRow(), 1);
    s.console.write("File name?");
    answer = readTypedAnswer(s.console, LineEnd::EndRow, nameForm(s.console));
    if (!answer) return leaveFileNamePrompt(s, end);
  }
  return loadIndex(s, *answer);
}
