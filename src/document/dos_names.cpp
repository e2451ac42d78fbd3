/*
 * Takes DOS path names apart and compares, orders and matches names without regard to letter case.
 * The comparisons fold both sides through upperLetter, and the two pick functions search a
 * directory's entries with them, differing in what they do when several variants answer. Nothing
 * here touches the disk: callers supply the entries.
 */
#include "document/dos_names.h"

#include <algorithm>

#include "document/error_code.h"
#include "document/letter_case.h"

namespace {

// The longest name a Linux directory entry can hold.
constexpr std::size_t MaxComponentLength = 255;

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// `*` and `?` matching of one part (name or extension), blind to case.
bool matchesPart(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || upperLetter(pattern[p]) == upperLetter(text[t]))) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing, and resumeAt marks where its run would grow.
      starAt = p++;
      resumeAt = t;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the latest star swallows one more character and matching restarts behind it:
      // `*AB` on AAB fails at the second A, then succeeds from there.
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Splits at the last full stop; a name without one has an empty extension.
std::pair<std::string_view, std::string_view> nameAndExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

int splitDosPath(std::string_view name, DosPath& path) {
  path = {};
  // The drive goes before the root test, so C:STORY.TXT stays relative and C:\STORY.TXT is
  // absolute.
  if (name.size() >= 2 && name[1] == ':' && isDriveLetter(name[0])) name.remove_prefix(2);
  if (name.empty()) return ErrorCode::BadFileName;
  // The length 3 is given because a plain literal would end at its leading NUL.
  if (name.find_first_of(std::string_view("\0*?", 3)) != std::string_view::npos) {
    return ErrorCode::BadFileName;
  }
  const char last = name.back();
  if (last == '/' || last == '\\') return ErrorCode::BadFileName;
  path.absolute = name.front() == '/' || name.front() == '\\';
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.size() > MaxComponentLength) return ErrorCode::BadFileName;
    // Leading and doubled separators yield empty parts, which are dropped.
    if (!part.empty()) path.components.emplace_back(part);
    start = end + 1;
  }
  return path.components.empty() ? ErrorCode::BadFileName : ErrorCode::None;
}

bool sameNameBlindToCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperLetter(x) == upperLetter(y); });
}

bool nameBeforeBlindToCase(std::string_view a, std::string_view b) {
  const bool folded = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return static_cast<unsigned char>(upperLetter(x)) < static_cast<unsigned char>(upperLetter(y)); });
  if (folded) return true;
  // Not before can also mean after; only names equal but for case go on to the byte order, where
  // STORY precedes story.
  if (!sameNameBlindToCase(a, b)) return false;
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

// A pattern without a full stop has an empty extension, so `*` matches README but not STORY.TXT.
bool matchesDosPattern(std::string_view name, std::string_view pattern) {
  const auto [base, extension] = nameAndExtension(name);
  const auto [patternBase, patternExtension] = nameAndExtension(pattern);
  return matchesPart(base, patternBase) && matchesPart(extension, patternExtension);
}

std::optional<std::string> pickCaseVariant(std::string_view wanted, const std::vector<std::string>& entries) {
  const std::string* best = nullptr;
  for (const std::string& entry : entries) {
    if (entry == wanted) return entry;
    // The smallest variant wins whatever order the entries come in: for story, STORY beats Story.
    if (sameNameBlindToCase(entry, wanted) && (best == nullptr || entry < *best)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

OnlyVariant pickOnlyCaseVariant(std::string_view wanted, const std::vector<std::string>& entries) {
  OnlyVariant found;
  int variants = 0;
  for (const std::string& entry : entries) {
    if (entry == wanted) return {entry, false};
    // Only the first variant is kept, but the scan goes on, since an exact spelling further down
    // still wins.
    if (sameNameBlindToCase(entry, wanted) && ++variants == 1) found.entry = entry;
  }
  if (variants > 1) return {std::nullopt, true};
  return found;
}
