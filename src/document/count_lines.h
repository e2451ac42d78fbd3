#pragma once

#include <string>

class FileSystem;

// The most lines a source text may have (lineCount is a signed 16-bit count).
constexpr int MaxTextLines = 32767;

// Counts the lines of a text for a new document, by the same line rules as
// every other read. Counting stops at MaxTextLines + 1, so a result above
// MaxTextLines means "too many". 0 or the error code.
int countLines(FileSystem& files, const std::string& textName, int& lineCount);
