#include "document/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <new>

#include "document/dos_names.h"
#include "document/error_code.h"
#include "document/posix_errors.h"
#include "document/posix_file_writer.h"
#include "document/posix_line_reader.h"
#include "document/posix_paths.h"
#include "document/save_temporaries.h"

namespace {

// How many names createTemporary tries before it gives up.
constexpr int TemporaryAttempts = 100;
// How many symbolic links a saved name may pass through.
constexpr int MaxLinkHops = 40;

// The entry names of a directory; an unreadable directory has none.
std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> entries;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* entry = ::readdir(dir)) entries.emplace_back(entry->d_name);
  ::closedir(dir);
  return entries;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Finds one component in a directory: 0 with the name on disk, or a code
// (found stays empty when nothing matches, and `several` is set when only
// one variant may answer and more do).
int findComponent(const std::string& directory, const std::string& wanted, FileAccess access,
                  PosixFileSystem::Variants variants, std::string& found, bool& several) {
  found.clear();
  if (wanted == "." || wanted == "..") {
    found = wanted;
    return ErrorCode::None;
  }
  struct stat info {};
  if (::lstat(joinPath(directory, wanted).c_str(), &info) == 0) {
    found = wanted;
    return ErrorCode::None;
  }
  if (errno != ENOENT) return errorFromErrno(errno, access);
  if (variants == PosixFileSystem::Variants::OnlyOne) {
    const OnlyVariant only = pickOnlyCaseVariant(wanted, entriesOf(directory));
    if (only.entry) found = *only.entry;
    several = only.several;
  } else if (auto variant = pickCaseVariant(wanted, entriesOf(directory))) {
    found = *variant;
  }
  return ErrorCode::None;
}

// A name that is a symbolic link stands for the file the link points to:
// a save writes that file and leaves the link a link. A link to a missing
// file leads to that file, which the save then creates.
int followLinks(std::string& path) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? ErrorCode::None : errorFromErrno(errno, FileAccess::Write);
    if (!S_ISLNK(info.st_mode)) return ErrorCode::None;
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return errorFromErrno(errno, FileAccess::Write);
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : joinPath(directoryOf(path), target);
  }
  return errorFromErrno(ELOOP, FileAccess::Write);
}

// What tells this version of a file from a later one.
FileStamp stampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changedNs = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  return stamp;
}

// A new file that takes the place of an old one takes its mode. An index
// the author named takes its owner and group too, as far as this process
// may give them (a group of its own, or any owner for the superuser), so
// that whoever could save it before still can; a file of the program's own
// keeps the saver's, whoever left a file of that name.
void takeOwnersAndMode(int descriptor, const struct stat& old, FileSystem::SymbolicLinks links) {
  if (links == FileSystem::SymbolicLinks::Followed && ::fchown(descriptor, old.st_uid, old.st_gid) != 0)
    (void)::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
  // After the owner: a change of owner strips the set-id bits.
  ::fchmod(descriptor, old.st_mode & 07777);
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string currentDirectory, TemporaryForm temporaries)
    : currentDirectory_(std::move(currentDirectory)), temporaries_(temporaries) {
  // Temporary names handed out are paths; they must mean the same when they
  // come back, so a relative starting directory is made absolute.
  if (!currentDirectory_.empty() && currentDirectory_.front() != '/') {
    if (char* here = ::getcwd(nullptr, 0)) {
      currentDirectory_ = joinPath(here, currentDirectory_);
      std::free(here);
    }
  }
}

int PosixFileSystem::resolve(const std::string& name, Purpose purpose, std::string& path, Variants variants,
                             bool* several) const {
  path.clear();
  bool ambiguous = false;
  if (several != nullptr) *several = false;
  DosPath parts;
  if (const int code = splitDosPath(name, parts); code != ErrorCode::None) return code;
  const FileAccess access = purpose == Purpose::Create ? FileAccess::Write : FileAccess::Read;
  std::string directory = parts.absolute ? std::string("/") : currentDirectory_;
  const std::size_t last = parts.components.size() - 1;
  std::string found;
  for (std::size_t i = 0; i < last; ++i) {
    if (const int code = findComponent(directory, parts.components[i], access, variants, found, ambiguous);
        code != ErrorCode::None) {
      return code;
    }
    if (ambiguous && several != nullptr) *several = true;
    if (found.empty()) return ambiguous ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    directory = joinPath(directory, found);
    if (!isDirectory(directory)) return ErrorCode::PathNotFound;
  }
  if (const int code = findComponent(directory, parts.components[last], access, variants, found, ambiguous);
      code != ErrorCode::None) {
    return code;
  }
  if (ambiguous) {
    if (several != nullptr) *several = true;
    return ErrorCode::FileNotFound;
  }
  if (found.empty()) {
    if (purpose == Purpose::Open) return ErrorCode::FileNotFound;
    found = parts.components[last];
  }
  path = joinPath(directory, found);
  return ErrorCode::None;
}

bool PosixFileSystem::exists(const std::string& name) {
  std::string path;
  if (resolve(name, Purpose::Open, path) != ErrorCode::None) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int PosixFileSystem::listFiles(std::string_view pattern, const ListOptions& options,
                               std::vector<std::string>& names) {
  names.clear();
  const std::string directory = currentDirectory_.empty() ? std::string(".") : currentDirectory_;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) {
    return errno == ENOENT ? ErrorCode::PathNotFound : errorFromErrno(errno, FileAccess::Read);
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.front() == '.' && !options.includeHidden) continue;
    if (!matchesDosPattern(name, pattern)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return nameBeforeBlindToCase(a, b); });
  if (names.size() > options.maxNames) names.resize(options.maxNames);
  return ErrorCode::None;
}

int PosixFileSystem::modifiedAt(const std::string& name, std::int64_t& time) {
  time = 0;
  std::string path;
  if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) return code;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errorFromErrno(errno, FileAccess::Read);
  if (!S_ISREG(info.st_mode)) return ErrorCode::PathFileAccessError;
  time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return ErrorCode::None;
}

std::optional<std::string> PosixFileSystem::currentDirectory() {
  if (!currentDirectory_.empty()) return currentDirectory_;
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) return std::nullopt;
  return std::string(path);
}

std::optional<FileStamp> PosixFileSystem::currentStamp(const std::string& name) {
  std::string path;
  if (resolve(name, Purpose::Open, path) != ErrorCode::None) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return stampOf(info);
}

int PosixFileSystem::openForReading(const std::string& name, int& descriptor, FileStamp& opened) const {
  descriptor = -1;
  std::string path;
  if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) return code;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return errorFromErrno(errno, FileAccess::Read);
  struct stat info {};
  if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(file);
    return ErrorCode::PathFileAccessError;
  }
  descriptor = file;
  opened = stampOf(info);
  return ErrorCode::None;
}

int PosixFileSystem::readWhole(const std::string& name, std::string& bytes) {
  return readStart(name, std::numeric_limits<std::size_t>::max(), bytes);
}

int PosixFileSystem::readStart(const std::string& name, std::size_t limit, std::string& bytes) {
  bytes.clear();
  int descriptor = -1;
  FileStamp opened;
  if (const int code = openForReading(name, descriptor, opened); code != ErrorCode::None) return code;
  int code = ErrorCode::None;
  try {
    // Straight into the result up to the length the file had when opened,
    // and one byte more to see its end; a file that has grown meanwhile is
    // read on in small steps.
    const std::size_t expected = static_cast<std::size_t>(std::max<std::int64_t>(opened.size, 0)) + 1;
    constexpr std::size_t Step = 4096;
    while (bytes.size() < limit) {
      const std::size_t at = bytes.size();
      const std::size_t wanted = std::min(at < expected ? expected - at : Step, limit - at);
      bytes.resize(at + wanted);
      const ssize_t got = ::read(descriptor, bytes.data() + at, wanted);
      bytes.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        code = errorFromErrno(errno, FileAccess::Read);
        break;
      }
      if (got == 0) break;
    }
  } catch (const std::bad_alloc&) {
    code = ErrorCode::OutOfMemory;
  }
  ::close(descriptor);
  if (code != ErrorCode::None) bytes.clear();
  return code;
}

int PosixFileSystem::openLines(const std::string& name, std::unique_ptr<LineReader>& reader) {
  reader.reset();
  int descriptor = -1;
  FileStamp opened;
  if (const int code = openForReading(name, descriptor, opened); code != ErrorCode::None) return code;
  try {
    if (!readBuffer_ || readBuffer_.use_count() > 1)
      readBuffer_ = std::make_shared<std::vector<char>>(PosixLineReader::BufferSize);
    reader = std::make_unique<PosixLineReader>(descriptor, opened, readBuffer_);
  } catch (const std::bad_alloc&) {
    ::close(descriptor);
    return ErrorCode::OutOfMemory;
  }
  return ErrorCode::None;
}

int PosixFileSystem::savedPath(const std::string& name, std::string& path, SymbolicLinks links) const {
  if (const int code = resolve(name, Purpose::Create, path); code != ErrorCode::None) return code;
  return links == SymbolicLinks::Followed ? followLinks(path) : ErrorCode::None;
}

int PosixFileSystem::createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                                     std::string& temporaryName, SymbolicLinks links) {
  writer.reset();
  temporaryName.clear();
  std::string target;
  if (const int code = savedPath(targetName, target, links); code != ErrorCode::None) return code;
  const std::string directory = directoryOf(target);
  removeStaleTemporaries(directory);
  struct stat old {};
  // A link that is replaced lends the new file nothing of its target.
  const int found = links == SymbolicLinks::Followed ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old);
  const bool replacing = found == 0 && S_ISREG(old.st_mode);
  // A rename would replace a file that its owner has write-protected; the
  // save is refused as a write to it would be.
  if (replacing && ::access(target.c_str(), W_OK) != 0) return errorFromErrno(errno, FileAccess::Write);
  if (temporaries_ == TemporaryForm::Nameless) {
    const int descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      if (replacing) takeOwnersAndMode(descriptor, old, links);
      temporaryName = freshTemporaryPath(directory);
      writer = std::make_unique<PosixFileWriter>(descriptor, temporaryName);
      return ErrorCode::None;
    }
    // EISDIR from a kernel without nameless files, EOPNOTSUPP from a file
    // system without them: a named temporary does the same, less tidily.
    if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) return errorFromErrno(errno, FileAccess::Write);
  }
  for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
    // A leading full stop keeps a temporary that a crash left behind out of
    // the authoring program's lists.
    const std::string path = freshTemporaryPath(directory);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return errorFromErrno(errno, FileAccess::Write);
    if (replacing) takeOwnersAndMode(descriptor, old, links);
    writer = std::make_unique<PosixFileWriter>(descriptor);
    temporaryName = path;
    return ErrorCode::None;
  }
  return ErrorCode::TooManyFiles;
}

int PosixFileSystem::replaceFile(const std::string& temporaryName, const std::string& targetName,
                                 SymbolicLinks links) {
  std::string from, to;
  if (const int code = resolve(temporaryName, Purpose::Open, from); code != ErrorCode::None) return code;
  if (const int code = savedPath(targetName, to, links); code != ErrorCode::None) return code;
  if (::rename(from.c_str(), to.c_str()) != 0) return errorFromErrno(errno, FileAccess::Write);
  // The rename itself reaches the disk with the directory; a failure here
  // does not undo the save, so it is not reported.
  const std::string directory = directoryOf(to);
  const int dir = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ErrorCode::None;
}

int PosixFileSystem::removeFile(const std::string& name) {
  std::string path;
  if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) return code;
  if (::unlink(path.c_str()) != 0) return errorFromErrno(errno, FileAccess::Write);
  return ErrorCode::None;
}

int PosixFileSystem::markWrittenNow(const std::string& name) {
  std::string path;
  if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) return code;
  if (::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) != 0) return errorFromErrno(errno, FileAccess::Write);
  return ErrorCode::None;
}

bool PosixFileSystem::savingReplaces(const std::string& targetName, const std::string& name) {
  std::string saved, opened;
  if (savedPath(targetName, saved) != ErrorCode::None) return false;
  if (resolve(name, Purpose::Open, opened) != ErrorCode::None || followLinks(opened) != ErrorCode::None) return false;
  // The rename replaces an entry, not a file: a second hard link to the
  // same file is a different entry, and is all a save replaces.
  if (saved.substr(saved.rfind('/') + 1) != opened.substr(opened.rfind('/') + 1)) return false;
  struct stat savedIn {}, openedIn {};
  const std::string savedDirectory = directoryOf(saved), openedDirectory = directoryOf(opened);
  return ::stat(savedDirectory.empty() ? "." : savedDirectory.c_str(), &savedIn) == 0 &&
         ::stat(openedDirectory.empty() ? "." : openedDirectory.c_str(), &openedIn) == 0 &&
         savedIn.st_dev == openedIn.st_dev && savedIn.st_ino == openedIn.st_ino;
}

int PosixFileSystem::resolveName(const std::string& name, std::string& path) {
  if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) return code;
  return checkPlainFile(path);
}

FileSystem::WrittenName PosixFileSystem::resolveAsWritten(const std::string& name, std::string& path) {
  bool several = false;
  if (resolve(name, Purpose::Open, path, Variants::OnlyOne, &several) != ErrorCode::None)
    return several ? WrittenName::Several : WrittenName::Missing;
  return checkPlainFile(path) == ErrorCode::None ? WrittenName::Found : WrittenName::Missing;
}

int PosixFileSystem::checkPlainFile(std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int code = errorFromErrno(errno, FileAccess::Read);
    path.clear();
    return code;
  }
  if (!S_ISREG(info.st_mode)) {
    path.clear();
    return ErrorCode::PathFileAccessError;
  }
  return ErrorCode::None;
}

bool PosixFileSystem::isExecutable(const std::string& name) {
  std::string path;
  if (resolveName(name, path) != ErrorCode::None) return false;
  return ::access(path.c_str(), X_OK) == 0;
}

int PosixFileSystem::changeDirectory(const std::string& directory) {
  std::string name = directory;
  while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  // A drive alone names the current directory of that drive: this one.
  if (name.size() == 2 && name[1] == ':') return ErrorCode::None;
  std::string path;
  if (name == "/" || name == "\\") {
    path = "/";
  } else if (const int code = resolve(name, Purpose::Open, path); code != ErrorCode::None) {
    return code == ErrorCode::FileNotFound ? ErrorCode::PathNotFound : code;
  }
  if (!isDirectory(path)) return ErrorCode::PathNotFound;
  if (!currentDirectory_.empty()) {
    currentDirectory_ = path.front() == '/' ? path : joinPath(currentDirectory_, path);
    return ErrorCode::None;
  }
  return ::chdir(path.c_str()) == 0 ? ErrorCode::None : errorFromErrno(errno, FileAccess::Read);
}
