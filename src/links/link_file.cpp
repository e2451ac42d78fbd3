/*
 * Tries a link word's own bytes as a file name, then, if still missing, its UTF-8 form.
 */
#include "links/link_file.h"

#include <algorithm>

#include "console/cp437_unicode.h"

FileSystem::WrittenName resolveLinkFile(FileSystem& files, const std::string& word, TextEncoding encoding,
                                        std::string& path) {
  const FileSystem::WrittenName found = files.resolveAsWritten(word, path);
  if (found != FileSystem::WrittenName::Missing || encoding != TextEncoding::Cp437) return found;
  // Where char is signed these bytes are negative, so without the cast none would exceed 127.
  const bool high = std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (!high) return found;
  return files.resolveAsWritten(Cp437Unicode::table().toUtf8(word), path);
}
