#include "harness/session_test.h"

void SessionTest::load(const std::string& text, int lineCount,
                       std::initializer_list<std::array<int, 4>> links) {
  dir.write("TEXT.TXT", text);
  Document& d = session.document;
  d.indexName = "TEXT.QVF";
  d.textName = "TEXT.TXT";
  d.lineCount = lineCount;
  d.linkCount = 0;
  for (const auto& l : links) {
    d.linkCount += 1;
    d.links.linkLine[d.linkCount] = static_cast<std::int16_t>(l[0]);
    d.links.linkFirstColumn[d.linkCount] = static_cast<std::int16_t>(l[1]);
    d.links.linkLastColumn[d.linkCount] = static_cast<std::int16_t>(l[2]);
    d.links.linkDestination[d.linkCount] = static_cast<std::int16_t>(l[3]);
  }
  d.topLine = 0;
  d.modified = false;
  ASSERT_EQ(d.window.fillAtLoad(files, d.textName, lineCount), 0);
}
