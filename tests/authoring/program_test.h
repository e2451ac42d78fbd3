#pragma once

#include <string>
#include <vector>

#include "authoring/authoring_program.h"
#include "harness/faulty_file_system.h"
#include "harness/session_test.h"

// The whole authoring program on the headless console, over a temporary
// current directory reached through a file layer that can be made to fail.
// The title questions are answered first (monochrome, colours accepted);
// tests script the rest.
class WholeProgramTest : public DeviceTest {
 protected:
  WholeProgramTest()
      : failing(files), program(Devices{console, &console, &graphics, &interpreter, failing}) {
    console.pressKeys({'n', 'Y'});
  }

  // Start-up with the argument, run to the end; the exit status.
  int runProgram(const std::string& argument = {}) { return runToEnd(program, program.start(argument)); }
  // Start-up with the argument, run until the script is used up.
  void runUntilWaiting(const std::string& argument = {}) {
    runUntilScriptEnds(program, program.start(argument));
  }
  // Goes on at the command loop after a run stopped there.
  void resume() { runUntilScriptEnds(program, NextStep::commandLoopFirst()); }
  int resumeToEnd() { return runToEnd(program, NextStep::commandLoopFirst()); }
  // Runs from a step; true when the program is left waiting for input the
  // script does not hold (false when it ended).
  bool waitsForInput(NextStep first) {
    try {
      runSteps(program, std::move(first));
    } catch (const HeadlessConsole::ScriptExhausted&) {
      return true;
    }
    return false;
  }
  bool startWaitsForInput(const std::string& argument = {}) { return waitsForInput(program.start(argument)); }

  // An index over the text with the links given (line, first, last,
  // destination), as the program writes it.
  void writeIndex(const std::string& name, const std::string& textName, int lineCount,
                  const std::vector<LinkEntry>& links = {}) {
    dir.write(name, indexBytes(textName, lineCount, links));
  }

  // An index a test wrote over the loaded one stands for the one the
  // program read: its save then asks nothing about it.
  void takeIndexAsRead() { state().indexVersion.stamp = failing.currentStamp(document().indexName); }

  Document& document() { return program.session().document; }
  AuthoringState& state() { return program.state(); }

  FaultyFileSystem failing;
  AuthoringProgram program;
};
