/*
 * Lays names out on a fixed grid of columns and adds the heading for link indexes.
 */
#include "screen/file_list.h"

#include "document/document_names.h"
#include "screen/line_cells.h"

namespace {
// 80 / 14 gives 5 names to a row, starting in columns 1, 15, 29, 43 and 57.
constexpr int NamesPerRow = Console::Columns / FileListColumnWidth;
}  // namespace

void showFileList(Console& console, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int place = static_cast<int>(i % NamesPerRow);
    // The row ends before the sixth name, not after the fifth, so a list of exactly five does not
    // end its row twice.
    if (place == 0 && i > 0) console.endLine();
    console.moveTo(console.currentRow(), 1 + place * FileListColumnWidth);
    writeName(console, names[i], FileListColumnWidth - 1);
  }
  if (!names.empty()) console.endLine();
}

void showIndexList(Console& console, Prompts& prompts, std::vector<std::string> names) {
  for (std::string& name : names) name = nameBeforeFirstStop(name);
  console.endLine();
  prompts.printCentred("Quillvane files found on disk are:");
  console.endLine();
  showFileList(console, names);
  console.endLine();
}
