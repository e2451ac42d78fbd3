#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/file_system.h"

// A file layer for the authoring tests: passes every call to a real one and
// fails chosen calls with chosen codes, as a disk that is put right after a
// number of failures. Counts the index writes that reach the disk.
class FailingFileSystem : public FileSystem {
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

  explicit FailingFileSystem(FileSystem& inner) : inner_(inner) {}

  Fault listing;    // listFiles
  Fault opening;    // openLines and readWhole
  Fault reading;    // readLine on any reader handed out
  Fault creating;   // createTemporary
  Fault writing;    // write on any writer handed out
  int replaced = 0;  // replaceFile calls that succeeded

  bool exists(const std::string& name) override { return inner_.exists(name); }

  int listFiles(std::string_view pattern, const ListOptions& options, std::vector<std::string>& names) override {
    if (listing.strikes()) return listing.code;
    return inner_.listFiles(pattern, options, names);
  }

  int readWhole(const std::string& name, std::string& bytes) override {
    if (opening.strikes()) return opening.code;
    return inner_.readWhole(name, bytes);
  }

  int openLines(const std::string& name, std::unique_ptr<LineReader>& reader) override {
    if (opening.strikes()) return opening.code;
    std::unique_ptr<LineReader> real;
    const int code = inner_.openLines(name, real);
    if (code == 0) reader = std::make_unique<Reader>(std::move(real), reading);
    return code;
  }

  int createTemporary(const std::string& targetName, std::unique_ptr<FileWriter>& writer,
                      std::string& temporaryName) override {
    if (creating.strikes()) return creating.code;
    std::unique_ptr<FileWriter> real;
    const int code = inner_.createTemporary(targetName, real, temporaryName);
    if (code == 0) writer = std::make_unique<Writer>(std::move(real), writing);
    return code;
  }

  int replaceFile(const std::string& temporaryName, const std::string& targetName) override {
    const int code = inner_.replaceFile(temporaryName, targetName);
    if (code == 0) ++replaced;
    return code;
  }

  int removeFile(const std::string& name) override { return inner_.removeFile(name); }

 private:
  class Reader : public LineReader {
   public:
    Reader(std::unique_ptr<LineReader> real, Fault& fault) : real_(std::move(real)), fault_(fault) {}
    int readLine(std::string& text, std::size_t keep) override {
      if (fault_.strikes()) return fault_.code;
      return real_->readLine(text, keep);
    }
    std::int64_t position() const override { return real_->position(); }
    int seek(std::int64_t offset) override { return real_->seek(offset); }

   private:
    std::unique_ptr<LineReader> real_;
    Fault& fault_;
  };

  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> real, Fault& fault) : real_(std::move(real)), fault_(fault) {}
    int write(std::string_view bytes) override {
      if (fault_.strikes()) return fault_.code;
      return real_->write(bytes);
    }
    int commit() override { return real_->commit(); }

   private:
    std::unique_ptr<FileWriter> real_;
    Fault& fault_;
  };

  FileSystem& inner_;
};
