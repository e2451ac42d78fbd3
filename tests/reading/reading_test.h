#pragma once

#include <string>
#include <vector>

#include "console/printer.h"
#include "harness/session_test.h"
#include "reading/reading_program.h"

// A printer that keeps what it is sent.
class RecordingPrinter : public Printer {
 public:
  int open(const std::string&) override { return 0; }
  int write(std::string_view bytes) override {
    printed += bytes;
    return 0;
  }
  int close() override { return 0; }
  std::string printed;
};

// The whole reading program on the headless console over a temporary
// current directory. The title questions are answered first (a colour
// monitor, colours accepted); tests script the rest.
class ReadingTest : public DeviceTest {
 protected:
  ReadingTest() : program(devices(), printer) { console.pressKeys({'y', 'y'}); }

  int runProgram(const std::string& argument = {}) { return runToEnd(program, program.start(argument)); }
  void runUntilWaiting(const std::string& argument = {}) { runUntilScriptEnds(program, program.start(argument)); }
  // Goes on at the command loop after a run stopped there.
  void resume() { runUntilScriptEnds(program, NextStep::commandLoopFirst()); }
  int resumeToEnd() { return runToEnd(program, NextStep::commandLoopFirst()); }

  // An index and its text: the text name is the index name's stem + ".TXT".
  void writeDocument(const std::string& stem, const std::string& text, int lineCount,
                     const std::vector<LinkEntry>& links = {}) {
    dir.write(stem + ".TXT", text);
    dir.write(stem + ".QVF", indexBytes(stem + ".TXT", lineCount, links));
  }

  Session& session() { return program.session(); }
  Document& document() { return session().document; }

  RecordingPrinter printer;
  ReadingProgram program;
};
