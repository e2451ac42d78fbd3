/*
 * Feeds terminal mouse reports, counted in character cells, to a MouseTracker and checks what
 * comes out: a mouse state in pixels with a button mask, a key for the wheel, or neither. The
 * tracker remembers held buttons from one take() to the next, so the order of reports within a
 * test matters.
 */
#include "console/terminal/mouse_tracker.h"

#include <gtest/gtest.h>

namespace {

using B = MouseTracker::Button;
using A = MouseTracker::Action;

// Left counts 1 and right counts 2 in the mask: pressing both gives 3, and releasing left leaves
// 2. The middle press leaves the mask at 2, yet a state with the new position still comes out.
TEST(MouseTrackerTest, ButtonsStayHeldUntilTheirReleaseArrives) {
  MouseTracker tracker;
  struct {
    MouseTracker::Report report;
    int buttons;
  } steps[] = {
      {{9, 4, B::Left, A::Press}, 1},    {{9, 4, B::Right, A::Press}, 3}, {{10, 4, B::Left, A::Release}, 2},
      {{11, 5, B::Middle, A::Press}, 2}, {{11, 5, B::Right, A::Release}, 0},
  };
  for (const auto& s : steps) {
    MouseTracker::Outcome out = tracker.take(s.report);
    ASSERT_TRUE(out.state);
    EXPECT_FALSE(out.key);
    EXPECT_EQ(out.state->buttons, s.buttons);
    EXPECT_EQ(out.state->x, s.report.column * 8);
    EXPECT_EQ(out.state->y, s.report.row * 8);
  }
}

TEST(MouseTrackerTest, TheWheelScrollsByKeysAndMovesNothing) {
  MouseTracker tracker;
  MouseTracker::Outcome up = tracker.take({3, 3, B::WheelUp, A::Press});
  EXPECT_EQ(up.key, Key::CtrlPgUp);
  EXPECT_FALSE(up.state);
  EXPECT_EQ(tracker.take({3, 3, B::WheelDown, A::Press}).key, Key::CtrlPgDn);
  MouseTracker::Outcome release = tracker.take({3, 3, B::WheelUp, A::Release});
  EXPECT_FALSE(release.key);
  EXPECT_FALSE(release.state);
}

// On a terminal larger than the screen, the cells around it are no part of
// it: a press there is nothing (not a press on the nearest edge, where the
// bottom row pages), but a release there still lets the button go.
TEST(MouseTrackerTest, APressBeyondTheScreenIsNothingAndAReleaseThereStillReleases) {
  MouseTracker tracker;
  for (MouseTracker::Report outside : {MouseTracker::Report{120, 12, B::Left, A::Press},
                                       MouseTracker::Report{3, 40, B::Left, A::Press},
                                       MouseTracker::Report{80, 25, B::Right, A::Press}}) {
    MouseTracker::Outcome out = tracker.take(outside);
    EXPECT_FALSE(out.state) << outside.column << "," << outside.row;
    EXPECT_FALSE(out.key);
  }
  // Cells count from zero, so 79, 24 ends a screen of 80 by 25. A mask of exactly 1 also shows
  // that the presses outside left nothing held.
  ASSERT_EQ(tracker.take({79, 24, B::Left, A::Press}).state->buttons, 1) << "the last cell is the screen's";
  MouseTracker::Outcome release = tracker.take({120, 40, B::Left, A::Release});
  ASSERT_TRUE(release.state);
  EXPECT_EQ(release.state->buttons, 0);
  // The position is held to the last cell: column 120 becomes 79, row 40 becomes 24.
  EXPECT_EQ(release.state->x, 79 * 8);
  EXPECT_EQ(release.state->y, 24 * 8);
  EXPECT_EQ(tracker.take({150, 30, B::WheelDown, A::Press}).key, Key::CtrlPgDn) << "the wheel scrolls anywhere";
}

}  // namespace
