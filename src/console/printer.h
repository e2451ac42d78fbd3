#pragma once

#include <string>
#include <string_view>

// The standard printer device: a plain byte stream.
class Printer {
 public:
  virtual ~Printer() = default;
  // Starts a print job under a title (the spooler's job name); 0 or an
  // error code.
  virtual int open(const std::string& title) = 0;
  // Sends bytes; 0 or an error code.
  virtual int write(std::string_view bytes) = 0;
  // Ends the job; 0, or an error code when the job was not taken.
  virtual int close() = 0;
  // Whether the text of the jobs to come is UTF-8 (else code page 437); a
  // device that takes UTF-8 only converts the other on the way.
  virtual void setUtf8Text(bool utf8) { (void)utf8; }
};
