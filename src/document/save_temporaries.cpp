/*
 * Names the temporaries of a save and clears away those whose process has ended. The process
 * number inside the name is the only link between the two: freshTemporaryPath writes it, and
 * ownerOf reads it back for removeStaleTemporaries, so both must keep to the same form.
 */
#include "document/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "document/posix_paths.h"

namespace {

constexpr std::string_view Prefix = ".qvsave-";
constexpr std::string_view Suffix = ".tmp";

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The process that made a temporary of ours, or 0 for any other name.
pid_t ownerOf(std::string_view name) {
  // The size test keeps the subtractions below from wrapping on a name shorter than prefix and
  // suffix together.
  if (name.substr(0, Prefix.size()) != Prefix || name.size() < Prefix.size() + Suffix.size()) return 0;
  if (name.substr(name.size() - Suffix.size()) != Suffix) return 0;
  std::string_view middle = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = middle.substr(0, dash);
  // Nine digits at most, so the number fits pid_t; ".qvsave-120-3.tmp" gives 120.
  if (!allDigits(pid) || !allDigits(middle.substr(dash + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::atol(std::string(pid).c_str()));
}

bool processRuns(pid_t pid) {
  // EPERM: it runs, under another user.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string freshTemporaryPath(const std::string& directory) {
  static unsigned counter = 0;
  // Only picks a name, creating nothing. lstat also counts a dangling link as taken, and any
  // failure of it ends the search.
  for (;;) {
    const std::string path = joinPath(directory, std::string(Prefix) + std::to_string(::getpid()) + "-" +
                                                     std::to_string(++counter) + std::string(Suffix));
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return path;
  }
}

void removeStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = ownerOf(entry->d_name);
    // A number taken over by a newer process keeps the file until that one ends too.
    if (owner <= 0 || owner == self || processRuns(owner)) continue;
    struct stat info {};
    // Only plain files: a directory or link of that name is nobody's debris.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}
