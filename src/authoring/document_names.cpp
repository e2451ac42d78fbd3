/*
 * Builds the file names of link indexes, from a text's name or from a name as given, so that both
 * end in the same extension.
 */
#include "authoring/document_names.h"

namespace {
const std::string IndexExtension = ".QVF";
}  // namespace

// Without a full stop, find gives npos and the whole name stays.
std::string nameBeforeFirstStop(const std::string& name) { return name.substr(0, name.find('.')); }

std::string newIndexName(const std::string& textName) { return nameBeforeFirstStop(textName) + IndexExtension; }

std::string normalIndexName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The size test must come first, or the subtraction would wrap for shorter names.
  const bool hasExtension =
      upper.size() >= IndexExtension.size() &&
      upper.compare(upper.size() - IndexExtension.size(), IndexExtension.size(), IndexExtension) == 0;
  return hasExtension ? upper : upper + IndexExtension;
}
