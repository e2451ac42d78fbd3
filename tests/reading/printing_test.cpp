/*
 * Checks the bytes printDocument sends to a printer and what it tells the user when the printer
 * fails. The tests load a text, script the keys for the ready prompt and for the reads between
 * lines, and compare what a recording printer received with pages built by the helpers. A full
 * page is a margin of 4 lines, 54 text lines and a footer ending in a form feed. One test goes
 * through PrinterDevice and an lp script instead.
 */
#include "reading/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "console/printer_device.h"
#include "document/error_code.h"
#include "harness/environment_as.h"
#include "harness/session_test.h"

namespace {

// A printer that keeps every byte sent to it; it can refuse to open or fail
// every write.
class RecordingPrinter : public Printer {
 public:
  int open(const std::string& title) override {
    ++opens;
    titles.push_back(title);
    return openCode;
  }
  // The bytes are kept even when the result is an error, so a test can see that printing went on
  // after it.
  int write(std::string_view bytes) override {
    sent += bytes;
    return writeCode;
  }
  int close() override {
    ++closes;
    return closeCode;
  }
  void setUtf8Text(bool utf8) override { utf8Text = utf8; }

  std::string sent;
  int opens = 0;
  int closes = 0;
  int openCode = 0;
  int writeCode = 0;
  int closeCode = 0;
  std::vector<std::string> titles;
  bool utf8Text = false;
};

const std::string CrLf = "\r\n";

std::string emptyLines(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += CrLf;
  return bytes;
}

// Built from CrLf, which must stay defined above it: these constants are initialised in the order
// they stand.
const std::string Margin = emptyLines(4);

// The footer of a page and its form feed.
std::string footer(int page) {
  return emptyLines(3) + std::string(36, ' ') + "Page " + std::to_string(page) + " " + CrLf + "\f";
}

// A line as the window holds it: a field of 79 characters.
std::string field(const std::string& text) { return text + std::string(79 - text.size(), ' ') + CrLf; }

// "Line first" to "Line last" as printed from the window.
std::string fields(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += field("Line " + std::to_string(i));
  return bytes;
}

struct PrintingTest : SessionTest {
  PrintingTest() : SessionTest(Variant::Reading) {}

  // Prints with the keys given; the step after printing must be the page.
  void print(std::initializer_list<KeyCode> keys) {
    console.pressKeys(keys);
    EXPECT_EQ(printDocument(session, printer).kind, StepKind::DrawPage);
  }

  RecordingPrinter printer;
};

TEST_F(PrintingTest, AHundredLinesMakeTwoNumberedPages) {
  load(numberedLines(100), 100);
  print({Key::Space});
  EXPECT_EQ(printer.sent, Margin + fields(1, 54) + footer(1) + Margin + fields(55, 100) +
                              emptyLines(8) + footer(2));
  EXPECT_EQ(printer.opens, 1);
  EXPECT_EQ(printer.closes, 1);
}

TEST_F(PrintingTest, NothingFollowsTheLastFormFeedOfAFullLastPage) {
  for (int count : {54, 108}) {
    printer.sent.clear();
    load(numberedLines(count), count);
    print({Key::Space});
    std::string pages = Margin + fields(1, 54) + footer(1);
    if (count == 108) pages += Margin + fields(55, 108) + footer(2);
    EXPECT_EQ(printer.sent, pages) << count << " lines: no margin to feed a blank sheet";
  }
}

TEST_F(PrintingTest, TheJobIsTitledWithTheTextsName) {
  load(numberedLines(3), 3);
  print({Key::Space});
  EXPECT_EQ(printer.titles, std::vector<std::string>{"TEXT.TXT"});
  EXPECT_EQ(row(25), "") << "a job taken is not remarked on";
}

TEST_F(PrintingTest, AJobTheSpoolerRefusedIsReportedAndThePageRedrawn) {
  load(numberedLines(3), 3);
  // The error comes from close alone: open and the writes succeed.
  printer.closeCode = ErrorCode::DeviceFault;
  // One key per line is swallowed while printing; x waits with the message.
  print({Key::Space, 'a', 'b', 'c', 'x', Key::Space});
  EXPECT_EQ(centred(25), "The printer did not take the job. Press space bar to continue.");
  EXPECT_EQ(printer.closes, 1);
  EXPECT_TRUE(console.scriptEmpty());
}

// A form feed in a short text stops the page breaks: the 60 lines run on without a footer, then 48
// empty lines bring them to 108, two pages' worth, before a single footer numbered 1.
TEST_F(PrintingTest, ATextWithItsOwnFormFeedsIsNotBrokenIntoPages) {
  std::string text = numberedLines(2) + "Line 3\fnext page\r\n" + numberedLines(60).substr(numberedLines(3).size());
  load(text, 60);
  print({Key::Space});
  EXPECT_EQ(printer.sent, Margin + fields(1, 2) + field("Line 3\fnext page") + fields(4, 60) +
                              emptyLines(48) + footer(1));
  printer.sent.clear();
  load(numberedLines(2) + "\f\r\n" + numberedLines(10).substr(numberedLines(3).size()), 10);
  print({Key::Space});
  EXPECT_EQ(printer.sent, Margin + fields(1, 2) + field("\f") + fields(4, 10) + emptyLines(44) + footer(1));
}

// Lines as the file holds them, each with its line end.
std::string stored(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += "Line " + std::to_string(i) + CrLf;
  return bytes;
}

TEST_F(PrintingTest, ALongTextIsPrintedFromTheFileAsStored) {
  // 862 lines announced, 861 in the file; line 5 is longer than a field and
  // line 830, outside the window, holds a form feed that the paging test does
  // not see.
  const std::string line5(100, 'x');
  std::string text;
  for (int i = 1; i <= 861; ++i) {
    text += (i == 5 ? line5 : i == 830 ? std::string("Line 830\f") : "Line " + std::to_string(i)) + CrLf;
  }
  load(text, 862);
  print({Key::Space});
  std::string expected = Margin;
  for (int page = 1; page <= 16; ++page) {
    for (int i = (page - 1) * 54 + 1; i <= page * 54 && i <= 861; ++i) {
      expected += (i == 5 ? line5 : i == 830 ? std::string("Line 830\f") : "Line " + std::to_string(i)) + CrLf;
    }
    if (page < 16) expected += footer(page) + Margin;
  }
  // Page 16 holds lines 811 to 862: the missing last line prints empty.
  expected += CrLf + emptyLines(2) + footer(16);
  EXPECT_EQ(printer.sent, expected);
}

// 811 is 15 times 54 plus 1, so 53 empty lines complete the last page, though no break was sent at
// the end of the earlier ones.
TEST_F(PrintingTest, AFormFeedInTheWindowOfALongTextTurnsThePagingOff) {
  std::string text = "Line 1\f" + CrLf + numberedLines(811).substr(numberedLines(1).size());
  load(text, 811);
  print({Key::Space});
  std::string expected = Margin + "Line 1\f" + CrLf + stored(2, 811) + emptyLines(53) + footer(1);
  EXPECT_EQ(printer.sent, expected);
}

// The four keys before Esc do not answer the prompt, and the printer has not been opened by the
// time Esc does.
TEST_F(PrintingTest, TheReadyPromptAndEscBeforePrinting) {
  load(numberedLines(10), 10);
  print({'x', Key::Enter, Key::Down, 'P', Key::Esc});
  EXPECT_EQ(row(1), std::string(11, ' ') + "Set printer at top of page of formfeed paper and turn on.");
  EXPECT_EQ(row(2), std::string(18, ' ') + "Press space bar when ready, <Esc> to abort.");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(printer.opens, 0);
  EXPECT_EQ(printer.sent, "");
}

// The first Space begins the printing; the second one and the keys around it are taken one per
// line, and 10 lines are enough to use up all three.
TEST_F(PrintingTest, OtherKeysBeforeAndDuringPrintingAreSwallowed) {
  load(numberedLines(10), 10);
  print({'x', Key::Enter, Key::Down, Key::Space, 'a', Key::Space, Key::Up});
  EXPECT_EQ(printer.sent, Margin + fields(1, 10) + emptyLines(44) + footer(1));
  EXPECT_TRUE(console.scriptEmpty());
}

TEST_F(PrintingTest, EscDuringPrintingStopsAfterTheLineJustSent) {
  load(numberedLines(100), 100);
  print({Key::Space, 'a', 'b', Key::Esc, 'z'});
  EXPECT_EQ(printer.sent, Margin + fields(1, 3));
  EXPECT_EQ(printer.closes, 1);
  EXPECT_EQ(console.scriptLength(), 1u) << "z is left for the command loop";
}

TEST_F(PrintingTest, FailedWritesAreNotReportedAndPrintingGoesOn) {
  load(numberedLines(54), 54);
  printer.writeCode = ErrorCode::DeviceIoError;
  print({Key::Space});
  EXPECT_EQ(printer.sent, Margin + fields(1, 54) + footer(1));
  EXPECT_EQ(row(25), "");
}

// x does not dismiss the message, and a printer that failed to open must not be closed.
TEST_F(PrintingTest, APrinterThatCannotBeOpenedIsNamedAndNothingIsSent) {
  load(numberedLines(10), 10);
  printer.openCode = ErrorCode::DeviceUnavailable;
  print({Key::Space, 'x', Key::Space});
  EXPECT_EQ(row(25).substr(row(25).find_first_not_of(' ')),
            "The printer cannot be reached. Press space bar to continue.");
  EXPECT_EQ(printer.sent, "");
  EXPECT_EQ(printer.closes, 0);
  EXPECT_TRUE(console.scriptEmpty());
}

// The spooler as a user meets it: an lp on PATH that records its arguments
// and the job, then takes it or refuses it.
TEST_F(PrintingTest, TheSpoolerGetsTheTitleAndARefusalIsShown) {
  load(numberedLines(3), 3);
  EnvironmentAs noFile("QUILLVANE_PRINTER", nullptr);
  // PATH holds the temporary directory alone, so the lp found is the one written below; that is
  // why the script calls /bin/cat by its full path.
  EnvironmentAs path("PATH", dir.path().c_str());
  PrinterDevice device;
  for (int status : {1, 0}) {
    dir.write("lp", "#!/bin/sh\nprintf '%s|' \"$@\" > arguments; /bin/cat > job; exit " + std::to_string(status) + "\n");
    ::chmod((dir / "lp").c_str(), 0755);
    // printDocument returns the step to redraw but does not draw the page, so the first round's
    // message would still be on row 25 in the second.
    console.clear();
    console.pressKeys({Key::Space, 'a', 'b', 'c'});
    if (status != 0) console.pressKeys({'x', Key::Space});
    EXPECT_EQ(printDocument(session, device).kind, StepKind::DrawPage);
    EXPECT_EQ(dir.read("arguments"), "-t|TEXT.TXT|");
    EXPECT_EQ(dir.read("job"), Margin + fields(1, 3) + emptyLines(51) + footer(1));
    if (status == 0) {
      EXPECT_EQ(row(25), "") << "a job taken is not remarked on";
    } else {
      EXPECT_EQ(centred(25), "The printer did not take the job. Press space bar to continue.");
    }
    EXPECT_TRUE(console.scriptEmpty());
  }
}

}  // namespace

namespace {

// Padding counts cells, not bytes: the first line has 5 bytes in 4 cells, the second 6 bytes in 4
// cells, and each gets 75 blanks. field counts bytes and so is not used here.
TEST_F(PrintingTest, AUtf8TextPrintsAsUtf8InFieldsOf79Cells) {
  const std::string wide = "\xE6\x97\xA5\xE6\x9C\xAC";  // four cells
  load("caf\xC3\xA9\r\n" + wide + "\r\n", 2);
  print({Key::Space});
  EXPECT_TRUE(printer.utf8Text);
  EXPECT_EQ(printer.sent, Margin + "caf\xC3\xA9" + std::string(75, ' ') + CrLf + wide + std::string(75, ' ') + CrLf +
                              emptyLines(52) + footer(1));
}

// A lone 0x82 is not valid UTF-8, so the text is taken as code page 437, where one byte is one
// cell and field can build the line.
TEST_F(PrintingTest, ACodePage437TextIsPrintedAsItsOwnBytes) {
  load("caf\x82\r\n", 1);
  print({Key::Space});
  EXPECT_FALSE(printer.utf8Text);
  EXPECT_EQ(printer.sent, Margin + field("caf\x82") + emptyLines(53) + footer(1));
}

}  // namespace
