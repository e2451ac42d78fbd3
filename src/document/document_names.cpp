#include "document/document_names.h"
#include "document/letter_case.h"

namespace {
const std::string IndexExtension = ".QVF";
}  // namespace

std::string nameBeforeFirstStop(const std::string& name) { return name.substr(0, name.find('.')); }

std::string newIndexName(const std::string& textName) { return nameBeforeFirstStop(textName) + IndexExtension; }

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
  return nameBeforeFirstStop(upper) + IndexExtension;
}
