#pragma once

#include <string>

// The program's arguments as the one command tail the programs take: the
// words joined by single blanks.
std::string commandTail(int argc, char** argv);
