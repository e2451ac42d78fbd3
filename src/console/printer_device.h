#pragma once

#include <sys/types.h>

#include <string_view>

#include "console/printer.h"

// The standard printer on this system: a print job goes to the spooler
// through a pipe (lp -t TITLE, else lpr -J TITLE), or, when
// QUILLVANE_PRINTER names a file, is added to the end of that file. The file
// takes the text's own bytes; the spooler, whose text filter reads UTF-8,
// takes UTF-8 for both kinds of text (code page 437 converted, line ends and
// form feeds kept as bytes). The spooler's own output is kept off the screen.
class PrinterDevice : public Printer {
 public:
  PrinterDevice() = default;
  // Ends a job still open.
  ~PrinterDevice() override;
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // 0, or DeviceUnavailable when there is neither a spooler nor a printer
  // file, or the code of the file's open failure.
  int open(const std::string& title) override;
  // 0, or DeviceFault when the spooler has gone, DeviceIoError otherwise;
  // BadFileNumber without an open job.
  int write(std::string_view bytes) override;
  // 0, or DeviceFault when the spooler refused the job (it ended with a
  // status other than 0: no default destination, a queue not accepting).
  int close() override;
  void setUtf8Text(bool utf8) override { utf8Text_ = utf8; }

 private:
  int openFile(const char* path);
  int openSpooler(const std::string& title);

  int writeAll(std::string_view bytes);

  bool utf8Text_ = false;
  int fd_ = -1;
  pid_t spooler_ = -1;
};
