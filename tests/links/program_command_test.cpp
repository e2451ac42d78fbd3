#include "links/program_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "document/posix_file_system.h"
#include "harness/environment_as.h"
#include "harness/temp_dir.h"

namespace {

// A temporary current directory with a few files, as a program link finds
// them.
struct ProgramCommandTest : ::testing::Test {
  void file(const std::string& name, const std::string& bytes, bool executable) {
    dir.write(name, bytes);
    ::chmod((dir.path() + "/" + name).c_str(), executable ? 0755 : 0644);
  }
  // The command line for a link text, or the failure code as text.
  std::string command(const std::string& text, const std::string& interpreter = "/bin/sh") {
    std::string line = "unchanged";
    const int code = programCommand(files, text, interpreter, line);
    return code == 0 ? line : "code " + std::to_string(code);
  }

  TempDir dir;
  PosixFileSystem files;
};

TEST_F(ProgramCommandTest, TheFirstWordIsResolvedAsDosDid) {
  file("hello.bat", "echo hi\n", false);
  file("it's.bat", "echo hi\n", false);
  file("tool.exe", "#!/bin/sh\necho tool\n", true);
  file("ELF.COM", std::string("\x7f" "ELF\x02\x01\x01", 7), true);
  file("game.exe", "MZ\x90", true);
  file("dos.com", "\xb4\x09\xcd\x21", true);
  file("text.exe", "echo not a program\n", true);
  file("plain.exe", "#!/bin/sh\n", false);
  file("readme.bat", "echo hi\n", false);
  file("run.command", "#!/bin/sh\n", true);
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"HELLO.BAT", "'/bin/sh' './hello.bat'"},
      {"HELLO.BAT ONE  TWO /X", "'/bin/sh' './hello.bat' ONE  TWO /X"},
      {"IT'S.BAT", "'/bin/sh' './it'\\''s.bat'"},
      {"TOOL.EXE A B", "'./tool.exe' A B"},
      {"ELF.COM", "'./ELF.COM'"},
      {"GAME.EXE", "code 5"},
      {"DOS.COM", "code 5"},
      {"TEXT.EXE", "code 5"},
      {"PLAIN.EXE", "code 5"},
      {"MISSING.EXE /Q", "MISSING.EXE /Q"},
      {"TYPE README.BAT", "TYPE README.BAT"},
      {"RUN.COMMAND", "RUN.COMMAND"},
      {"HELLO.BAT.OLD", "HELLO.BAT.OLD"},
  };
  for (const Case& c : cases) EXPECT_EQ(command(c.text), c.expected) << c.text;
  EXPECT_EQ(command("HELLO.BAT X", "/opt/my shell"), "'/opt/my shell' './hello.bat' X");
}

TEST_F(ProgramCommandTest, QuotedWordsReachTheShellAsThemselves) {
  for (const std::string word : {"it's", "a b;c", "$(touch pwned)", "`touch pwned`", "''", "\\'\"", "-n"}) {
    const std::string script = "printf '%s' " + shellQuoted(word) + " > out.txt";
    ASSERT_EQ(std::system(script.c_str()), 0) << word;
    EXPECT_EQ(dir.read("out.txt"), word);
  }
  EXPECT_FALSE(dir.exists("pwned"));
}

TEST_F(ProgramCommandTest, AResolvedScriptRunsWithItsArguments) {
  file("mk.bat", "echo \"$1-$2\" > made.txt\n", false);
  // Quotes, a separator and a substitution in the name all stay in it.
  file("it's;$(id)`id`.bat", "echo ran > ran.txt\n", false);
  ASSERT_EQ(std::system(command("MK.BAT ONE TWO").c_str()), 0);
  EXPECT_EQ(dir.read("made.txt"), "ONE-TWO\n");
  ASSERT_EQ(std::system(command("IT'S;$(ID)`ID`.BAT").c_str()), 0);
  EXPECT_EQ(dir.read("ran.txt"), "ran\n");
}

TEST(CommandInterpreterName, ComspecOrTheShellOrNothing) {
  {
    EnvironmentAs unset("COMSPEC", nullptr);
    EXPECT_EQ(commandInterpreterName(Variant::Authoring), "/bin/sh");
    EXPECT_EQ(commandInterpreterName(Variant::Reading), "");
  }
  {
    EnvironmentAs empty("COMSPEC", "");
    EXPECT_EQ(commandInterpreterName(Variant::Reading), "");
  }
  EnvironmentAs set("COMSPEC", "/usr/bin/dash");
  EXPECT_EQ(commandInterpreterName(Variant::Authoring), "/usr/bin/dash");
  EXPECT_EQ(commandInterpreterName(Variant::Reading), "/usr/bin/dash");
}

}  // namespace
