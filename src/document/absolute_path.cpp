#include "document/absolute_path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// The working directory, or nothing when it cannot be told.
std::optional<std::string> workingDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.c_str());
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

// Drops a rooted path's empty and "." components and each ".." with the
// component before it; a path whose last component was empty, "." or ".."
// keeps a trailing separator unless only the root is left.
std::string lexicallyNormal(const std::string &rooted) {
  if (rooted.find_first_not_of('/') == std::string::npos) return rooted;  // only the root, as typed
  std::vector<std::string> kept;
  std::string part;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = rooted.find('/', start);
    if (end == std::string::npos) end = rooted.size();
    part = rooted.substr(start, end - start);
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (!part.empty() && part != ".") {
      kept.push_back(part);
    }
    if (end == rooted.size()) break;
    start = end + 1;
  }
  std::string normal;
  for (const std::string &name : kept) normal += "/" + name;
  const bool directoryOnly = part.empty() || part == "." || part == "..";
  if (normal.empty() || directoryOnly) normal += "/";
  return normal;
}

}  // namespace

std::optional<std::string> absolutePath(const std::string &path) {
  if (path.empty()) return std::nullopt;
  if (path.front() == '/') return lexicallyNormal(path);
  const std::optional<std::string> directory = workingDirectory();
  if (!directory) return std::nullopt;
  return lexicallyNormal(*directory + "/" + path);
}
