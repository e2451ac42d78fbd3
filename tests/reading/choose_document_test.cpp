/*
 * Plays scripted keys to the reading program while it picks a document, from the command-line
 * argument or from the list of indexes on disk, and loads it. Tests write indexes and texts into a
 * scratch directory, run the program and then look at the screen rows, the loaded document and the
 * session's stacks. A run either stops where it wants a key that is not there, so that resume can
 * carry on after more keys are queued, or goes to its end and gives an exit code. Keys have to be
 * queued in the order in which the program will ask for them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "document/document_names.h"
#include "reading/choose_document.h"
#include "reading_test.h"

namespace {

using ReaderSelectionTest = ReadingTest;

// What row 25 says, without the blanks that centre it.
std::string status(const std::string& row) { return row.substr(row.find_first_not_of(' ')); }

// The cut is at the first stop and not the last, so "a.b.c" becomes A.QVF, and whatever extension
// was typed gives way to QVF. Trailing blanks go as well.
TEST(ReadingIndexNameTest, UpperCaseCutAtTheFirstStopWithTheExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"story", "STORY.QVF"},   {"STORY.QVF", "STORY.QVF"}, {"story.txt", "STORY.QVF"},
      {"Story  ", "STORY.QVF"}, {"a.b.c", "A.QVF"},         {"x9_y", "X9_Y.QVF"},
  };
  for (const auto& [typed, name] : cases) EXPECT_EQ(readingIndexName(typed), name) << typed;
}

TEST_F(ReaderSelectionTest, ANameWithADirectoryIsCutInItsLastComponentOnly) {
  // The stop in the directory's name is the point of the test: a cut at the first stop of the
  // whole argument would fall inside the path, at its leading "..".
  std::filesystem::create_directory(dir / "my.docs");
  std::filesystem::create_directory(dir / "here");
  dir.write("my.docs/tour.txt", "The tour\r\n");
  dir.write("my.docs/tour.qvf", indexBytes("../my.docs/tour.txt", 1));
  // The reader moves to the index's directory, so the index keeps only its
  // last component and its text is found from there.
  for (const char* argument : {"../my.docs/tour", "../My.Docs/TOUR.QVF", "..\\my.docs\\tour.txt"}) {
    // Each run leaves the process in my.docs, so the relative arguments need the starting
    // directory set again.
    std::filesystem::current_path(dir / "here");
    runUntilScriptEnds(program, NextStep::chooseDocument(readingArgument(argument)));
    EXPECT_EQ(document().indexName, "TOUR.QVF") << argument;
    EXPECT_EQ(row(1), "The tour") << argument;
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "my.docs")) << argument;
  }
}

TEST_F(ReaderSelectionTest, ArgumentNamesTheIndexInAnyForm) {
  writeDocument("STORY", "Once upon a time\r\n", 1);
  // A second index is needed here: with STORY alone the program would load it whatever the
  // argument said.
  writeDocument("OTHER", "Other\r\n", 1);
  for (const std::string argument : {"story.txt", " \tstory", "STORY.QVF"}) {
    runUntilScriptEnds(program, NextStep::chooseDocument(readingArgument(argument)));
    EXPECT_EQ(document().indexName, "STORY.QVF") << argument;
    EXPECT_EQ(row(1), "Once upon a time") << argument;
  }
}

TEST_F(ReaderSelectionTest, ASingleIndexIsLoadedAtOnce) {
  writeDocument("ONLY", "Only line\r\n", 1);
  // No name is typed, so reaching the text shows that neither the list nor the prompt came up.
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "ONLY.QVF");
  EXPECT_EQ(row(1), "Only line");
  EXPECT_EQ(columnOf(25, ReadingLegend), 2);
}

TEST_F(ReaderSelectionTest, HiddenIndexesAreListedToo) {
  writeDocument("ONE", "One\r\n", 1);
  dir.write(".SECRET.QVF", indexBytes("ONE.TXT", 1));
  // This answer fits just if the prompt appears. Were the hidden index passed over, ONE would load
  // at once and these letters would be taken as commands.
  console.typeLine("one");
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "ONE.QVF") << "two names: the list and the prompt came first";
}

TEST_F(ReaderSelectionTest, SeveralIndexesAreListedCutAtTheirStop) {
  writeDocument("ALPHA", "Alpha\r\n", 1);
  writeDocument("BETA", "Beta\r\n", 1);
  console.typeLine("");
  runUntilWaiting();
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(centred(2), "Quillvane files found on disk are:");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "ALPHA         BETA");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "File name?") << "no blank after the question mark";
  EXPECT_EQ(row(7), "File name?") << "an empty answer asks again on the next row";
  EXPECT_TRUE(console.cursorVisible());
  console.typeLine("beta");
  // Starts at the prompt itself, without the list, and "beta" is matched to BETA.QVF.
  runUntilScriptEnds(program, NextStep::indexPrompt());
  EXPECT_EQ(row(1), "Beta");
}

TEST_F(ReaderSelectionTest, AMissingNamePausesThenListsAgain) {
  writeDocument("ALPHA", "Alpha\r\n", 1);
  writeDocument("BETA", "Beta\r\n", 1);
  runUntilWaiting("nothere");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(status(row(25)), "File NOTHERE.QVF not found. Press space bar to continue.");
  console.pressKey(' ');
  // Starts the choice afresh with the same missing name, hence the second beep. The space already
  // queued answers the pause, and the flow then falls back to the list.
  runUntilScriptEnds(program, NextStep::chooseDocument("nothere"));
  EXPECT_EQ(console.beepCount(), 2);
  EXPECT_EQ(centred(2), "Quillvane files found on disk are:");
  EXPECT_EQ(row(6), "File name?");
}

TEST_F(ReaderSelectionTest, EscAtThePauseEndsTheProgram) {
  writeDocument("ALPHA", "Alpha\r\n", 1);
  console.pressKey(Key::Esc);
  // Leaving by Esc is a normal end, code 0, while finding no index or no text ends with code 1.
  EXPECT_EQ(runProgram("nothere"), 0);
}

TEST_F(ReaderSelectionTest, NoIndexAtAllEndsTheProgram) {
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(centred(10), "No Quillvane files found. Program Aborting.");
}

TEST_F(ReaderSelectionTest, ADamagedIndexIsNamedAndTheFlowStartsAgain) {
  writeDocument("GOOD", "Good\r\n", 1);
  // This index names a text that exists and gives a line count, but stops there, so it can be
  // found and opened and fails part way through reading.
  dir.write("BAD.QVF", "GOOD.TXT\r\n1\r\n");
  // The space answers the pause after the damage message, and the name answers the prompt that
  // follows it.
  console.pressKey(' ');
  console.typeLine("good");
  runUntilWaiting("bad");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(row(1), "Good");
  EXPECT_EQ(document().indexName, "GOOD.QVF");
}

TEST_F(ReaderSelectionTest, ADamagedIndexSaysWhy) {
  writeDocument("GOOD", "Good\r\n", 1);
  dir.write("BAD.QVF", "GOOD.TXT\r\n1\r\n");
  runUntilWaiting("bad");
  EXPECT_EQ(status(row(25)), "File BAD.QVF ends early. Press space bar to continue.");
  // The name and the count were readable before the end was met, so this checks that a failed load
  // does not leave half a document behind.
  EXPECT_EQ(document().lineCount, 0) << "nothing of it was taken";
}

TEST_F(ReaderSelectionTest, AMissingTextEndsTheProgram) {
  // The index is sound and its text is not there. Unlike a missing or damaged index, this does not
  // lead back to the list but ends the program.
  dir.write("LOST.QVF", indexBytes("GONE.TXT", 3));
  EXPECT_EQ(runProgram("lost"), 1);
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(centred(10), "Loading data. Please wait.");
  EXPECT_EQ(centred(11), "File GONE.TXT missing. Program aborting.");
}

TEST_F(ReaderSelectionTest, LongLinesAreCutAndTabsAccepted) {
  const std::string longLine(100, 'x');
  writeDocument("WIDE", longLine + "\r\na\tb\r\n", 2);
  runUntilWaiting();
  // The 100 characters are cut to 79, one less than the screen's width, and the next lines show
  // that the cut is made in the stored line and that a tab is kept as one character.
  EXPECT_EQ(row(1), std::string(79, 'x'));
  EXPECT_EQ(document().window.windowLine(1).size(), 79u);
  EXPECT_EQ(document().window.windowLine(2).substr(0, 3), "a\tb");
}

TEST_F(ReaderSelectionTest, TheWindowHoldsEightHundredFields) {
  struct Case {
    int lines, firstAtEnd, lastAtEnd;
  };
  for (const Case c : {Case{800, 1, 800}, Case{801, 2, 801}}) {
    writeDocument("TEXT", numberedLines(c.lines), c.lines);
    console.pressKey(Key::End);
    runUntilScriptEnds(program, NextStep::chooseDocument());
    EXPECT_EQ(row(24), "Line " + std::to_string(c.lines));
    EXPECT_EQ(document().window.firstLine(), c.firstAtEnd) << c.lines;
    EXPECT_EQ(document().window.lastLine(), c.lastAtEnd) << c.lines;
  }
}

TEST_F(ReaderSelectionTest, ALoadEmptiesTheBackStackAndTheSearchText) {
  writeDocument("ONLY", "Jump here\r\n" + numberedLines(99), 100, {{1, 1, 4, 30}});
  console.pressKey('j');
  runUntilWaiting();
  ASSERT_EQ(document().topLine, 30);
  session().searchText = "LINE";
  console.pressKeys({'l', Key::PgDn, 'b'});
  resume();
  EXPECT_EQ(document().topLine, 23) << "B found nothing to go back to";
  EXPECT_EQ(session().backStack.depth(), 0);
  EXPECT_EQ(session().searchText, "");
  EXPECT_EQ(row(1), "Line 23");
}

TEST_F(ReaderSelectionTest, ALoadEmptiesTheForwardChain) {
  writeDocument("ONLY", "Jump here\r\n" + numberedLines(99), 100, {{1, 1, 4, 30}});
  // Following the link and going back leaves one entry ahead, which is what F would use if the
  // reload kept it.
  console.pressKeys({'j', 'b'});
  runUntilWaiting();
  ASSERT_EQ(session().forwardChain.depth(), 1);
  console.pressKeys({'l', 'f'});
  resume();
  EXPECT_EQ(session().forwardChain.depth(), 0);
  EXPECT_EQ(document().topLine, 0);
  EXPECT_EQ(console.beepCount(), 1) << "F found nothing ahead";
}

TEST_F(ReaderSelectionTest, EscAtTheFileNamePromptGoesBackToTheDocumentOrEnds) {
  writeDocument("ALPHA", numberedLines(40), 40, {{2, 1, 4, 30}});
  writeDocument("BETA", "Beta\r\n", 1);
  runUntilWaiting("alpha");
  console.pressKeys({'j', ' ', Key::Down, 'j'});  // no link on line 1; the one on line 2
  resume();
  ASSERT_EQ(document().topLine, 30);
  ASSERT_EQ(session().backStack.depth(), 1);
  // L asks for a name because there are two indexes. Esc drops the half-typed "be", and as nothing
  // is loaded, the document, its position and the back stack must all stay as they were; they are
  // emptied by a load, not by the wish for one.
  console.pressKeys({'l', 'b', 'e', Key::Esc});
  resume();
  EXPECT_EQ(document().indexName, "ALPHA.QVF");
  EXPECT_EQ(document().topLine, 30);
  EXPECT_EQ(row(1), "Line 31");
  EXPECT_EQ(columnOf(25, ReadingLegend), 2);
  EXPECT_EQ(session().backStack.depth(), 1) << "B still goes back";
  console.pressKey('b');
  resume();
  EXPECT_EQ(document().topLine, 0);
}

TEST_F(ReaderSelectionTest, EscAtTheFileNamePromptAtStartUpEndsTheProgram) {
  writeDocument("ALPHA", "Alpha\r\n", 1);
  writeDocument("BETA", "Beta\r\n", 1);
  console.pressKeys({'a', Key::Esc});
  // At start-up there is no document to go back to, so the same key ends the program.
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(row(6), "") << "the screen cleared as Q leaves it";
  console.pressKeys({'y', 'y', ' ', Key::Esc});
  EXPECT_EQ(runProgram("nothere"), 0) << "the pause after a missing name, then Esc at the list's prompt";
}

TEST_F(ReaderSelectionTest, AnIndexOfHundredsOfMegabytesIsReportedAsDamagedAndTheListFollows) {
  writeDocument("GOOD", "Good\r\n", 1);
  writeDocument("HUGE", "Huge\r\n", 1);
  // The file began as a valid index and keeps that beginning, so its size alone condemns it.
  std::filesystem::resize_file(dir / "HUGE.QVF", 500ull << 20);  // sparse: nothing written
  runUntilWaiting("huge");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(status(row(25)), "File HUGE.QVF is larger than 64 KB. Press space bar to continue.");
  console.pressKey(' ');
  console.typeLine("good");
  // This second run meets the oversized index again, uses the queued space at the pause and then
  // the typed name at the prompt.
  runUntilScriptEnds(program, NextStep::chooseDocument("huge"));
  EXPECT_EQ(document().indexName, "GOOD.QVF");
  EXPECT_EQ(row(1), "Good");
}

TEST_F(ReaderSelectionTest, LongNamesGiveWayInTheirMiddleSoThatEachMessageKeepsToItsRow) {
  const std::string stem(70, 'L');
  const std::string pause = "Press space bar to continue.";
  writeDocument("GOOD", "Good\r\n", 1);
  dir.write(stem + ".QVF", "GOOD.TXT\r\n1\r\n");
  struct Case {
    std::string argument;
    std::string before, after;
  };
  // The first message would take 5 + 75 + 12 + 28 = 120 columns, so the name is cut to 35 with its
  // dots. The second has 34 for the name, as " ends early. " is one longer. The added x asks for a
  // file that does not exist.
  for (const Case& c : {Case{stem + "x", "File LLLL", "LX.QVF not found. " + pause},
                        Case{stem, "File LLLL", "L.QVF ends early. " + pause}}) {
    if (console.scriptEmpty()) console.pressKeys({'y', 'y'});
    runUntilWaiting(c.argument);
    // The row is taken whole, with no leading blanks removed, because a message that fills all 80
    // columns must start in the first one.
    const std::string status = row(25);
    EXPECT_EQ(status.size(), 80u) << status;
    EXPECT_EQ(status.substr(0, c.before.size()), c.before) << status;
    EXPECT_EQ(status.substr(status.size() - c.after.size()), c.after) << status;
    EXPECT_NE(status.find("..."), std::string::npos) << status;
    EXPECT_EQ(row(24), "") << "nothing ran on";
  }

  // Now the index is sound but its text, with an equally long name, is missing. The message would
  // take 106 columns, so 48 remain for the name, and row 12 must stay blank.
  dir.write(stem + ".QVF", indexBytes(stem + ".TXT", 3));
  console.pressKeys({'y', 'y'});
  EXPECT_EQ(runProgram(stem), 1);
  const std::string message = row(11);
  EXPECT_EQ(message.size(), 80u) << message;
  EXPECT_EQ(message.substr(0, 9), "File LLLL");
  EXPECT_EQ(message.substr(message.size() - 32), "L.TXT missing. Program aborting.");
  EXPECT_EQ(row(12), "");
}

}  // namespace
