#pragma once

#include <string>

#include "document/file_system.h"

// Writing a new Linux file through a buffer; commit() pushes it to the disk.
class PosixFileWriter : public FileWriter {
 public:
  // Takes over the open descriptor of a file that already has its name.
  explicit PosixFileWriter(int descriptor);
  // Takes over the descriptor of a file without a name (O_TMPFILE); commit()
  // gives it linkPath once its bytes are on the disk, so that a name exists
  // only for a file written whole.
  PosixFileWriter(int descriptor, std::string linkPath);
  ~PosixFileWriter() override;
  PosixFileWriter(const PosixFileWriter&) = delete;
  PosixFileWriter& operator=(const PosixFileWriter&) = delete;

  int write(std::string_view bytes) override;
  int commit() override;

 private:
  // Writes out the buffer; 0 or a code.
  int drain();
  // Gives the nameless file its name; 0 or a code.
  int link();

  int descriptor_;
  std::string linkPath_;
  std::string pending_;
};
