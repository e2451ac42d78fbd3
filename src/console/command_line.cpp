/*
 * Builds one string from argv[1] onwards, empty when no arguments follow.
 */
#include "console/command_line.h"

std::string commandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}
