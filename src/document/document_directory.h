#pragma once

#include <string>

class FileSystem;

// A document named with a directory is opened where it lives, as a DOS
// user's cd before starting the program did: the program moves to that
// directory, and the name keeps only its last component, so that the text,
// the pictures, the programs, the saved index and the lists all resolve
// where the author put them.

// Enters the directory part of `name`, if it has one, and leaves the last
// component in `name`. 0, or the code of a directory that cannot be
// entered (`name` and the current directory then stay as they were).
int enterDocumentDirectory(FileSystem& files, std::string& name);
