#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Document;

// What a link index holds, before a document takes it: its links as four
// numbers each, so that an index read but not yet loaded keeps only the
// links it has instead of a whole link table.
struct IndexContents {
  std::string textName;            // as line 1 of the index holds it
  int lineCount = 0;               // 1 to 32767
  int linkCount = 0;               // 0 to 1000
  std::vector<std::int16_t> links;  // per link: line, first column, last column, destination
};

// Gives the document the contents' text name, counts and links; the link
// table's entries beyond linkCount become zero.
void takeContents(const IndexContents& contents, Document& document);
