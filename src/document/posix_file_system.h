#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/file_system.h"

// The file layer on a Linux disk, with names resolved component by component
// blind to case as DOS saw them.
class PosixFileSystem : public FileSystem {
 public:
  // What a name is resolved for: an existing file, or one about to be
  // created (a missing last component is then taken as written).
  enum class Purpose { Open, Create };

  // How a save's temporary is made: without a name until it is written
  // whole (where the file system allows), or named from the start.
  enum class TemporaryForm { Nameless, Named };

  // Relative names are taken from currentDirectory (empty: the process's own).
  explicit PosixFileSystem(std::string currentDirectory = {}, TemporaryForm temporaries = TemporaryForm::Nameless);

  bool exists(const std::string& name) override;
  int listFiles(std::string_view pattern, const ListOptions& options,
                std::vector<std::string>& names) override;
  int modifiedAt(const std::string& name, std::int64_t& time) override;
  std::optional<FileStamp> currentStamp(const std::string& name) override;
  std::optional<std::string> currentDirectory() override;
  int readWhole(const std::string& name, std::string& bytes) override;
  int readStart(const std::string& name, std::size_t limit, std::string& bytes) override;
  int openLines(const std::string& name, std::unique_ptr<LineReader>& reader) override;
  int createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                      std::string& temporaryName, SymbolicLinks links = SymbolicLinks::Followed) override;
  int replaceFile(const std::string& temporaryName, const std::string& targetName,
                  SymbolicLinks links = SymbolicLinks::Followed) override;
  int removeFile(const std::string& name) override;
  int markWrittenNow(const std::string& name) override;
  bool savingReplaces(const std::string& targetName, const std::string& name) override;
  int resolveName(const std::string& name, std::string& path) override;
  WrittenName resolveAsWritten(const std::string& name, std::string& path) override;
  bool isExecutable(const std::string& name) override;
  // With a current directory of its own the layer moves that one;
  // otherwise the process changes its working directory.
  int changeDirectory(const std::string& directory) override;

  // Which case variant of a component a name takes when it is not spelled
  // as on disk: the first in byte order, or only the one variant there is.
  enum class Variants { First, OnlyOne };

  // The path on disk a name stands for: an exact match of each component
  // wins, otherwise its first case variant in byte order (with OnlyOne, its
  // only variant: `several` is set and 53 returned when there are more).
  // 0, 53 (no such file), 76 (no such directory), 64 (bad name) or another
  // code.
  int resolve(const std::string& name, Purpose purpose, std::string& path, Variants variants = Variants::First,
              bool* several = nullptr) const;

 private:
  // A resolved path that names a plain file: 0, or a code (75 for anything
  // else); the path is cleared on failure.
  static int checkPlainFile(std::string& path);
  // Opens a resolved existing file for reading, with its stamp as opened;
  // 0 or a code (75 for a directory or anything but a plain file).
  int openForReading(const std::string& name, int& descriptor, FileStamp& opened) const;

  // The path a file about to be written stands for: resolved for creation,
  // then, when links are Followed, through any symbolic links to their
  // target. 0 or a code.
  int savedPath(const std::string& name, std::string& path, SymbolicLinks links = SymbolicLinks::Followed) const;

  std::string currentDirectory_;
  TemporaryForm temporaries_;
  // The read buffer that every reopening of a text reuses (a reader
  // opened while another still holds it gets one of its own).
  std::shared_ptr<std::vector<char>> readBuffer_;
};
