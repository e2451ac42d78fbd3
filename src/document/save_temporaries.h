#pragma once

#include <string>

// The hidden temporaries a save writes beside the file it replaces:
// ".qvsave-<pid>-<n>.tmp", named by the process that made them.

// A name of that form for this process, unused in the directory now.
std::string freshTemporaryPath(const std::string& directory);

// Removes the temporaries in the directory whose process no longer runs:
// what a save killed between writing and renaming left behind. Those of
// running processes (this one included) are never touched.
void removeStaleTemporaries(const std::string& directory);
