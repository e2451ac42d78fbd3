#include "document/window_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills slots with the texts given, reshapes them with `shape` and checks
// every slot against the texts shaped one by one.
void expectReshaped(const std::vector<std::string>& texts, void (*shape)(std::string&)) {
  WindowText window;
  for (const std::string& t : texts) window.append(t);
  std::string scratch;
  window.reshape(shape, scratch);
  ASSERT_EQ(window.count(), texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::string expected = texts[k];
    shape(expected);
    EXPECT_EQ(window.slot(k), expected) << "slot " << k;
  }
}

void toFive(std::string& s) { s.resize(5, '.'); }

TEST(WindowTextTest, SlotsReadBackAsAppendedAndClearKeepsNothing) {
  WindowText window;
  window.append("first");
  window.append("");
  window.append("third line");
  ASSERT_EQ(window.count(), 3u);
  EXPECT_EQ(window.slot(0), "first");
  EXPECT_EQ(window.slot(1), "");
  EXPECT_EQ(window.slot(2), "third line");
  window.clear();
  EXPECT_EQ(window.count(), 0u);
  window.append("again");
  EXPECT_EQ(window.slot(0), "again");
}

// Texts that grow, shrink, or both in turn, in every order: a new text must
// never overwrite an old one that is still to be read.
TEST(WindowTextTest, ReshapingInPlaceGivesEachSlotItsOwnShapedText) {
  const std::vector<std::vector<std::string>> cases = {
      {"a", "bb", "", "c"},                                   // all grow
      {"abcdefgh", "ijklmnopq", "rstuvwxyz0"},                // all shrink
      {"", "longer than five", "", "", "another long one"},  // growth before a shrink
      {"long text here", "", "", "", "x"},                    // shrink first, growth after
      {"12345", "67890"},                                     // unchanged
      {},
  };
  for (const auto& texts : cases) expectReshaped(texts, toFive);
}

TEST(WindowTextTest, ReshapingManyShortSlotsFollowedByLongOnes) {
  std::vector<std::string> texts;
  for (int i = 0; i < 400; ++i) texts.push_back(std::to_string(i));
  for (int i = 0; i < 400; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 13), 'x') + std::to_string(i));
  expectReshaped(texts, [](std::string& s) {
    if (s.size() > 7) s.erase(0, 3);
    else s.append(s.size() % 4, '+');
  });
}

TEST(WindowTextTest, SwapExchangesWholeWindows) {
  WindowText a;
  WindowText b;
  a.append("one");
  b.append("two");
  b.append("three");
  a.swap(b);
  ASSERT_EQ(a.count(), 2u);
  EXPECT_EQ(a.slot(1), "three");
  ASSERT_EQ(b.count(), 1u);
  EXPECT_EQ(b.slot(0), "one");
}

}  // namespace
