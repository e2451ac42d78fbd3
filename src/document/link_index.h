#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/file_system.h"
#include "document/index_contents.h"

// The link index file: the text name, the line count, the link count and
// four numbers per link, one per line ended by CR LF.

// The result of reading an index: 0 or an error code, with a short reason
// for a program without an error trap to show after the file's name
// ("File STORY.QVF ends early."). The codes of a damaged index:
//   62 ends early ("ends early")
//   13 a value that is not a number
//    6 a number outside the signed 16-bit range
//    9 a line count below 1, a negative link count, more than 1000 links,
//      a file larger than MaxIndexBytes or a first line longer than
//      MaxTextNameBytes
// A file that cannot be read gives the file layer's code with "not found"
// (53, 76, 64) or "cannot be read".
struct IndexReadResult {
  int code = 0;
  std::string reason;
};

// A sound index (a text name and at most 1000 links) is far smaller than
// this, so the rest of a longer file is never read and the file is refused.
constexpr std::size_t MaxIndexBytes = 64 * 1024;
// The longest first line (the text name, without its line end) accepted.
constexpr std::size_t MaxTextNameBytes = 4096;

// Reads the start of an index file for parseIndex: at most one byte more
// than MaxIndexBytes, so that a longer file is told apart and refused
// without being read. 0 or the file layer's code.
int readIndexBytes(FileSystem& files, const std::string& name, std::string& bytes);

// Reads index bytes into the contents, which are left untouched unless the
// whole index is sound. Line numbers, columns and destinations are kept as
// read. Pure: no file access.
IndexReadResult parseIndex(std::string_view bytes, IndexContents& contents);
// As above, into textName, lineCount, linkCount and the links of the
// document (takeContents), which is left untouched unless the index is sound.
IndexReadResult parseIndex(std::string_view bytes, Document& document);

// The bytes saveIndex writes for the document.
std::string formatIndex(const Document& document);

// Reads the index named into the contents, as parseIndex does.
IndexReadResult readIndex(FileSystem& files, const std::string& name, IndexContents& contents);
// Reads the index named into the document, as parseIndex does; indexName is
// the caller's to set.
IndexReadResult readIndex(FileSystem& files, const std::string& name, Document& document);

// Writes the document's index bytes to the file named without ever
// destroying the old one: a temporary file beside it, flushed, then renamed
// over it, a symbolic link of that name followed or replaced as `links`
// says. 0 or the error code.
int writeIndexFile(FileSystem& files, const Document& document, const std::string& name,
                   FileSystem::SymbolicLinks links);

// Writes the document's index to indexName as writeIndexFile does. On
// success clears `modified` (the caller settles the rescue file,
// settleRescue). 0 or the error code.
int saveIndex(FileSystem& files, Document& document);
