/*
 * Checks how typed bytes become characters under the locale in force. Bytes go in one at a time
 * and the decoder keeps an unfinished character between calls, so the tests cover stray bytes,
 * characters cut in two and a key that comes between. Each test sets its locale before it makes a
 * decoder.
 */
#include "console/terminal/typed_characters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Sets a locale's character type for one test and puts the old one back.
class LocaleCharacters {
 public:
  // The name is copied into a string, because a later setlocale call may overwrite what the
  // pointer refers to.
  explicit LocaleCharacters(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    set_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleCharacters() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  bool set() const { return set_; }

 private:
  std::string saved_;
  bool set_ = false;
};

// Returns just the characters completed by these bytes; one only begun stays in the decoder for
// the next call.
std::u32string typed(TypedCharacters& characters, const std::string& bytes) {
  std::vector<char32_t> out;
  for (char b : bytes) characters.take(static_cast<unsigned char>(b), out);
  return std::u32string(out.begin(), out.end());
}

TEST(TypedCharacters, AStrayByteCostsOnlyItselfInUtf8) {
  LocaleCharacters locale("C.UTF-8");
  ASSERT_TRUE(locale.set());
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string characters;
  };
  const Case cases[] = {
      {"plain", "abc", U"abc"},
      {"accents and wide", "na\xc3\xafve \xe6\x97\xa5", U"na\u00efve \u65e5"},
      {"a byte no character has", "a\xff" "bcd", U"abcd"},
      {"a lone continuation byte", "a\x80" "b", U"ab"},
      {"a Latin-1 letter", "na\xefve", U"nave"},
      {"a lead byte cut short", "\xe6\x97" "x", U"x"},
      {"an overlong form", "\xc0\xaf" "z", U"z"},
      {"an emoji", "\xf0\x9f\x98\x80!", U"\U0001F600!"},
  };
  for (const Case& c : cases) {
    // A new decoder for each case, so that no unfinished bytes reach the next one.
    TypedCharacters characters;
    EXPECT_EQ(typed(characters, c.bytes), c.characters) << c.name;
  }
}

TEST(TypedCharacters, ACharacterCutBetweenReadsIsFinishedByTheNext) {
  LocaleCharacters locale("C.UTF-8");
  ASSERT_TRUE(locale.set());
  TypedCharacters characters;
  EXPECT_EQ(typed(characters, "a\xe6"), U"a");
  EXPECT_EQ(typed(characters, "\x97\xa5" "b"), U"\u65e5b");
}

TEST(TypedCharacters, AKeyBetweenGivesUpTheCharacterBegun) {
  LocaleCharacters locale("C.UTF-8");
  ASSERT_TRUE(locale.set());
  TypedCharacters characters;
  EXPECT_EQ(typed(characters, "\xe6\x97"), U"");
  characters.interrupt();
  // Without the interruption 0xA5 would complete U+65E5. Now it is a stray continuation byte and
  // is dropped, and the c after it is kept.
  EXPECT_EQ(typed(characters, "\xa5" "c"), U"c");
}

TEST(TypedCharacters, OutsideAsciiIsDroppedInTheCLocale) {
  LocaleCharacters locale("C");
  ASSERT_TRUE(locale.set());
  TypedCharacters characters;
  EXPECT_EQ(typed(characters, "na\xc3\xafve"), U"nave");
}

}  // namespace
