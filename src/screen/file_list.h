#pragma once

#include <string>
#include <vector>

#include "console/console.h"

// Shows file names one after another in columns 14 wide, as many to a row
// as fit in the 80 columns, from column 1 of the current row, and ends the
// row after the last name. A name too long for its column is cut so that at
// least one blank stands before the next.
void showFileList(Console& console, const std::vector<std::string>& names);

// The width of a column of the list.
constexpr int FileListColumnWidth = 14;
