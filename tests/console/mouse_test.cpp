/*
 * Checks the numbered mouse services of MouseDriver against events queued on a headless console.
 * Each call for Buttons takes the next queued event, and Column and Row then report the position
 * of the event last taken, so Buttons has to be asked first.
 */
#include "console/mouse.h"

#include <gtest/gtest.h>

#include "console/headless/headless_console.h"

TEST(MouseServiceTest, ResetAnswersMinusOneWithADeviceAndZeroWithout) {
  HeadlessConsole console;
  MouseDriver driver(&console);
  EXPECT_EQ(driver.mouseService(MouseDriver::Reset), -1);
  console.setMouseAvailable(false);
  EXPECT_EQ(driver.mouseService(MouseDriver::Reset), 0);
  MouseDriver none(nullptr);
  EXPECT_EQ(none.mouseService(MouseDriver::Reset), 0);
}

TEST(MouseServiceTest, PixelPositionsGiveOneBasedCells) {
  HeadlessConsole console;
  MouseDriver driver(&console);
  console.mouseEvent(1, 1, 0);
  console.mouseEvent(80, 25, 0);
  EXPECT_EQ(driver.mouseService(MouseDriver::Buttons), 0);
  EXPECT_EQ(driver.mouseService(MouseDriver::Column), 1);
  EXPECT_EQ(driver.mouseService(MouseDriver::Row), 1);
  // Without this second call the position would still be that of the first event, column 1 and row
  // 1.
  driver.mouseService(MouseDriver::Buttons);
  EXPECT_EQ(driver.mouseService(MouseDriver::Column), 80);
  EXPECT_EQ(driver.mouseService(MouseDriver::Row), 25);
}

TEST(MouseServiceTest, ButtonsStayPressedUntilTheReleaseArrives) {
  HeadlessConsole console;
  MouseDriver driver(&console);
  console.mouseEvent(10, 5, 1);
  console.mouseEvent(10, 5, 3);
  console.mouseEvent(12, 6, 0);
  EXPECT_EQ(driver.mouseService(MouseDriver::Buttons), 1);
  EXPECT_EQ(driver.mouseService(MouseDriver::Buttons), 3);
  EXPECT_EQ(driver.mouseService(MouseDriver::Buttons), 0);
  // The queue is empty by now, so the last known state, no buttons, is repeated.
  EXPECT_EQ(driver.mouseService(MouseDriver::Buttons), 0);
  EXPECT_EQ(driver.mouseService(MouseDriver::Column), 12);
  EXPECT_EQ(driver.mouseService(MouseDriver::Row), 6);
}

TEST(MouseServiceTest, ShowAndHideNest) {
  HeadlessConsole console;
  MouseDriver driver(&console);
  driver.mouseService(MouseDriver::Reset);
  EXPECT_FALSE(console.pointerVisible());
  EXPECT_EQ(driver.mouseService(MouseDriver::Show), 0);
  EXPECT_TRUE(console.pointerVisible());
  driver.mouseService(MouseDriver::Hide);
  driver.mouseService(MouseDriver::Hide);
  // Two hides need two shows: this first one still leaves the pointer hidden, and the next brings
  // it back.
  driver.mouseService(MouseDriver::Show);
  EXPECT_FALSE(console.pointerVisible());
  driver.mouseService(MouseDriver::Show);
  EXPECT_TRUE(console.pointerVisible());
  // The pointer is already visible, so this show adds nothing and the single hide after it is
  // enough.
  driver.mouseService(MouseDriver::Show);
  driver.mouseService(MouseDriver::Hide);
  EXPECT_FALSE(console.pointerVisible()) << "extra shows do not bank";
}
