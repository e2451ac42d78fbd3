/*
 * Builds the document a session test works on, as loaded state in memory and as index file bytes.
 * loadDocument must write the text before fillAtLoad reads it back through the session's files,
 * and it passes each link to setLink.
 */
#include "harness/session_test.h"

#include <cstdint>

void setLink(Document& document, int i, const LinkEntry& link) {
  LinkTable& t = document.links;
  t.linkLine[i] = static_cast<std::int16_t>(link[0]);
  t.linkFirstColumn[i] = static_cast<std::int16_t>(link[1]);
  t.linkLastColumn[i] = static_cast<std::int16_t>(link[2]);
  t.linkDestination[i] = static_cast<std::int16_t>(link[3]);
}

void loadDocument(TempDir& dir, Session& session, const std::string& text, int lineCount,
                  const std::vector<LinkEntry>& links) {
  dir.write("TEXT.TXT", text);
  Document& d = session.document;
  d.indexName = "TEXT.QVF";
  d.textName = "TEXT.TXT";
  d.lineCount = lineCount;
  d.linkCount = 0;
  // The count goes up before the call, so links fill entries 1 to linkCount and entry 0 is left
  // alone.
  for (const LinkEntry& l : links) setLink(d, ++d.linkCount, l);
  d.topLine = 0;
  d.modified = false;
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_EQ(d.window.fillAtLoad(session.files, d.textName, lineCount), 0);
}

std::string indexBytes(const std::string& textName, int lineCount, const std::vector<LinkEntry>& links) {
  std::string bytes = textName + "\r\n" + std::to_string(lineCount) + "\r\n" + std::to_string(links.size()) + "\r\n";
  for (const LinkEntry& link : links)
    for (int value : link) bytes += std::to_string(value) + "\r\n";
  return bytes;
}
