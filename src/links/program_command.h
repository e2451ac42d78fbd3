#pragma once

#include <string>

#include "document/file_system.h"
#include "screen/variant.h"

// A program link's text was written for a DOS interpreter, which looks in
// the current directory first and is blind to case; a POSIX shell does
// neither. These turn the text into a command line that runs what DOS would
// have run.

// The interpreter program links run through: COMSPEC when it is set; else
// /bin/sh for the authoring program and none (empty) for the reading program.
std::string commandInterpreterName(Variant variant);

// The text as one word for a POSIX shell: in single quotes, an embedded
// single quote written as '\''.
std::string shellQuoted(const std::string& text);

// The command line for a program link's text. When its first word names a
// .BAT, .COM or .EXE file that resolves in the file layer, that file is run
// by its path: a .BAT as a script of the interpreter, a .COM or .EXE when it
// is a program of this system. Any other first word is left to the
// interpreter's own search. The rest of the text follows unchanged.
// 0, or 5 for a .COM or .EXE file that cannot be started here (a DOS binary).
int programCommand(FileSystem& files, const std::string& linkText, const std::string& interpreter,
                   std::string& commandLine);
