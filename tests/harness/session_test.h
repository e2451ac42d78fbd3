#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/command_interpreter.h"
#include "console/headless/headless_graphics.h"
#include "document/posix_file_system.h"
#include "harness/screen_test.h"
#include "harness/temp_dir.h"
#include "screen/session.h"

// An interpreter that records the command lines it is given.
class RecordingInterpreter : public CommandInterpreter {
 public:
  int run(const std::string& commandLine) override {
    commands.push_back(commandLine);
    return result;
  }
  std::vector<std::string> commands;
  int result = 0;
};

// A headless test with a temporary current directory and the devices a
// program runs on. Subclasses make the session or program they test from
// `devices()`.
class DeviceTest : public ScreenTest {
 protected:
  Devices devices() { return Devices{console, &console, &graphics, &interpreter, files}; }

  TempDir dir;
  PosixFileSystem files;
  HeadlessGraphics graphics;
  RecordingInterpreter interpreter;
};

// A session of one program over a loaded document.
class SessionTest : public DeviceTest {
 protected:
  explicit SessionTest(Variant variant = Variant::Authoring) : session(devices(), variant) {}

  // Writes the text as TEXT.TXT and loads it as the session's document with
  // the links given (line, first, last, destination), topLine 0.
  void load(const std::string& text, int lineCount,
            std::initializer_list<std::array<int, 4>> links = {});

  Session session;
};
