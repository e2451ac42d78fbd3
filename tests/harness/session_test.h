#pragma once

#include <array>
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

// A link as a test writes it: line, first column, last column, destination.
using LinkEntry = std::array<int, 4>;

// Puts a link in entry i of the document's table.
void setLink(Document& document, int i, const LinkEntry& link);

// Writes the text as TEXT.TXT in the directory and loads it as the session's
// document (index TEXT.QVF, unchanged, topLine 0) through the session's file
// layer, with the links given.
void loadDocument(TempDir& dir, Session& session, const std::string& text, int lineCount,
                  const std::vector<LinkEntry>& links = {});

// The bytes of a link index over the text with the links given, as the
// programs write it.
std::string indexBytes(const std::string& textName, int lineCount, const std::vector<LinkEntry>& links = {});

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
  // the links given, topLine 0.
  void load(const std::string& text, int lineCount, const std::vector<LinkEntry>& links = {}) {
    loadDocument(dir, session, text, lineCount, links);
  }

  Session session;
};
