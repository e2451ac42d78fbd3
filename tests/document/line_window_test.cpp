#include "document/line_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/count_lines.h"
#include "document/error_code.h"
#include "document/posix_file_system.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_dir.h"

namespace {

// A text whose line i reads "line i".
std::string numberedText(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class LineWindowTest : public ::testing::Test {
 protected:
  // Loads a numbered text of the given length into a window of the form.
  LineWindow& load(WindowForm form, int lines) {
    dir.write("TEXT.TXT", numberedText(lines));
    window = std::make_unique<LineWindow>(form);
    lineCount = lines;
    EXPECT_EQ(window->fillAtLoad(files, "text.txt", lines), 0);
    files.resetCounts();
    return *window;
  }

  // Reloads when the page at topLine needs it, as the page display does.
  int showPage(int topLine) {
    if (!window->needsReload(topLine, 24, lineCount)) return 0;
    return window->reloadWindow(files, "TEXT.TXT", topLine, lineCount);
  }

  // The window as "first..last", with the text of both ends checked.
  std::string span() {
    const int first = window->firstLine(), last = window->lastLine();
    EXPECT_EQ(window->windowLine(first).substr(0, 5 + std::to_string(first).size()), "line " + std::to_string(first));
    EXPECT_EQ(window->windowLine(last).substr(0, 5 + std::to_string(last).size()), "line " + std::to_string(last));
    return std::to_string(first) + ".." + std::to_string(last);
  }

  TempDir dir;
  PosixFileSystem posix{dir.path()};
  FaultyFileSystem files{posix};
  std::unique_ptr<LineWindow> window;
  int lineCount = 0;
};

TEST_F(LineWindowTest, LoadingRecordsOffsetsAndFillsTheFirstWindow) {
  LineWindow& w = load(WindowForm::AsRead, 1000);
  EXPECT_EQ(span(), "1..750");
  EXPECT_EQ(w.offsetCount(), 1000);
  EXPECT_EQ(w.offset(1), 0);
  EXPECT_EQ(w.offset(2), 8);  // "line 1\r\n"
  EXPECT_EQ(w.offset(0), -1);
  EXPECT_EQ(w.offset(1001), -1);
  EXPECT_EQ(w.windowLine(751), "");
  EXPECT_EQ(w.windowLine(0), "");
  EXPECT_EQ(w.windowLine(-32768), "");
}

// Offsets are 32-bit: a line that begins beyond them fails the load, in
// the window's lines or among those only passed, and leaves the window empty.
TEST_F(LineWindowTest, ALineBeginningBeyond32BitOffsetsFailsTheLoad) {
  dir.write("TEXT.TXT", numberedText(3000));
  for (const WindowForm form : {WindowForm::AsRead, WindowForm::Fields}) {
    for (const int farLine : {2, 700, 751, 1300, 3000}) {
      files.farFrom = static_cast<std::int64_t>(numberedText(farLine - 1).size());
      LineWindow w(form);
      EXPECT_EQ(w.fillAtLoad(files, "TEXT.TXT", 3000), ErrorCode::Overflow) << "line " << farLine;
      EXPECT_EQ(w.firstLine(), 0) << "line " << farLine;
      EXPECT_EQ(w.knownOffsets(), 0) << "line " << farLine;
    }
  }
  files.farFrom = -1;
  LineWindow w(WindowForm::AsRead);
  EXPECT_EQ(w.fillAtLoad(files, "TEXT.TXT", 3000), 0);
  EXPECT_EQ(w.offset(3000), static_cast<std::int32_t>(numberedText(2999).size()));
}

TEST_F(LineWindowTest, WindowCasesReloadWhereThePageLeavesTheWindow) {
  struct Case {
    WindowForm form;
    int lines;
    int topLine;
    const char* window;
    int opens;
  };
  const Case cases[] = {
      {WindowForm::AsRead, 750, 726, "1..750", 0},     // all in memory: never reloaded
      {WindowForm::AsRead, 751, 727, "2..751", 1},     // the last page of 751 lines
      {WindowForm::AsRead, 751, 703, "1..750", 0},     // one page back still fits
      {WindowForm::Fields, 800, 776, "1..800", 0},
      {WindowForm::Fields, 801, 777, "2..801", 1},
      {WindowForm::AsRead, 2000, 24, "1..750", 0},     // paging within the window
      {WindowForm::AsRead, 2000, 727, "353..1102", 1},
  };
  for (const Case& c : cases) {
    load(c.form, c.lines);
    EXPECT_EQ(showPage(c.topLine), 0);
    EXPECT_EQ(span(), c.window) << c.lines << " at " << c.topLine;
    EXPECT_EQ(files.opens, c.opens) << c.lines << " at " << c.topLine;
  }
}

TEST_F(LineWindowTest, FarBeyondLine15000TheWindowIsReadForwardFromLine15000) {
  LineWindow& w = load(WindowForm::AsRead, 32767);
  EXPECT_EQ(w.offsetCount(), 15000);
  ASSERT_EQ(showPage(20000), 0);  // line 20001 on row 1
  EXPECT_EQ(span(), "19626..20375");
  EXPECT_EQ(files.opens, 1);
  EXPECT_EQ(files.seeks, 1);
  EXPECT_EQ(files.lineReads, (19626 - 15000) + 750);

  files.resetCounts();
  ASSERT_EQ(showPage(32767 - 24), 0);
  EXPECT_EQ(span(), "32018..32767");

  files.resetCounts();
  ASSERT_EQ(showPage(0), 0);  // back to the top
  EXPECT_EQ(span(), "1..750");
  EXPECT_EQ(files.opens, 1);
  EXPECT_EQ(files.lineReads, 750);
}

TEST_F(LineWindowTest, OffsetsBeyondLine15000AreKeptAsReloadsFirstPassThem) {
  LineWindow& w = load(WindowForm::Fields, 32767);
  EXPECT_EQ(w.knownOffsets(), 15000) << "a load records what it always has";
  ASSERT_EQ(showPage(20000), 0);
  EXPECT_EQ(span(), "19601..20400");
  EXPECT_EQ(w.knownOffsets(), 20400);
  EXPECT_EQ(w.offsetCount(), 15000);
  EXPECT_EQ(w.offset(20001), static_cast<std::int32_t>(numberedText(20000).size())) << "where line 20001 begins";

  struct {
    int topLine;
    const char* span;
    int lineReads;  // never over a line passed before
  } pages[] = {
      {32767 - 24, "31968..32767", (31968 - 20400) + 800},
      {25000, "24601..25400", 800},
      {15500, "15101..15900", 800},
      {32767 - 24, "31968..32767", 800},
  };
  for (const auto& p : pages) {
    files.resetCounts();
    ASSERT_EQ(showPage(p.topLine), 0);
    EXPECT_EQ(span(), p.span);
    EXPECT_EQ(files.opens, 1);
    EXPECT_EQ(files.seeks, 1);
    EXPECT_EQ(files.lineReads, p.lineReads) << p.span;
  }
  EXPECT_EQ(w.knownOffsets(), 32767);
}

TEST_F(LineWindowTest, BeyondLine15000AShrunkenTextIsNoticedAsBefore) {
  load(WindowForm::AsRead, 20000);
  ASSERT_EQ(showPage(19000), 0);  // offsets known up to line 19375
  dir.write("TEXT.TXT", numberedText(16000));
  EXPECT_EQ(showPage(18000), ErrorCode::InputPastEnd) << "the window's lines are gone";
  EXPECT_EQ(span(), "18626..19375") << "left as it was";
  EXPECT_EQ(showPage(15700), ErrorCode::InputPastEnd) << "the window runs past the new end";

  load(WindowForm::Fields, 20000);
  ASSERT_EQ(showPage(19000), 0);
  dir.write("TEXT.TXT", numberedText(16000));
  ASSERT_EQ(showPage(15700), 0);
  EXPECT_EQ(window->windowLine(16000).substr(0, 10), "line 16000");
  EXPECT_EQ(window->windowLine(16001), std::string(79, ' '));
  ASSERT_EQ(showPage(18000), 0);
  EXPECT_EQ(window->windowLine(18001), std::string(79, ' '));
}

// The first reload past line 15000 passes the lines before its window: a
// text that has shrunk since the load ends among them, and no offset is
// kept past its new end.
TEST_F(LineWindowTest, AReloadPassingTheNewEndOfAShrunkenText) {
  load(WindowForm::AsRead, 20000);
  dir.write("TEXT.TXT", numberedText(16000));
  EXPECT_EQ(showPage(19000), ErrorCode::InputPastEnd);
  EXPECT_EQ(span(), "1..750") << "left as it was";
  EXPECT_EQ(window->knownOffsets(), 16000);
  EXPECT_EQ(window->offset(16000), static_cast<std::int32_t>(numberedText(15999).size()));

  load(WindowForm::Fields, 20000);
  dir.write("TEXT.TXT", numberedText(16000));
  ASSERT_EQ(showPage(19000), 0);
  EXPECT_EQ(window->windowLine(19000), std::string(79, ' '));
  EXPECT_EQ(window->knownOffsets(), 16000);
  ASSERT_EQ(showPage(15700), 0);
  EXPECT_EQ(window->windowLine(16000).substr(0, 10), "line 16000");
}

// Offsets that an earlier reload kept beyond line 15000 belong to the text
// as it was then: once the text has been rewritten, a reload reads it forward
// from line 15000 as it now is, as if nothing had been kept.
TEST_F(LineWindowTest, AReloadBeyondLine15000ReadsARewrittenTextAsItNowIs) {
  // Lines 1 to 15000 as loaded, the later ones `later` and their number.
  auto rewritten = [](const std::string& later) {
    std::string text = numberedText(15000);
    for (int i = 15001; i <= 20000; ++i) text += later + std::to_string(i) + "\r\n";
    return text;
  };
  struct Case {
    const char* name;
    const char* later;
    bool goneFirst;  // a reload finds no text before it is written again
  };
  const Case cases[] = {
      {"longer lines", "moved line ", false},
      {"shorter lines", "l ", false},
      {"gone, then back with longer lines", "moved line ", true},
  };
  for (const WindowForm form : {WindowForm::AsRead, WindowForm::Fields}) {
    for (const Case& c : cases) {
      load(form, 20000);
      ASSERT_EQ(showPage(19000), 0) << c.name;  // offsets kept to the window's end
      if (c.goneFirst) {
        std::filesystem::remove(dir / "TEXT.TXT");
        EXPECT_EQ(showPage(15500), form == WindowForm::AsRead ? ErrorCode::FileNotFound : 0) << c.name;
      }
      dir.write("TEXT.TXT", rewritten(c.later));
      ASSERT_EQ(showPage(17000), 0) << c.name;
      for (const int line : {window->firstLine(), 16700, window->lastLine()}) {
        const std::string expected = c.later + std::to_string(line);
        EXPECT_EQ(window->windowLine(line).substr(0, expected.size()), expected) << c.name << ", line " << line;
      }
    }
  }
}

// A text rewritten after the load no longer has its lines where the load's
// offsets say. A reload that starts before line 15000 and runs past it reads
// on from its own first line; what it finds beyond line 15000 must not be
// taken for the lines that reading forward from line 15000 gives.
TEST_F(LineWindowTest, AReloadAcrossLine15000OfARewrittenTextKeepsNoOffsetsForLaterOnes) {
  for (const WindowForm form : {WindowForm::AsRead, WindowForm::Fields}) {
    load(form, 20000);
    // Where the load found line 15000 the new text has "new 15000"; before
    // it, one long line.
    const std::size_t line15000 = numberedText(14999).size();
    std::string text = std::string(line15000 - 2, 'y') + "\r\n";
    for (int i = 15000; i <= 20000; ++i) text += "new " + std::to_string(i) + "\r\n";
    dir.write("TEXT.TXT", text);
    ASSERT_EQ(showPage(15252), 0);  // a window across line 15000
    ASSERT_LT(window->firstLine(), 15000);
    ASSERT_GT(window->lastLine(), 15000);
    ASSERT_EQ(showPage(17000), 0);
    for (const int line : {window->firstLine(), 16700, window->lastLine()}) {
      const std::string expected = "new " + std::to_string(line);
      EXPECT_EQ(window->windowLine(line).substr(0, expected.size()), expected) << "line " << line;
    }
  }
}

TEST_F(LineWindowTest, WithinTheOffsetsAReloadReadsOnlyTheWindow) {
  load(WindowForm::Fields, 15000);
  ASSERT_EQ(showPage(10000), 0);
  EXPECT_EQ(span(), "9601..10400");
  EXPECT_EQ(files.opens, 1);
  EXPECT_EQ(files.lineReads, 800);
}

TEST_F(LineWindowTest, TheReadingFormHoldsFieldsOf79Characters) {
  const std::string hundred(100, 'x');
  dir.write("TEXT.TXT", "short\r\n" + hundred + "\r\na\tb\n");
  LineWindow w(WindowForm::Fields);
  ASSERT_EQ(w.fillAtLoad(files, "TEXT.TXT", 3), 0);
  EXPECT_EQ(w.windowLine(1), "short" + std::string(74, ' '));
  EXPECT_EQ(w.windowLine(2), std::string(79, 'x'));
  EXPECT_EQ(w.windowLine(3), "a\tb" + std::string(76, ' '));
  EXPECT_EQ(w.windowLine(4), std::string(79, ' '));
  LineWindow empty(WindowForm::Fields);
  EXPECT_EQ(empty.windowLine(1), std::string(79, ' '));
}

TEST_F(LineWindowTest, AShortTextFailsTheAuthoringFormAndBlanksTheReadingForm) {
  dir.write("TEXT.TXT", numberedText(5));
  LineWindow asRead(WindowForm::AsRead);
  EXPECT_EQ(asRead.fillAtLoad(files, "TEXT.TXT", 10), ErrorCode::InputPastEnd);
  EXPECT_EQ(asRead.firstLine(), 0);
  EXPECT_EQ(asRead.fillAtLoad(files, "TEXT.TXT", 0), ErrorCode::InputPastEnd);
  LineWindow fields(WindowForm::Fields);
  ASSERT_EQ(fields.fillAtLoad(files, "TEXT.TXT", 10), 0);
  EXPECT_EQ(fields.windowLine(5).substr(0, 6), "line 5");
  EXPECT_EQ(fields.windowLine(6), std::string(79, ' '));
  EXPECT_EQ(fields.lastLine(), 10);
}

TEST_F(LineWindowTest, ATextThatShrankAfterLoadingIsReportedOrBlanked) {
  load(WindowForm::AsRead, 1000);
  dir.write("TEXT.TXT", numberedText(500));
  EXPECT_EQ(showPage(900), ErrorCode::InputPastEnd);
  EXPECT_EQ(span(), "1..750");  // left as it was

  load(WindowForm::Fields, 1000);
  dir.write("TEXT.TXT", numberedText(500));
  ASSERT_EQ(showPage(900), 0);
  EXPECT_EQ(window->firstLine(), 201);
  EXPECT_EQ(window->windowLine(500).substr(0, 8), "line 500");
  EXPECT_EQ(window->windowLine(501), std::string(79, ' '));
  EXPECT_EQ(window->windowLine(1000), std::string(79, ' '));
}

// A reload that fails after it has read part of its lines must still leave
// every line of the window as it was, and succeed once the cause is gone.
TEST_F(LineWindowTest, AReloadFailingPartWayLeavesEveryLineAsItWas) {
  struct Case {
    const char* name;
    int code;
    int shrinkTo;  // lines the text keeps, 0 to keep it whole
    int readsFirst;
  };
  const Case cases[] = {
      {"the text ends within the new window", ErrorCode::InputPastEnd, 2000, 0},
      {"a read fails in the middle of the window", ErrorCode::DeviceIoError, 0, 300},
      {"the device goes at the last line", ErrorCode::DeviceUnavailable, 0, 749},
  };
  for (const Case& c : cases) {
    load(WindowForm::AsRead, 3000);
    ASSERT_EQ(showPage(1000), 0) << c.name;  // lines 626..1375
    std::vector<std::string> before;
    for (int line = window->firstLine(); line <= window->lastLine(); ++line)
      before.emplace_back(window->windowLine(line));
    if (c.shrinkTo > 0) {
      std::string shorter;
      for (int i = 1; i <= c.shrinkTo; ++i) shorter += "other " + std::to_string(i) + "\r\n";
      dir.write("TEXT.TXT", shorter);
    } else {
      files.reading = {c.code, c.readsFirst, 1};
    }
    files.resetCounts();
    EXPECT_EQ(showPage(2000), c.code) << c.name;  // would be lines 1626..2375
    EXPECT_GT(files.lineReads, 1) << c.name << ": lines were read before the failure";
    ASSERT_EQ(window->firstLine(), 626) << c.name;
    ASSERT_EQ(window->lastLine(), 1375) << c.name;
    for (int line = 626; line <= 1375; ++line)
      ASSERT_EQ(window->windowLine(line), before[static_cast<std::size_t>(line - 626)]) << c.name << ", line " << line;
    if (c.shrinkTo == 0) {
      ASSERT_EQ(showPage(2000), 0) << c.name << ": the same reload once the fault is gone";
      EXPECT_EQ(span(), "1626..2375") << c.name;
    }
  }
}

TEST_F(LineWindowTest, ATextThatVanishedAfterLoadingIsReportedOrBlanked) {
  load(WindowForm::AsRead, 1000);
  std::filesystem::remove(dir / "TEXT.TXT");
  EXPECT_EQ(showPage(900), ErrorCode::FileNotFound);
  EXPECT_EQ(window->firstLine(), 1);
  EXPECT_EQ(window->windowLine(1).substr(0, 6), "line 1");

  load(WindowForm::Fields, 1000);
  std::filesystem::remove(dir / "TEXT.TXT");
  ASSERT_EQ(showPage(900), 0);
  EXPECT_EQ(window->firstLine(), 201);
  EXPECT_EQ(window->lastLine(), 1000);
  EXPECT_EQ(window->windowLine(201), std::string(79, ' '));
  EXPECT_EQ(window->windowLine(1000), std::string(79, ' '));
  ASSERT_EQ(showPage(0), 0) << "and back to the top";
  EXPECT_EQ(window->windowLine(1), std::string(79, ' '));
}

TEST_F(LineWindowTest, AReloadAroundAFarLineOfAShortTextStaysInsideIt) {
  load(WindowForm::AsRead, 100);
  ASSERT_EQ(window->reloadWindow(files, "TEXT.TXT", 1000, 100), 0);
  EXPECT_EQ(span(), "1..100");
  LineWindow never(WindowForm::AsRead);
  EXPECT_EQ(never.reloadWindow(files, "TEXT.TXT", 0, 100), ErrorCode::BadFileNumber);
}

TEST_F(LineWindowTest, TheLoadTestSeesEachWindowLineAndCanStopTheLoad) {
  dir.write("TEXT.TXT", numberedText(1000));
  LineWindow w(WindowForm::AsRead);
  int lastTested = 0;
  ASSERT_EQ(w.fillAtLoad(files, "TEXT.TXT", 1000,
                         [&](int line, std::string_view) {
                           lastTested = line;
                           return true;
                         }),
            0);
  EXPECT_EQ(lastTested, 750);
  EXPECT_EQ(w.fillAtLoad(files, "TEXT.TXT", 1000, [](int, std::string_view text) { return text != "line 3"; }),
            LineWindow::StoppedByTest);
  EXPECT_EQ(w.firstLine(), 0);
  EXPECT_EQ(w.offsetCount(), 0);
}

TEST_F(LineWindowTest, CountingStopsOneBeyondTheLimit) {
  int count = -1;
  dir.write("A.TXT", "one\r\ntwo\r\nthree\x1a");
  EXPECT_EQ(countLines(files, "a.txt", count), 0);
  EXPECT_EQ(count, 3);
  dir.write("EMPTY.TXT", "");
  EXPECT_EQ(countLines(files, "EMPTY.TXT", count), 0);
  EXPECT_EQ(count, 0);
  dir.write("HUGE.TXT", std::string(40000, '\n'));
  EXPECT_EQ(countLines(files, "HUGE.TXT", count), 0);
  EXPECT_EQ(count, MaxTextLines + 1);
  EXPECT_EQ(countLines(files, "NONE.TXT", count), ErrorCode::FileNotFound);
}

}  // namespace
