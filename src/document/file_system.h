#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/error_code.h"

// The narrow file layer that every file access of both programs goes
// through. Names are taken as the programs write them (any case, DOS
// separators, a drive letter) and resolved blind to case; every operation
// returns 0 or the integer code of a failure (document/error_code.h).

// What tells one version of a file's contents from another: which file it
// is, its length, and when its contents and its entry last changed.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// A text file opened for reading line by line, with byte positions so that
// the line window can come back to a line later.
class LineReader {
 public:
  // readLine's `keep` when the whole line is wanted.
  static constexpr std::size_t KeepAll = std::numeric_limits<std::size_t>::max();

  virtual ~LineReader() = default;

  // Reads the next line into text without its line end, keeping at most
  // `keep` characters (the rest of the line is still passed over). A line
  // ends at LF, with or without CR before it; the last line may lack a line
  // end; a final end-of-file byte (26) is not a line. 0, 62 at the end of the
  // file, or another code.
  virtual int readLine(std::string& text, std::size_t keep) = 0;

  // Passes over the next line as readLine would, keeping nothing of it.
  virtual int skipLine() {
    std::string nothing;
    return readLine(nothing, 0);
  }

  // Passes over up to `count` lines as skipLine would, appending to
  // `starts` the offset at which each begins. 0 when all were passed, else
  // skipLine's code for the line that could not be (its start appended too).
  virtual int skipLines(int count, std::vector<std::int64_t>& starts) {
    for (int n = 0; n < count; ++n) {
      starts.push_back(position());
      if (const int code = skipLine(); code != 0) return code;
    }
    return 0;
  }

  // The byte offset at which the next line begins.
  virtual std::int64_t position() const = 0;

  // Moves to a byte offset recorded earlier by position(). 0 or a code.
  virtual int seek(std::int64_t offset) = 0;

  // The file's stamp as it was opened; false when the layer cannot tell,
  // which counts as a file that may have changed.
  virtual bool stamp(FileStamp& stamp) const {
    (void)stamp;
    return false;
  }
};

// A new file being written; nothing is kept unless commit() succeeds.
class FileWriter {
 public:
  virtual ~FileWriter() = default;

  // Appends bytes. 0 or a code (61 disk full, 70 refused, 57 ...).
  virtual int write(std::string_view bytes) = 0;

  // Flushes everything to the disk itself and closes the file. 0 or a code.
  virtual int commit() = 0;
};

// What a directory listing includes and how many names it keeps.
struct ListOptions {
  bool includeHidden = false;  // names beginning with a full stop
  std::size_t maxNames = std::numeric_limits<std::size_t>::max();
};

// The file services the programs use.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether the name resolves to an existing file (not a directory).
  virtual bool exists(const std::string& name) = 0;

  // The files (no directories) of the current directory matching a DOS
  // pattern such as "*.*" or "*.QVF", blind to case, as stored on disk,
  // sorted blind to case (bytes break ties), at most options.maxNames of
  // them. 0 or a code; an empty directory is not a failure.
  virtual int listFiles(std::string_view pattern, const ListOptions& options,
                        std::vector<std::string>& names) = 0;

  // When the file was last written, in nanoseconds since 1970. 0 or a code
  // (53 for a missing file).
  virtual int modifiedAt(const std::string& name, std::int64_t& time) = 0;

  // The directory that relative names are taken from, as an absolute path;
  // none when the layer cannot tell.
  virtual std::optional<std::string> currentDirectory() { return std::nullopt; }

  // The stamp of the file the name resolves to as it stands now; none when
  // there is no such file or the layer cannot tell.
  virtual std::optional<FileStamp> currentStamp(const std::string& name) {
    (void)name;
    return std::nullopt;
  }

  // Reads the whole file into bytes. 0 or a code.
  virtual int readWhole(const std::string& name, std::string& bytes) = 0;

  // Reads at most `limit` bytes from the start of the file into bytes and
  // nothing further, however long the file is. 0 or a code.
  virtual int readStart(const std::string& name, std::size_t limit, std::string& bytes) = 0;

  // Opens a text file for line reading. 0 or a code.
  virtual int openLines(const std::string& name, std::unique_ptr<LineReader>& reader) = 0;

  // What a save does with a target name that is a symbolic link: writes
  // the file it points to and keeps the link (an index the user has linked
  // to), or replaces the link itself (a file of the program's own, where a
  // planted link must not lead the write elsewhere).
  enum class SymbolicLinks { Followed, Replaced };

  // Creates a new, hidden temporary file in the directory that targetName
  // resolves to, for replaceFile to put in its place later. temporaryName is
  // what replaceFile and removeFile take; the file may have no name on disk
  // before commit() succeeds. A targetName that is a symbolic link stands
  // for the link's target, unless links are Replaced. Temporaries that a
  // killed save left in that directory are removed first. 0 or a code.
  virtual int createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                              std::string& temporaryName, SymbolicLinks links = SymbolicLinks::Followed) = 0;

  // Puts the committed temporary file in place of targetName in one step, so
  // that the target is always either the old file or the new one. An
  // existing case variant of targetName is the file replaced; through a
  // symbolic link its target is, and the link stays, unless links are
  // Replaced (as createTemporary was told). 0 or a code.
  virtual int replaceFile(const std::string& temporaryName, const std::string& targetName,
                          SymbolicLinks links = SymbolicLinks::Followed) = 0;

  // Deletes a file. 0 or a code.
  virtual int removeFile(const std::string& name) = 0;

  // Gives a file the present moment as the time it was last written,
  // leaving its contents alone. 0 or a code; a layer without times has
  // nothing to do.
  virtual int markWrittenNow(const std::string& name) {
    (void)name;
    return ErrorCode::None;
  }

  // Whether a save of targetName (through replaceFile) would put the new
  // file in the place of the file that name opens: the two come, through
  // any symbolic links, to the same entry of the same directory. A layer
  // without links of its own has only names, which the caller compares.
  virtual bool savingReplaces(const std::string& targetName, const std::string& name) {
    (void)targetName;
    (void)name;
    return false;
  }

  // The path on disk of an existing file, as its name resolves here: what a
  // program is handed when it must find the file itself. 0 or a code. A
  // layer without paths of its own finds nothing.
  virtual int resolveName(const std::string& name, std::string& path) {
    (void)name;
    path.clear();
    return ErrorCode::FileNotFound;
  }

  // What a name that must not be guessed at came to.
  enum class WrittenName { Found, Missing, Several };

  // The path on disk of an existing file named by text written in a
  // document, where a wrong guess would open or run the wrong file: each
  // part of the name is taken as spelled when present, else its only case
  // variant; Several when more than one variant answers and none is spelled
  // so. A layer without paths of its own finds nothing.
  virtual WrittenName resolveAsWritten(const std::string& name, std::string& path) {
    (void)name;
    path.clear();
    return WrittenName::Missing;
  }

  // Makes a directory (named as the programs write names, resolved blind to
  // case) the current one, for the file layer and for the programs it
  // starts. 0 or a code (76 when there is no such directory). A layer
  // without directories of its own has none to enter.
  virtual int changeDirectory(const std::string& directory) {
    (void)directory;
    return ErrorCode::PathNotFound;
  }

  // Whether an existing file may be started as a program here. A layer
  // without programs allows none.
  virtual bool isExecutable(const std::string& name) {
    (void)name;
    return false;
  }
};
