#pragma once

#include <string>
#include <string_view>

// Capitals as the system makes them everywhere (names, link words, search
// text): the letters a to z only; every other byte, codes above 127
// included, stays as it is.
char upperLetter(char c);
std::string upperLetters(std::string_view text);
