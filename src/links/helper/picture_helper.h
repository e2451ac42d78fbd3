#pragma once

#include <sys/types.h>

#include <string>

#include "links/helper/picture_messages.h"

// The picture helper (qvpictures), started when a picture is first needed:
// a program linked statically cannot open the shared libraries that
// pictures use, so a small program that can opens them and does that work.
class PictureHelper {
 public:
  // program: the helper's file, a whole path; with any other there is no
  // helper.
  explicit PictureHelper(std::string program);
  ~PictureHelper();
  PictureHelper(const PictureHelper&) = delete;
  PictureHelper& operator=(const PictureHelper&) = delete;

  // Sends a request and waits for its answer. A helper that has gone is
  // started again once; false when there is none to ask.
  bool ask(PictureMessage kind, const std::string& request, std::string& answer);

  // The helper installed with the program that runs: beside it (a build),
  // or in ../lib/quillvane (an installation); empty when the program's own
  // file cannot be told.
  static std::string besideProgram();

 private:
  bool start();
  void stop();
  bool exchange(PictureMessage kind, const std::string& request, std::string& answer);

  std::string program_;
  pid_t pid_ = -1;
  int socket_ = -1;
};
