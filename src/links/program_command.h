#pragma once

#include <string>

#include "document/text_encoding.h"

#include "document/file_system.h"
#include "screen/variant.h"

// A program link's text was written for a DOS interpreter, which looks in
// the current directory first and is blind to case; a POSIX shell does
// neither. These turn the text into a command line that runs what DOS would
// have run.

// The interpreter program links run through: COMSPEC when it is set; else
// /bin/sh for the authoring program, and for the reading program only when
// its command line allowed programs (none, empty, otherwise): a document
// from elsewhere must not start programs on a J.
std::string commandInterpreterName(Variant variant, bool runPrograms = false);

// The text as one word for a POSIX shell: in single quotes, an embedded
// single quote written as '\''.
std::string shellQuoted(const std::string& text);

// What a program link's text comes to.
struct ProgramCommand {
  int code = 0;             // 0, or 5 for a .COM or .EXE that cannot be started here (a DOS binary)
  bool severalNamed = false;  // several case variants of the first word, none spelled as written: run nothing
  std::string commandLine;  // what the interpreter is handed (empty when nothing may run)
};

// The command line for a program link's text as the line stores it. When
// its first word names a .BAT, .COM or .EXE file, that file is looked up as
// spelled first and blind to case only when one file alone answers; one
// found is run by its path: a .BAT as a script of the interpreter, a .COM
// or .EXE when it is a program of this system. Any other first word is left
// to the interpreter's own search. The rest of the text follows in
// capitals, as does a first word left to the interpreter.
ProgramCommand programCommand(FileSystem& files, const std::string& storedText, const std::string& interpreter,
                              TextEncoding encoding = TextEncoding::Cp437);
