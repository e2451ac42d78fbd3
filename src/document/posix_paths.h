#pragma once

#include <string>

// The directory and the name joined with one separator; an empty directory
// leaves the name as it is.
std::string joinPath(const std::string& directory, const std::string& name);

// The directory part of a path: empty for a bare name, "/" for one in the root.
std::string directoryOf(const std::string& path);
