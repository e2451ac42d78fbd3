/*
 * Checks findCaseBlind against a plain find over a capitalised copy of the text. The search takes
 * the text as it stands, but what is searched for must already be in capitals, so upperLetters
 * prepares it first. A second test moves a two-letter match through a short text to try each
 * starting place.
 */
#include "document/case_blind_find.h"

#include <gtest/gtest.h>

#include <string>

#include "document/letter_case.h"

namespace {

TEST(CaseBlindFindTest, FindsWhatTheCapitalsOfTheLineWould) {
  // No positions are listed, since the plain find supplies them. In "wwword" the match for "wword"
  // starts at 1, so a failed try at 0 must not skip the next letter.
  struct {
    std::string text;
    std::string searched;
  } cases[] = {
      {"a Word here", "word"},       {"WORD", "word"},          {"swords", "word"},
      {"wOrD", "WORD"},              {"no such thing", "word"}, {"wor", "word"},
      {"", "x"},                     {"anything", ""},          {"", ""},
      {"ends with word", "word"},    {"word at start", "word"}, {"wwword", "wword"},
      {"12:30 p.m.", "0 P.M"},       {"\x82t\xe9", "\x82T"},    {"\x82t\xe9", "\xa2T"},
      {"caf\xc3\xa9", "CAF\xc3\xa9"}, {"caf\xc3\xa9", "CAF\xc3\x89"}, {"a\tb", "A\tB"},
      {"line end", "END\n"},         {"wo rd", "word"},         {"xyzzy xyZZY", "ZZYX"},
  };
  for (const auto& c : cases) {
    const std::string capitals = upperLetters(c.searched);
    EXPECT_EQ(findCaseBlind(c.text, capitals), upperLetters(c.text).find(capitals)) << '"' << c.text << "\" / \"" << c.searched << '"';
  }
}

TEST(CaseBlindFindTest, TheFirstLetterInEitherCaseAtEveryPlace) {
  const std::string capitals = "AB";
  // The last start is 10, where the pair fills places 10 and 11.
  for (std::size_t at = 0; at + 2 <= 12; ++at) {
    for (const char* pair : {"ab", "Ab", "aB", "AB"}) {
      std::string text(12, 'a');
      text.replace(at, 2, pair);
      // Every other place holds a lone 'a' or 'A' that starts no match.
      EXPECT_EQ(findCaseBlind(text, capitals), at) << text;
    }
  }
  EXPECT_EQ(findCaseBlind("aAaAaAaAaAaA", capitals), std::string_view::npos);
  EXPECT_EQ(findCaseBlind("bbbbbbbbbbba", capitals), std::string_view::npos) << "a first letter last of all starts nothing";
}

}  // namespace
