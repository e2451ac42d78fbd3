#pragma once

#include <string>

#include "document/file_system.h"

// Writing a new Linux file through a buffer; commit() pushes it to the disk.
class PosixFileWriter : public FileWriter {
 public:
  // Takes over the open descriptor.
  explicit PosixFileWriter(int descriptor);
  ~PosixFileWriter() override;
  PosixFileWriter(const PosixFileWriter&) = delete;
  PosixFileWriter& operator=(const PosixFileWriter&) = delete;

  int write(std::string_view bytes) override;
  int commit() override;

 private:
  // Writes out the buffer; 0 or a code.
  int drain();

  int descriptor_;
  std::string pending_;
};
