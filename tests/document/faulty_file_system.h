#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/error_code.h"
#include "document/file_system.h"

// A file layer for tests: passes every call to a real one, counts opens,
// line reads, seeks and writes, and fails a chosen call with a chosen code.
class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // Counters.
  int opens = 0;      // openLines and readWhole
  int lineReads = 0;  // readLine on any reader handed out
  int seeks = 0;
  int writes = 0;     // write on any writer handed out
  int renames = 0;    // replaceFile calls that reached the real layer
  std::vector<std::string> temporaries;  // names createTemporary handed out

  // Faults: 0 means none.
  int openFailure = 0;       // code of every openLines / readWhole
  int failingOpen = 0;       // 1-based number of the one open that fails ...
  int failingOpenCode = ErrorCode::FileNotFound;  // ... with this code
  int failingWrite = 0;      // 1-based number of the write that fails ...
  int writeFailure = ErrorCode::DiskFull;  // ... with this code
  int commitFailure = 0;     // code of every commit
  int renameFailure = 0;     // code of every replaceFile, which then renames nothing

  void resetCounts() { opens = lineReads = seeks = writes = renames = 0; }

  bool exists(const std::string& name) override { return inner_.exists(name); }

  int listFiles(std::string_view pattern, const ListOptions& options, std::vector<std::string>& names) override {
    return inner_.listFiles(pattern, options, names);
  }

  int readWhole(const std::string& name, std::string& bytes) override {
    ++opens;
    if (openFailure != 0) return openFailure;
    if (opens == failingOpen) return failingOpenCode;
    return inner_.readWhole(name, bytes);
  }

  int openLines(const std::string& name, std::unique_ptr<LineReader>& reader) override {
    ++opens;
    if (openFailure != 0) return openFailure;
    if (opens == failingOpen) return failingOpenCode;
    std::unique_ptr<LineReader> real;
    const int code = inner_.openLines(name, real);
    if (code == ErrorCode::None) reader = std::make_unique<Reader>(std::move(real), *this);
    return code;
  }

  int createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                      std::string& temporaryName) override {
    std::unique_ptr<FileWriter> real;
    const int code = inner_.createTemporary(targetName, real, temporaryName);
    if (code != ErrorCode::None) return code;
    temporaries.push_back(temporaryName);
    writer = std::make_unique<Writer>(std::move(real), *this);
    return code;
  }

  int replaceFile(const std::string& temporaryName, const std::string& targetName) override {
    if (renameFailure != 0) return renameFailure;
    ++renames;
    return inner_.replaceFile(temporaryName, targetName);
  }

  int removeFile(const std::string& name) override { return inner_.removeFile(name); }

 private:
  class Reader : public LineReader {
   public:
    Reader(std::unique_ptr<LineReader> real, FaultyFileSystem& owner) : real_(std::move(real)), owner_(owner) {}
    int readLine(std::string& text, std::size_t keep) override {
      ++owner_.lineReads;
      return real_->readLine(text, keep);
    }
    std::int64_t position() const override { return real_->position(); }
    int seek(std::int64_t offset) override {
      ++owner_.seeks;
      return real_->seek(offset);
    }

   private:
    std::unique_ptr<LineReader> real_;
    FaultyFileSystem& owner_;
  };

  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> real, FaultyFileSystem& owner) : real_(std::move(real)), owner_(owner) {}
    int write(std::string_view bytes) override {
      if (++owner_.writes == owner_.failingWrite) return owner_.writeFailure;
      return real_->write(bytes);
    }
    int commit() override { return owner_.commitFailure != 0 ? owner_.commitFailure : real_->commit(); }

   private:
    std::unique_ptr<FileWriter> real_;
    FaultyFileSystem& owner_;
  };

  FileSystem& inner_;
};
