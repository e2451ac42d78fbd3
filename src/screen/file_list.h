#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "screen/prompts.h"

// Shows file names one after another in columns 14 wide, as many to a row
// as fit in the 80 columns, from column 1 of the current row, and ends the
// row after the last name. A name too long for its column is cut so that at
// least one blank stands before the next.
void showFileList(Console& console, const std::vector<std::string>& names);

// The width of a column of the list.
constexpr int FileListColumnWidth = 14;

// The room of the lists: every file for a new document, link indexes.
constexpr std::size_t AllFilesRoom = 800;
constexpr std::size_t IndexFilesRoom = 50;

// The list of link indexes as both programs show it: a blank row, the
// heading centred, a blank row, the names cut at their first full stop, and
// a blank row after them.
void showIndexList(Console& console, Prompts& prompts, std::vector<std::string> names);
