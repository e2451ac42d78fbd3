#include "links/program_command.h"

#include <cstdlib>
#include <memory>

#include "document/error_code.h"
#include "document/letter_case.h"

namespace {

enum class ProgramType { None, Script, Executable };

// What DOS would make of a file of this name: a .BAT script, a .COM or
// .EXE program, or nothing it runs.
ProgramType typeOfName(const std::string& word) {
  const std::size_t start = word.find_last_of("\\/:");
  const std::size_t dot = word.rfind('.');
  if (dot == std::string::npos || (start != std::string::npos && dot < start)) return ProgramType::None;
  const std::string extension = upperLetters(word.substr(dot + 1));
  if (extension == "BAT") return ProgramType::Script;
  if (extension == "COM" || extension == "EXE") return ProgramType::Executable;
  return ProgramType::None;
}

// A path the shell takes as a path, never as a name to search for.
std::string pathForShell(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

// Whether a file is a program this system can start: execute permission,
// and the start of a native binary or of a script naming its interpreter.
// A DOS binary (MZ header, or a headerless .COM) is not; the shell would
// otherwise take its bytes for commands.
bool startsHere(FileSystem& files, const std::string& name) {
  if (!files.isExecutable(name)) return false;
  std::unique_ptr<LineReader> reader;
  if (files.openLines(name, reader) != ErrorCode::None) return false;
  std::string start;
  if (reader->readLine(start, 4) != ErrorCode::None) return false;
  return start == "\x7f" "ELF" || start.rfind("#!", 0) == 0;
}

}  // namespace

std::string commandInterpreterName(Variant variant) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') return comspec;
  return variant == Variant::Authoring ? "/bin/sh" : "";
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

int programCommand(FileSystem& files, const std::string& linkText, const std::string& interpreter,
                   std::string& commandLine) {
  const std::size_t space = linkText.find(' ');
  const std::string word = linkText.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : linkText.substr(space);
  commandLine = linkText;
  const ProgramType type = typeOfName(word);
  std::string path;
  if (type == ProgramType::None || files.resolveName(word, path) != ErrorCode::None) return ErrorCode::None;
  if (type == ProgramType::Script) {
    commandLine = shellQuoted(interpreter) + " " + shellQuoted(pathForShell(path)) + rest;
    return ErrorCode::None;
  }
  if (!startsHere(files, word)) {
    commandLine.clear();
    return ErrorCode::IllegalFunctionCall;
  }
  commandLine = shellQuoted(pathForShell(path)) + rest;
  return ErrorCode::None;
}
