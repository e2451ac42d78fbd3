/*
 * Checks the handling of DOS file names: splitting a path into components, matching wildcard
 * patterns, ordering a listing, and choosing a directory entry whose spelling differs only in
 * case. The last has two forms: one settles on an entry when several variants exist, the other
 * refuses to choose between them.
 */
#include "document/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/error_code.h"

namespace {

// Brackets show where each component begins and ends, and a leading slash marks an absolute path.
std::string joined(const DosPath& path) {
  std::string text = path.absolute ? "/" : "";
  for (const auto& part : path.components) text += "[" + part + "]";
  return text;
}

// A drive letter is dropped and does not make a path absolute: "C:\DOCS\STORY.TXT" does so by its
// backslash, while "c:STORY.TXT" stays relative. Doubled slashes give no empty component, but a
// path ending in a separator has no file name and is refused.
TEST(DosNamesTest, NamesWrittenOnDosAreTakenApart) {
  struct Case {
    const char* name;
    int code;
    const char* parts;
  };
  const Case cases[] = {
      {"STORY.TXT", 0, "[STORY.TXT]"},
      {"..\\STORY.TXT", 0, "[..][STORY.TXT]"},
      {"C:\\DOCS\\STORY.TXT", 0, "/[DOCS][STORY.TXT]"},
      {"c:STORY.TXT", 0, "[STORY.TXT]"},
      {"docs/sub\\a.qvf", 0, "[docs][sub][a.qvf]"},
      {"/tmp//x", 0, "/[tmp][x]"},
      {"", ErrorCode::BadFileName, ""},
      {"C:", ErrorCode::BadFileName, ""},
      {"*.TXT", ErrorCode::BadFileName, ""},
      {"A?.TXT", ErrorCode::BadFileName, ""},
      {"DOCS\\", ErrorCode::BadFileName, ""},
  };
  for (const Case& c : cases) {
    DosPath path;
    EXPECT_EQ(splitDosPath(c.name, path), c.code) << c.name;
    if (c.code == 0) {
      EXPECT_EQ(joined(path), c.parts) << c.name;
    }
  }
  DosPath path;
  // The length 3 keeps the zero byte and the B in the string; without it the name would be just
  // "A".
  EXPECT_EQ(splitDosPath(std::string("A\0B", 3), path), ErrorCode::BadFileName);
  EXPECT_EQ(splitDosPath(std::string(256, 'x'), path), ErrorCode::BadFileName);
}

// Name and extension are matched apart, split at the last stop: "a.b.QVF" fits "*.QVF" and
// "story.qvf.bak" does not. Hence "*" takes "STORY" but not "STORY.TXT", while "*.*" also takes a
// name without an extension.
TEST(DosNamesTest, PatternsMatchAsOnDos) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"story.qvf", "*.QVF", true},   {"STORY.QVF", "*.qvf", true},   {"story.txt", "*.QVF", false},
      {"story.qvf.bak", "*.QVF", false}, {"a.b.QVF", "*.QVF", true}, {"NOTES", "*.*", true},
      {"NOTES", "*.QVF", false},      {"x.qvfx", "*.QVF", false},     {"STORY.TXT", "ST?RY.*", true},
      {"STORY.TXT", "S*Y.T*", true},  {"STORY.TXT", "*", false},      {"STORY", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesDosPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// "_x" comes last because the underscore sorts after the capitals, though before the small
// letters. Names equal but for case fall back to byte order, so "A.TXT" precedes "a.txt".
TEST(DosNamesTest, ListingOrderIsBlindToCaseWithBytesBreakingTies) {
  std::vector<std::string> names = {"b.txt", "A.TXT", "a.txt", "C.txt", "_x", "B.TXT"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return nameBeforeBlindToCase(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "a.txt", "B.TXT", "b.txt", "C.txt", "_x"}));
}

TEST(DosNamesTest, AnExactNameWinsOverItsCaseVariants) {
  const std::vector<std::string> entries = {"story.qvf", "Story.QVF", "STORY.QVF", "other"};
  EXPECT_EQ(pickCaseVariant("story.qvf", entries), "story.qvf");
  EXPECT_EQ(pickCaseVariant("STORY.qvf", entries), "STORY.QVF");  // first in byte order
  EXPECT_EQ(pickCaseVariant("missing", entries), std::nullopt);
}

// An exact spelling wins wherever it stands among the entries. Without one, a single variant is
// taken; two or more give no entry and set several, which tells that case from a name not found at
// all.
TEST(DosNamesTest, ANameNotToBeGuessedTakesOnlyItsSpellingOrItsOnlyVariant) {
  struct Case {
    std::string wanted;
    std::vector<std::string> entries;
    std::optional<std::string> entry;
    bool several;
  };
  const Case cases[] = {
      {"setup.exe", {"Setup.exe", "setup.exe", "x"}, "setup.exe", false},
      {"setup.exe", {"setup.exe", "Setup.exe"}, "setup.exe", false},
      {"SETUP.EXE", {"Setup.exe"}, "Setup.exe", false},
      {"SETUP.EXE", {"Setup.exe", "setup.exe"}, std::nullopt, true},
      {"SeTuP.exe", {"setup.exe", "Setup.exe", "SETUP.EXE"}, std::nullopt, true},
      {"setup.exe", {"setup.ex", "other"}, std::nullopt, false},
      {"setup.exe", {}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const OnlyVariant found = pickOnlyCaseVariant(c.wanted, c.entries);
    EXPECT_EQ(found.entry, c.entry) << c.wanted;
    EXPECT_EQ(found.several, c.several) << c.wanted;
  }
}

}  // namespace
