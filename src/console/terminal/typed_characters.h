#pragma once

#include <cwchar>
#include <string>
#include <vector>

// The characters in the bytes a terminal sends, in the character set of
// the locale. A byte that cannot begin or continue a character is dropped
// alone: what follows it is read afresh, so one stray byte in a paste or
// from a terminal in another character set costs only itself. A character
// cut between two reads is finished by the next.
class TypedCharacters {
 public:
  // Takes one byte; the characters it completes go to `out`.
  void take(unsigned char byte, std::vector<char32_t>& out);
  // A key that is no character came between: a character begun before it
  // is given up.
  void interrupt();

 private:
  void decode(std::vector<char32_t>& out);

  std::string pending_;
};
