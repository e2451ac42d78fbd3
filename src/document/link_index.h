#pragma once

#include <string>
#include <string_view>

#include "document/document.h"

class FileSystem;

// The link index file: the text name, the line count, the link count and
// four numbers per link, one per line ended by CR LF.

// The result of reading an index: 0 or an error code, with a short reason
// for a program without an error trap to show.
struct IndexReadResult {
  int code = 0;
  std::string reason;
};

// Reads index bytes into textName, lineCount, linkCount and the links of the
// document. Pure: no file access.
IndexReadResult parseIndex(std::string_view bytes, Document& document);

// The bytes saveIndex writes for the document.
std::string formatIndex(const Document& document);

// Reads the index named into the document.
IndexReadResult readIndex(FileSystem& files, const std::string& name, Document& document);

// Writes the document's index to indexName without ever destroying the old
// one: a temporary file beside it, flushed, then renamed over it. Clears
// `modified` on success. 0 or the error code.
int saveIndex(FileSystem& files, Document& document);
