/*
 * Folds by a plain range test on a to z, whatever the locale.
 */
#include "document/letter_case.h"

char upperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperLetters(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperLetter(c);
  return upper;
}
