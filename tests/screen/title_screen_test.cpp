/*
 * Runs the opening sequence for both program variants: title screen, colour monitor question,
 * colour test and, when the test is rejected, a dialog for normal colours and one for link colours
 * before the test is shown again. Tests script the answers first, then let the sequence finish or
 * stop where the input ends, and check the screen and the shared colour scheme at that point.
 */
#include "screen/title_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "harness/screen_test.h"

namespace {

struct TitleTest : ScreenTest, ::testing::WithParamInterface<Variant> {
  Colours colours{console, GetParam()};
  Prompts prompts{console, colours, GetParam()};
  bool reading() const { return GetParam() == Variant::Reading; }

  // Row 25 is marked before the title runs, so later checks can tell whether it was cleared:
  // Authoring's window ends at row 24 and must leave the mark, while Reading's includes row 25 and
  // must wipe it.
  TitleTest() {
    console.setOutputWindow(reading() ? 25 : 24);
    console.moveTo(25, 1);
    console.write("row 25 before");
  }

  // Runs the title sequence until the script runs out; the screen then
  // shows where it waits. Gives whether it ran to its end.
  bool runTitle() {
    // A script that runs out throws from inside the sequence. Only that exception becomes false,
    // so a different one still fails the test.
    try {
      titleAndColours(console, colours, prompts, GetParam());
      return true;
    } catch (const HeadlessConsole::ScriptExhausted&) {
      return false;
    }
  }

  std::string codes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
};

TEST_P(TitleTest, TitleScreenPlacesItsTextsAndBox) {
  EXPECT_FALSE(runTitle()) << "it waits at the colour monitor question";
  int boxColumn = reading() ? 34 : 28;
  int boxWidth = reading() ? 13 : 23;
  // The name fills the box exactly: 13 - 2 = 11 characters for Reading and 23 - 2 = 21 for
  // Authoring, outer blanks included.
  int inner = boxWidth - 2;
  std::string name = reading() ? " Quillvane " : " Quillvane Generator ";

  EXPECT_EQ(columnOf(1, "Presenting"), reading() ? 36 : 35);
  EXPECT_COLOURS(1, 1, 80, 15, 0);
  EXPECT_EQ(row(2), "");
  // Screen columns count from 1 and string positions from 0, hence the minus 1. Comparing up to
  // the end of the row also catches stray text right of the box.
  EXPECT_EQ(row(3).substr(boxColumn - 1), codes({201}) + std::string(inner, '\xCD') + codes({187}));
  EXPECT_EQ(row(4).substr(boxColumn - 1), codes({186}) + name + codes({186}));
  EXPECT_EQ(row(5).substr(boxColumn - 1), codes({200}) + std::string(inner, '\xCD') + codes({188}));
  for (int r = 3; r <= 5; ++r) EXPECT_COLOURS(r, boxColumn, boxColumn + boxWidth - 1, 11, 0);
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(columnOf(7, reading() ? "Version 4.1" : "Version 4.0"), reading() ? 35 : 34);
  EXPECT_COLOURS(7, reading() ? 35 : 34, reading() ? 45 : 44, 11, 0);
  for (int r = 8; r <= 21; ++r) EXPECT_EQ(row(r), "") << "row " << r;

  EXPECT_EQ(columnOf(22, "Do you have a color monitor (Y/N)? "), reading() ? 24 : 23);
  EXPECT_COLOURS(22, reading() ? 24 : 23, reading() ? 58 : 57, 14, 0);
  EXPECT_EQ(row(25), reading() ? "" : "row 25 before");
}

TEST_P(TitleTest, MonochromeAnswerKeepsLinksBlackOnLightGrey) {
  // Esc is no answer to the monitor question, 'n' chooses monochrome, and 'Y' accepts the colour
  // test.
  console.pressKeys({Key::Esc, 'n', 'Y'});
  ASSERT_TRUE(runTitle());
  EXPECT_FALSE(colours.scheme.colourMonitor);
  EXPECT_EQ(colours.scheme.linkForeground, 0);
  EXPECT_EQ(colours.scheme.linkBackground, 7);
  EXPECT_EQ(columnOf(5, "Normal text looks like this."), 27);
  EXPECT_COLOURS(5, 27, 54, 15, 0);
  EXPECT_EQ(columnOf(7, "Link words look like this."), 28);
  EXPECT_COLOURS(7, 28, 53, 0, 7);
  EXPECT_EQ(columnOf(9, "Is this OK (Y/N)? "), reading() ? 32 : 31);
  EXPECT_COLOURS(9, reading() ? 32 : 31, reading() ? 49 : 48, 15, 0);
  EXPECT_EQ(row(25), reading() ? "" : "row 25 before");
}

TEST_P(TitleTest, ColourAnswerGivesLightCyanLinksAndYellowStatus) {
  console.pressKeys({'y', 'y'});
  ASSERT_TRUE(runTitle());
  EXPECT_TRUE(colours.scheme.colourMonitor);
  EXPECT_COLOURS(7, 28, 53, 11, 0);
  EXPECT_COLOURS(9, reading() ? 32 : 31, reading() ? 49 : 48, 14, 0);
  prompts.showStatusMessage("x");
  EXPECT_COLOURS(25, 1, 80, 14, 0);
  EXPECT_EQ(colours.scheme.normalForeground, 15);
  EXPECT_EQ(colours.scheme.normalBackground, 0);
}

TEST_P(TitleTest, RejectingTheColoursRunsBothDialogsWithThisPassLinkColours) {
  console.pressKeys({'Y', 'N'});
  // This line answers the normal colours dialog as foreground, background. With no input left, the
  // sequence then stops in the link dialog, before new link colours can be entered.
  console.typeLine("14,1");
  EXPECT_FALSE(runTitle()) << "it waits in the second dialog";
  EXPECT_EQ(colours.scheme.normalForeground, 14) << "normal colours stored after the first";
  EXPECT_EQ(colours.scheme.normalBackground, 1);
  EXPECT_EQ(columnOf(17, "you want for link words."), 28);
  // The words "link words" begin 13 characters into the text at column 28, so they span columns 41
  // to 50.
  EXPECT_COLOURS(17, 41, 50, 11, 0) << "link colours of this pass";
}

TEST_P(TitleTest, RejectingTheColoursShowsTheTestAgainWithTheNewOnes) {
  console.pressKeys({'N', 'n'});
  console.typeLine("14,1");
  console.typeLine("12,4");
  EXPECT_FALSE(runTitle()) << "it waits at the second colour test";
  // After both dialogs the sequence returns to the colour test, not to the monitor question.
  EXPECT_EQ(columnOf(9, "Is this OK (Y/N)? "), reading() ? 32 : 31);
  EXPECT_COLOURS(5, 27, 54, 14, 1);
  EXPECT_COLOURS(7, 28, 53, 12, 4);
  EXPECT_EQ(row(25), reading() ? "" : "row 25 before");
}

TEST_P(TitleTest, TheSecondPassDialogsShowTheLinkColoursChosenInTheFirst) {
  console.pressKeys({'N', 'N'});
  console.typeLine("14,1");
  console.typeLine("12,4");
  console.pressKey('N');
  // This answers the first dialog of the second pass. The link sample must then show the 12,4
  // entered in the first pass, not the 0,7 that the monochrome answer had set.
  console.typeLine("15,0");
  EXPECT_FALSE(runTitle()) << "it waits in the second pass's link dialog";
  EXPECT_EQ(columnOf(17, "you want for link words."), 28);
  EXPECT_COLOURS(17, 41, 50, 12, 4);
  EXPECT_EQ(colours.scheme.normalForeground, 15);
}

TEST_P(TitleTest, AcceptedColoursStayInTheScheme) {
  console.pressKeys({'Y', 'N'});
  console.typeLine("14,1");
  console.typeLine("12,4");
  console.pressKey('Y');
  ASSERT_TRUE(runTitle());
  EXPECT_EQ((std::vector<int>{colours.scheme.normalForeground, colours.scheme.normalBackground,
                              colours.scheme.linkForeground, colours.scheme.linkBackground}),
            (std::vector<int>{14, 1, 12, 4}));
  EXPECT_TRUE(colours.scheme.colourMonitor);
}

TEST_P(TitleTest, AnAnswerFromTheCommandLineAsksNothingAndAcceptsTheTest) {
  struct Case {
    ColourAnswer answer;
    bool colourMonitor;
    int linkForeground, linkBackground, statusForeground;
  };
  for (const Case c : {Case{ColourAnswer::Colour, true, 11, 0, 14}, Case{ColourAnswer::Mono, false, 0, 7, 15}}) {
    console.clear();
    // Called directly, not through runTitle: a question here would find no scripted key, and the
    // escaping exception would fail the test. Both cases share one scheme, so Mono must also
    // replace the 11 on 0 links that Colour set.
    titleAndColours(console, colours, prompts, GetParam(), c.answer);
    EXPECT_TRUE(console.scriptEmpty());
    EXPECT_EQ(colours.scheme.colourMonitor, c.colourMonitor);
    EXPECT_EQ(colours.scheme.linkForeground, c.linkForeground);
    EXPECT_EQ(colours.scheme.linkBackground, c.linkBackground);
    EXPECT_EQ(colours.scheme.normalForeground, 15);
    EXPECT_EQ(colours.scheme.normalBackground, 0);
    EXPECT_EQ(columnOf(1, "Presenting"), reading() ? 36 : 35) << "the title screen is shown";
    EXPECT_EQ(row(22), "") << "no colour monitor question";
    EXPECT_EQ(console.foreground(), c.statusForeground) << "the colours an accepted test leaves";
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TitleTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace
