#include "document/case_blind_find.h"

#include <cstring>

#include "document/letter_case.h"

namespace {

bool matchesAt(const char* at, std::string_view capitals) {
  for (std::size_t k = 1; k < capitals.size(); ++k)
    if (upperLetter(at[k]) != capitals[k]) return false;
  return true;
}

}  // namespace

std::size_t findCaseBlind(std::string_view text, std::string_view capitals) {
  constexpr std::size_t None = std::string_view::npos;
  if (capitals.empty()) return 0;
  if (capitals.size() > text.size()) return None;
  const char first = capitals.front();
  // The first byte may stand in the text in either case: look for both,
  // each found once and looked for again only when passed.
  const char other = (first >= 'A' && first <= 'Z') ? static_cast<char>(first - 'A' + 'a') : first;
  const char* const end = text.data() + (text.size() - capitals.size()) + 1;  // past the last start
  auto next = [end](const char* from, char c) -> const char* {
    if (from >= end) return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
  };
  const char* a = next(text.data(), first);
  const char* b = other == first ? nullptr : next(text.data(), other);
  while (a != nullptr || b != nullptr) {
    const bool takeA = b == nullptr || (a != nullptr && a < b);
    const char* candidate = takeA ? a : b;
    if (matchesAt(candidate, capitals)) return static_cast<std::size_t>(candidate - text.data());
    if (takeA) a = next(candidate + 1, first);
    else b = next(candidate + 1, other);
  }
  return None;
}
