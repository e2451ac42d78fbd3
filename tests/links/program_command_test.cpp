/*
 * Turns the text of a program link into a shell command line and checks what may run. The fixture
 * writes files into a temporary folder, and command() reduces the result to one string that tables
 * can compare. The tests cover how the first word is matched to a file, which file types run, how
 * names that differ in case are refused, and how quoting holds when a real shell runs the result.
 * The interpreter's name and code page 437 file names come last.
 */
#include "links/program_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/posix_file_system.h"
#include "harness/environment_as.h"
#include "harness/temp_dir.h"

namespace {

// A temporary current directory with a few files, as a program link finds
// them.
struct ProgramCommandTest : ::testing::Test {
  // chmod sets the mode outright, so the result does not depend on the umask. The executable flag
  // is one of the things the tests vary.
  void file(const std::string& name, const std::string& bytes, bool executable) {
    dir.write(name, bytes);
    ::chmod((dir.path() + "/" + name).c_str(), executable ? 0755 : 0644);
  }
  // The command line for a link text, or the failure code as text, or
  // "several" when nothing may run.
  std::string command(const std::string& text, const std::string& interpreter = "/bin/sh") {
    // A text that fits several files must not come with a command line; if it did, "several, yet
    // ..." would show it in the failed comparison.
    const ProgramCommand made = programCommand(files, text, interpreter);
    if (made.severalNamed) return made.commandLine.empty() ? "several" : "several, yet " + made.commandLine;
    return made.code == 0 ? made.commandLine : "code " + std::to_string(made.code);
  }

  // The commands use relative names, so this folder has to be the current one while a test looks
  // files up or runs them.
  TempDir dir;
  PosixFileSystem files;
};

TEST_F(ProgramCommandTest, TheFirstWordIsResolvedAsDosDid) {
  file("hello.bat", "echo hi\n", false);
  file("it's.bat", "echo hi\n", false);
  file("tool.exe", "#!/bin/sh\necho tool\n", true);
  // The literal is split after \x7f because E is a hexadecimal digit and would otherwise be taken
  // into the escape.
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
  // A .bat file goes to the interpreter and needs no executable flag. An .exe or .com file runs by
  // itself if it is executable and begins with #! or the ELF mark; otherwise the result is code 5.
  // A missing file or another extension leaves the text to the shell unquoted. Just the resolved
  // name is quoted, and the arguments keep their spacing.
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
  // The interpreter's path is quoted as well, so a blank in it does not split it in two.
  EXPECT_EQ(command("HELLO.BAT X", "/opt/my shell"), "'/opt/my shell' './hello.bat' X");
}

TEST_F(ProgramCommandTest, TheWordIsLookedUpAsWrittenAndNeverGuessedAmongVariants) {
  // A planted variant beside the file the text names, and a pair of
  // variants neither of which the text spells.
  file("setup.exe", "#!/bin/sh\necho real\n", true);
  // This needs a file system that tells upper from lower case; otherwise it would overwrite the
  // file before it.
  file("Setup.exe", "#!/bin/sh\necho planted\n", true);
  file("Tool.bat", "echo a\n", false);
  file("TOOL.bat", "echo b\n", false);
  file("Only.Bat", "echo only\n", false);
  struct Case {
    std::string text, expected;
  };
  // An exact spelling wins even beside variants. Without one, a single file that differs in case
  // is taken, as Only.Bat is for only.bat, while two or more give "several". Arguments come out in
  // upper case.
  const Case cases[] = {
      {"setup.exe /q", "'./setup.exe' /Q"},
      {"Setup.exe", "'./Setup.exe'"},
      {"SETUP.EXE", "several"},
      {"sEtUp.exe x", "several"},
      {"tool.bat", "several"},
      {"TOOL.bat now", "'/bin/sh' './TOOL.bat' NOW"},
      {"only.bat", "'/bin/sh' './Only.Bat'"},
      {"ONLY.BAT", "'/bin/sh' './Only.Bat'"},
      {"missing.exe /q", "MISSING.EXE /Q"},
  };
  for (const Case& c : cases) EXPECT_EQ(command(c.text), c.expected) << c.text;
}

TEST_F(ProgramCommandTest, ADirectoryPartIsNotGuessedEither) {
  std::filesystem::create_directory(dir / "bin");
  std::filesystem::create_directory(dir / "BIN");
  file("bin/run.bat", "echo a\n", false);
  file("BIN/run.bat", "echo b\n", false);
  // A name that already holds a slash gets no "./" in front.
  EXPECT_EQ(command("bin/run.bat"), "'/bin/sh' 'bin/run.bat'");
  EXPECT_EQ(command("Bin/run.bat"), "several");
}

TEST_F(ProgramCommandTest, QuotedWordsReachTheShellAsThemselves) {
  for (const std::string word : {"it's", "a b;c", "$(touch pwned)", "`touch pwned`", "''", "\\'\"", "-n"}) {
    // The %s format prints its argument untouched, so backslashes and a leading "-n" come back
    // exactly if the quoting is right.
    const std::string script = "printf '%s' " + shellQuoted(word) + " > out.txt";
    ASSERT_EQ(std::system(script.c_str()), 0) << word;
    EXPECT_EQ(dir.read("out.txt"), word);
  }
  // Had a substitution run, touch would have left this file behind.
  EXPECT_FALSE(dir.exists("pwned"));
}

TEST_F(ProgramCommandTest, AResolvedScriptRunsWithItsArguments) {
  file("mk.bat", "echo \"$1-$2\" > made.txt\n", false);
  // Quotes, a separator and a substitution in the name all stay in it.
  file("it's;$(id)`id`.bat", "echo ran > ran.txt\n", false);
  // The interpreter gets the script's name and then the two words as $1 and $2, which the script
  // joins with a dash.
  ASSERT_EQ(std::system(command("MK.BAT ONE TWO").c_str()), 0);
  EXPECT_EQ(dir.read("made.txt"), "ONE-TWO\n");
  ASSERT_EQ(std::system(command("IT'S;$(ID)`ID`.BAT").c_str()), 0);
  EXPECT_EQ(dir.read("ran.txt"), "ran\n");
}

TEST(CommandInterpreterName, ComspecOrTheShellOrNothing) {
  {
    // With COMSPEC unset the authoring variant falls back to /bin/sh, while the reading one has no
    // interpreter unless its last argument allows programs.
    EnvironmentAs unset("COMSPEC", nullptr);
    EXPECT_EQ(commandInterpreterName(Variant::Authoring), "/bin/sh");
    EXPECT_EQ(commandInterpreterName(Variant::Reading), "");
    EXPECT_EQ(commandInterpreterName(Variant::Reading, true), "/bin/sh") << "--run-programs";
  }
  {
    // An empty value counts as no interpreter for the reading variant, just like an unset one.
    EnvironmentAs empty("COMSPEC", "");
    EXPECT_EQ(commandInterpreterName(Variant::Reading), "");
  }
  // A value that is set wins in both variants, with or without the flag.
  EnvironmentAs set("COMSPEC", "/usr/bin/dash");
  EXPECT_EQ(commandInterpreterName(Variant::Authoring), "/usr/bin/dash");
  EXPECT_EQ(commandInterpreterName(Variant::Reading), "/usr/bin/dash");
  EXPECT_EQ(commandInterpreterName(Variant::Reading, true), "/usr/bin/dash");
}

}  // namespace

namespace {

TEST_F(ProgramCommandTest, ACodePage437WordIsLookedUpByItsBytesThenByItsUtf8Form) {
  file("caf\xC3\xA9.bat", "echo hi\n", false);  // copied over with a UTF-8 name
  EXPECT_EQ(programCommand(files, "caf\x82.bat", "/bin/sh", TextEncoding::Utf8).commandLine, "CAF\x82.BAT")
      << "only a code page 437 text's word has a UTF-8 form to try";
  // Byte 0x82 is e acute in code page 437, so after the plain bytes find nothing the word is tried
  // again as C3 A9.
  EXPECT_EQ(programCommand(files, "caf\x82.bat", "/bin/sh", TextEncoding::Cp437).commandLine,
            "'/bin/sh' './caf\xC3\xA9.bat'");
  // Now both names exist, and the one that matches byte for byte must be chosen.
  file("caf\x82.bat", "echo dos\n", false);
  EXPECT_EQ(programCommand(files, "caf\x82.bat", "/bin/sh", TextEncoding::Cp437).commandLine,
            "'/bin/sh' './caf\x82.bat'")
      << "the bytes come first";
  EXPECT_EQ(programCommand(files, "caf\xC3\xA9.bat", "/bin/sh", TextEncoding::Utf8).commandLine,
            "'/bin/sh' './caf\xC3\xA9.bat'");
}

}  // namespace
