/*
 * Checks the byte sequences that ask a terminal about its picture support and sizes: how each
 * query ends, and which requests it holds or leaves out.
 */
#include "console/terminal/terminal_queries.h"

#include <gtest/gtest.h>

#include "console/terminal/reply_decoder.h"

namespace {

// Every query ends in the one device-attributes request, so that its reply,
// which terminals send after the others, ends the wait.
TEST(TerminalQueriesTest, EachQueryEndsInItsOnlyDeviceAttributesRequest) {
  for (const std::string& query : {terminal_queries::firstPicture(), terminal_queries::sixelLimit(),
                                   terminal_queries::afterResize(true), terminal_queries::afterResize(false)}) {
    // Keeps size() - 3 below from wrapping round on a shorter string.
    ASSERT_GE(query.size(), 3u);
    EXPECT_EQ(query.substr(query.size() - 3), "\033[c");
    // find gives the first match, so a match at the very end means there is no earlier one.
    EXPECT_EQ(query.find("\033[c"), query.size() - 3);
  }
}

TEST(TerminalQueriesTest, TheKittyQueryCarriesTheIdItsReplyIsKnownBy) {
  std::string query = terminal_queries::firstPicture();
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(query.rfind("\033_Gi=" + std::to_string(ReplyDecoder::KittyQueryId) + ",", 0), 0u);
  EXPECT_NE(query.find("a=q"), std::string::npos) << "a query, not an image to keep";
  EXPECT_NE(query.find("\033[14t\033[16t"), std::string::npos);
  EXPECT_NE(terminal_queries::sixelLimit().find("\033[?2;1;0S"), std::string::npos);
  EXPECT_EQ(terminal_queries::afterResize(false).find("S"), std::string::npos) << "no sixel limit without sixel";
}

}  // namespace
