#include "links/program_command.h"

#include <cstdlib>
#include <memory>

#include "document/error_code.h"
#include "links/link_file.h"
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

std::string commandInterpreterName(Variant variant, bool runPrograms) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') return comspec;
  return variant == Variant::Authoring || runPrograms ? "/bin/sh" : "";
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

ProgramCommand programCommand(FileSystem& files, const std::string& storedText, const std::string& interpreter,
                              TextEncoding encoding) {
  const std::size_t space = storedText.find(' ');
  const std::string word = storedText.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : upperLetters(storedText.substr(space));
  ProgramCommand command;
  command.commandLine = upperLetters(storedText);
  const ProgramType type = typeOfName(word);
  if (type == ProgramType::None) return command;
  std::string path;
  const FileSystem::WrittenName found = resolveLinkFile(files, word, encoding, path);
  if (found == FileSystem::WrittenName::Several) {
    command.severalNamed = true;
    command.commandLine.clear();
    return command;
  }
  if (found == FileSystem::WrittenName::Missing) return command;
  if (type == ProgramType::Script) {
    command.commandLine = shellQuoted(interpreter) + " " + shellQuoted(pathForShell(path)) + rest;
    return command;
  }
  if (!startsHere(files, path)) {
    command.commandLine.clear();
    command.code = ErrorCode::IllegalFunctionCall;
    return command;
  }
  command.commandLine = shellQuoted(pathForShell(path)) + rest;
  return command;
}
