#pragma once

#include <string>

#include "document/file_system.h"
#include "document/text_encoding.h"

// Looks up the file a link word names, as the text spells it. A code page
// 437 text's word with bytes above 127 is looked up by those bytes first
// and, when no file answers, by the UTF-8 form of its characters, which is
// what a DOS file copied to Linux usually carries as its name.
FileSystem::WrittenName resolveLinkFile(FileSystem& files, const std::string& word, TextEncoding encoding,
                                        std::string& path);
