#include "document/document_names.h"
#include "document/letter_case.h"

namespace {
const std::string IndexExtension = ".QVF";

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the last component begins: after the last separator, else after a
// leading drive colon, else at the start.
std::size_t lastComponentStart(const std::string& name) {
  const std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string::npos) return separator + 1;
  if (name.size() >= 2 && name[1] == ':' && isDriveLetter(name[0])) return 2;
  return 0;
}

// The name with its last component cut at that component's first full stop.
std::string cutLastComponent(const std::string& name) {
  const std::size_t start = lastComponentStart(name);
  return name.substr(0, start) + nameBeforeFirstStop(name.substr(start));
}
}  // namespace

std::string directoryPart(const std::string& name) { return name.substr(0, lastComponentStart(name)); }

std::string lastComponent(const std::string& name) { return name.substr(lastComponentStart(name)); }

std::string nameBeforeFirstStop(const std::string& name) { return name.substr(0, name.find('.')); }

std::string newIndexName(const std::string& textName) { return cutLastComponent(textName) + IndexExtension; }

std::string normalIndexName(const std::string& name) {
  const std::string upper = upperLetters(name);
  const bool hasExtension =
      upper.size() >= IndexExtension.size() &&
      upper.compare(upper.size() - IndexExtension.size(), IndexExtension.size(), IndexExtension) == 0;
  return hasExtension ? upper : upper + IndexExtension;
}

std::string readingIndexName(const std::string& name) {
  std::string upper = upperLetters(name);
  upper.erase(upper.find_last_not_of(' ') + 1);
  return cutLastComponent(upper) + IndexExtension;
}
