/*
 * Loads a read index into the document, spreading its flat list of links over the link table's
 * four arrays.
 */
#include "document/index_contents.h"

#include <algorithm>

#include "document/document.h"

void takeContents(const IndexContents& contents, Document& document) {
  document.textName = contents.textName;
  document.lineCount = contents.lineCount;
  document.linkCount = contents.linkCount;
  LinkTable& links = document.links;
  // Clears links left from an earlier load.
  for (auto* field : {&links.linkLine, &links.linkFirstColumn, &links.linkLastColumn, &links.linkDestination})
    field->fill(0);
  // Never more than the table or the list holds.
  const int count = std::min({contents.linkCount, LinkTable::Capacity, static_cast<int>(contents.links.size() / 4)});
  for (int i = 1; i <= count; ++i) {
    // The table counts from 1, the list from 0: link 2 is at numbers 4 to 7.
    const std::int16_t* link = &contents.links[4 * static_cast<std::size_t>(i - 1)];
    links.linkLine[i] = link[0];
    links.linkFirstColumn[i] = link[1];
    links.linkLastColumn[i] = link[2];
    links.linkDestination[i] = link[3];
  }
}
