#include "reading/printing.h"

#include <algorithm>
#include <memory>
#include <string>

#include "document/file_system.h"

namespace {

constexpr int LinesPerPage = 54;
constexpr int MarginLines = 4;
constexpr int FooterBlankLines = 3;
constexpr char FormFeed = 12;
const std::string LineEnd = "\r\n";

// Whether every line can be taken from memory.
bool wholeTextInWindow(const Document& d) { return d.lineCount <= d.window.capacity(); }

// The text carries its own page breaks when a line held in the window has a
// form feed; only the lines held at this moment are looked at.
bool autoPageBreaksFor(const Document& d) {
  const LineWindow& w = d.window;
  if (w.firstLine() == 0) return true;
  const int n = std::min(d.lineCount, w.capacity());
  for (int k = 1; k <= n; ++k) {
    if (w.windowLine(w.firstLine() + k - 1).find(FormFeed) != std::string::npos) return false;
  }
  return true;
}

// Waits for the space bar (true) or Esc (false); the mouse is not read.
bool readyToPrint(Console& console) {
  for (;;) {
    KeyCode key = waitKey(console);
    if (key == Key::Space) return true;
    if (key == Key::Esc) return false;
  }
}

// Opens the source text for reading from its first line; null when it
// cannot be opened, so that every line prints empty.
std::unique_ptr<LineReader> reopenText(Session& s) {
  std::unique_ptr<LineReader> reader;
  if (s.files.openLines(s.document.textName, reader) != 0) reader.reset();
  return reader;
}

// Sends the printed pages. A failed write is not reported: printing goes on.
class PageWriter {
 public:
  explicit PageWriter(Printer& printer) : printer_(printer) {}

  void line(const std::string& text) { printer_.write(text + LineEnd); }
  void emptyLines(int count) {
    for (int i = 0; i < count; ++i) printer_.write(LineEnd);
  }
  void topMargin() { emptyLines(MarginLines); }
  // The footer with the page number, and the form feed that ends the page.
  void endPage() {
    emptyLines(FooterBlankLines);
    line(std::string(36, ' ') + "Page " + std::to_string(pageNumber_) + " ");
    printer_.write(std::string(1, FormFeed));
  }
  void nextPage() { ++pageNumber_; }

 private:
  Printer& printer_;
  int pageNumber_ = 1;
};

// The source lines in order: the window's fields, or the lines of the file
// as stored when the text is longer than the window.
class SourceLines {
 public:
  explicit SourceLines(Session& s) : document_(s.document) {
    if (!wholeTextInWindow(document_)) reader_ = reopenText(s);
  }

  std::string line(int number) {
    if (wholeTextInWindow(document_)) return std::string(document_.window.windowLine(number));
    std::string text;
    // A text shorter than lineCount, or one that cannot be read, gives empty
    // lines; an endless line is cut where the longest kept line ends.
    if (!reader_ || reader_->readLine(text, LineWindow::MaxLineLength) != 0) text.clear();
    return text;
  }

 private:
  const Document& document_;
  std::unique_ptr<LineReader> reader_;
};

void showReadyPrompt(Session& s) {
  s.hidePointer();
  s.console.clear();
  s.prompts.printCentred("Set printer at top of page of formfeed paper and turn on.");
  s.prompts.printCentred("Press space bar when ready, <Esc> to abort.");
}

// Sends the whole text; false when Esc stopped it.
bool printPages(Session& s, PageWriter& out, bool autoPageBreaks) {
  SourceLines source(s);
  out.topMargin();
  for (int number = 1; number <= s.document.lineCount; ++number) {
    out.line(source.line(number));
    if (number % LinesPerPage == 0 && autoPageBreaks) {
      out.endPage();
      // Nothing follows the last form feed: a margin there would feed a
      // blank sheet after a full last page.
      if (number < s.document.lineCount) out.topMargin();
      out.nextPage();
    }
    if (s.console.readKey() == Key::Esc) return false;
  }
  return true;
}

// Fills the last page with empty lines and ends it, whatever the paging.
void finishLastPage(PageWriter& out, int lineCount) {
  const int rest = lineCount % LinesPerPage;
  if (rest == 0) return;
  out.emptyLines(LinesPerPage - rest);
  out.endPage();
}

}  // namespace

NextStep printDocument(Session& s, Printer& printer) {
  showReadyPrompt(s);
  const bool autoPageBreaks = autoPageBreaksFor(s.document);
  if (!readyToPrint(s.console)) return NextStep::drawPage();
  if (printer.open(s.document.textName) != 0) {
    s.prompts.waitSpaceBar("The printer cannot be reached. ");
    return NextStep::drawPage();
  }
  printer.setUtf8Text(s.document.window.encoding() == TextEncoding::Utf8);
  PageWriter out(printer);
  if (printPages(s, out, autoPageBreaks)) finishLastPage(out, s.document.lineCount);
  // A spooler that refuses the job must not pass for a printed text.
  if (printer.close() != 0) s.prompts.waitSpaceBar("The printer did not take the job. ");
  return NextStep::drawPage();
}
