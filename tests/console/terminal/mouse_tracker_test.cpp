#include "console/terminal/mouse_tracker.h"

#include <gtest/gtest.h>

namespace {

using B = MouseTracker::Button;
using A = MouseTracker::Action;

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

TEST(MouseTrackerTest, APointerBeyondTheScreenCountsAsItsEdge) {
  MouseTracker tracker;
  MouseTracker::Outcome out = tracker.take({120, 40, B::Left, A::Press});
  EXPECT_EQ(out.state->x, 79 * 8);
  EXPECT_EQ(out.state->y, 24 * 8);
}

}  // namespace
