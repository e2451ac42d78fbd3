#pragma once

#include <cstdint>
#include <string>

#include "document/line_window.h"
#include "document/link_table.h"

// The one loaded document: its two file names, its size, its links, the
// lines held in memory and the page shown.
struct Document {
  explicit Document(WindowForm form) : window(form) {}

  std::string indexName;  // the link index that saveIndex writes
  std::string textName;   // as line 1 of the index holds it
  int lineCount = 0;      // 1 to 32767
  int linkCount = 0;      // 0 to 1000
  LinkTable links;
  bool modified = false;  // authoring program only
  LineWindow window;
  int topLine = 0;        // source lines above screen row 1
};
