#pragma once

#include <optional>
#include <string>

// A path name made independent of the working directory, without the
// filesystem library (it would bring the C++ locale machinery into the
// programs' start-up).

// The path from the root: a relative path is taken from the working
// directory, then made lexically normal (no empty, "." or ".." components;
// a path that ended in a separator, "." or ".." keeps one trailing "/").
// Nothing when path is empty or the working directory is unknown.
std::optional<std::string> absolutePath(const std::string &path);
