#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/file_system.h"

// A file layer for tests: passes every call to a real one, counts opens,
// line reads, seeks, writes and replacements, and fails chosen calls with
// chosen codes, as a disk that is put right after a number of failures.
class FaultyFileSystem : public FileSystem {
 public:
  // Fails `times` calls with `code` after letting `pass` calls through.
  struct Fault {
    int code = 0;
    int pass = 0;
    int times = 0;
    bool strikes() {
      if (times == 0) return false;
      if (pass > 0) {
        --pass;
        return false;
      }
      --times;
      return true;
    }
  };

  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // Faults, none until set.
  Fault listing;    // listFiles
  Fault opening;    // openLines, readWhole and readStart
  Fault reading;    // readLine on any reader handed out
  Fault creating;   // createTemporary
  Fault writing;    // write on any writer handed out
  Fault committing; // commit on any writer handed out
  Fault replacing;  // replaceFile, which then replaces nothing

  // Lines beginning at or after this offset are told to begin 2 GiB further
  // on, as in a text too long for 32-bit offsets; -1 for none.
  std::int64_t farFrom = -1;
  static constexpr std::int64_t Far = std::int64_t{1} << 31;

  // Run at the next call of modifiedAt or of createTemporary (before any
  // fault of it), then dropped: another program at work while this one
  // stands between two of its file operations.
  std::function<void()> atModifiedAt;
  std::function<void()> atCreateTemporary;

  // Counters, failed calls included.
  int opens = 0;      // openLines, readWhole and readStart
  int lineReads = 0;  // readLine on any reader handed out
  int seeks = 0;      // seek on any reader handed out
  std::size_t bytesKept = 0;  // of the lines readLine handed out
  int writes = 0;     // write on any writer handed out
  int replaced = 0;   // replaceFile calls that succeeded
  std::vector<std::string> temporaries;  // names createTemporary handed out

  void resetCounts() {
    opens = lineReads = seeks = writes = replaced = 0;
    bytesKept = 0;
  }

  bool exists(const std::string& name) override { return inner_.exists(name); }

  int listFiles(std::string_view pattern, const ListOptions& options, std::vector<std::string>& names) override {
    if (listing.strikes()) return listing.code;
    return inner_.listFiles(pattern, options, names);
  }

  int modifiedAt(const std::string& name, std::int64_t& time) override {
    if (atModifiedAt) std::exchange(atModifiedAt, nullptr)();
    return inner_.modifiedAt(name, time);
  }
  std::optional<FileStamp> currentStamp(const std::string& name) override { return inner_.currentStamp(name); }
  std::optional<std::string> currentDirectory() override { return inner_.currentDirectory(); }

  int readWhole(const std::string& name, std::string& bytes) override {
    ++opens;
    if (opening.strikes()) return opening.code;
    return inner_.readWhole(name, bytes);
  }

  int readStart(const std::string& name, std::size_t limit, std::string& bytes) override {
    ++opens;
    if (opening.strikes()) return opening.code;
    return inner_.readStart(name, limit, bytes);
  }

  int openLines(const std::string& name, std::unique_ptr<LineReader>& reader) override {
    ++opens;
    if (opening.strikes()) return opening.code;
    std::unique_ptr<LineReader> real;
    const int code = inner_.openLines(name, real);
    if (code == 0) reader = std::make_unique<Reader>(std::move(real), *this);
    return code;
  }

  int createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                      std::string& temporaryName, SymbolicLinks links = SymbolicLinks::Followed) override {
    if (atCreateTemporary) std::exchange(atCreateTemporary, nullptr)();
    if (creating.strikes()) return creating.code;
    std::unique_ptr<FileWriter> real;
    const int code = inner_.createTemporary(targetName, real, temporaryName, links);
    if (code != 0) return code;
    temporaries.push_back(temporaryName);
    writer = std::make_unique<Writer>(std::move(real), *this);
    return code;
  }

  int replaceFile(const std::string& temporaryName, const std::string& targetName,
                  SymbolicLinks links = SymbolicLinks::Followed) override {
    if (replacing.strikes()) return replacing.code;
    const int code = inner_.replaceFile(temporaryName, targetName, links);
    if (code == 0) ++replaced;
    return code;
  }

  int removeFile(const std::string& name) override { return inner_.removeFile(name); }
  int markWrittenNow(const std::string& name) override { return inner_.markWrittenNow(name); }
  bool savingReplaces(const std::string& targetName, const std::string& name) override {
    return inner_.savingReplaces(targetName, name);
  }

  int resolveName(const std::string& name, std::string& path) override { return inner_.resolveName(name, path); }

  WrittenName resolveAsWritten(const std::string& name, std::string& path) override {
    return inner_.resolveAsWritten(name, path);
  }

  bool isExecutable(const std::string& name) override { return inner_.isExecutable(name); }
  int changeDirectory(const std::string& directory) override { return inner_.changeDirectory(directory); }

 private:
  class Reader : public LineReader {
   public:
    Reader(std::unique_ptr<LineReader> real, FaultyFileSystem& owner) : real_(std::move(real)), owner_(owner) {}
    int readLine(std::string& text, std::size_t keep) override {
      ++owner_.lineReads;
      if (owner_.reading.strikes()) return owner_.reading.code;
      const int code = real_->readLine(text, keep);
      if (code == 0) owner_.bytesKept += text.size();
      return code;
    }
    std::int64_t position() const override {
      const std::int64_t at = real_->position();
      return owner_.farFrom >= 0 && at >= owner_.farFrom ? at + Far : at;
    }
    int seek(std::int64_t offset) override {
      ++owner_.seeks;
      if (owner_.farFrom >= 0 && offset >= owner_.farFrom + Far) offset -= Far;
      return real_->seek(offset);
    }
    bool stamp(FileStamp& stamp) const override { return real_->stamp(stamp); }

   private:
    std::unique_ptr<LineReader> real_;
    FaultyFileSystem& owner_;
  };

  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> real, FaultyFileSystem& owner) : real_(std::move(real)), owner_(owner) {}
    int write(std::string_view bytes) override {
      ++owner_.writes;
      if (owner_.writing.strikes()) return owner_.writing.code;
      return real_->write(bytes);
    }
    int commit() override {
      if (owner_.committing.strikes()) return owner_.committing.code;
      return real_->commit();
    }

   private:
    std::unique_ptr<FileWriter> real_;
    FaultyFileSystem& owner_;
  };

  FileSystem& inner_;
};
