/*
 * Checks how the two programs read their command lines. A list of words goes through Argv into the
 * parser of one program, and the returned status, both output texts and the filled options are
 * compared. An empty status means that the program carries on with the options; a value is the
 * exit status, 0 after help or version and 2 after a usage error. Expected error messages are
 * whole strings, so a change of wording has to be made here too.
 */
#include "screen/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/authoring_options.h"
#include "reading/reading_options.h"

namespace {

// The words of a command line as argv, program name first.
class Argv {
 public:
  // The program name goes in before any pointer is taken, because an insertion moves the strings
  // and would leave earlier pointers wrong. The null pointer at the end matches what main receives
  // and is not counted by argc.
  explicit Argv(std::vector<std::string> words) : words_(std::move(words)) {
    words_.insert(words_.begin(), "prog");
    for (std::string& w : words_) pointers_.push_back(w.data());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  // Points into words_, so words_ must not change once the constructor is done.
  std::vector<char*> pointers_;
};

struct Parsed {
  std::optional<int> status;
  std::string out, err;
};

Parsed parseReading(std::vector<std::string> words, ReadingOptions& options) {
  Argv argv(std::move(words));
  Parsed p;
  p.status = parseReadingOptions(argv.argc(), argv.argv(), options, p.out, p.err);
  return p;
}

Parsed parseAuthoring(std::vector<std::string> words, AuthoringOptions& options) {
  Argv argv(std::move(words));
  Parsed p;
  p.status = parseAuthoringOptions(argv.argc(), argv.argv(), options, p.out, p.err);
  return p;
}

struct UsageErrorCase {
  std::vector<std::string> words;
  const char* line;  // the one line on standard error
};

TEST(ProgramOptions, UsageErrorsNameTheOptionInOneLineAndExitWithTwo) {
  // For -xq the first letter is reported alone, for --bad=1 the value is left out of the name, and
  // an option after the operand STORY is still read as one.
  const UsageErrorCase reading[] = {
      {{"--frob"}, "qvview: unknown option '--frob'; try 'qvview --help'\n"},
      {{"-x", "STORY"}, "qvview: unknown option '-x'; try 'qvview --help'\n"},
      {{"--colour", "-xq"}, "qvview: unknown option '-x'; try 'qvview --help'\n"},
      {{"STORY", "--bad=1"}, "qvview: unknown option '--bad'; try 'qvview --help'\n"},
      {{"--run-programs=yes"}, "qvview: option '--run-programs' takes no argument; try 'qvview --help'\n"},
      {{"--colour", "--mono"}, "qvview: --colour and --mono cannot be used together; try 'qvview --help'\n"},
      {{"--new", "STORY.TXT"}, "qvview: unknown option '--new'; try 'qvview --help'\n"},
  };
  for (const UsageErrorCase& c : reading) {
    // Fresh options for each case, so that a colour choice from one case cannot clash with the
    // next.
    ReadingOptions options;
    const Parsed p = parseReading(c.words, options);
    EXPECT_EQ(p.status, 2) << c.line;
    EXPECT_EQ(p.err, c.line);
    EXPECT_EQ(p.out, "");
  }
  // An empty word after --new counts as an argument but not as a file name, so it gets a message
  // of its own.
  const UsageErrorCase authoring[] = {
      {{"--new"}, "qvgen: option '--new' needs an argument; try 'qvgen --help'\n"},
      {{"--check"}, "qvgen: option '--check' needs an argument; try 'qvgen --help'\n"},
      {{"--run-programs"}, "qvgen: unknown option '--run-programs'; try 'qvgen --help'\n"},
      {{"--mono", "--colour", "X"}, "qvgen: --colour and --mono cannot be used together; try 'qvgen --help'\n"},
      {{"--new", "A.TXT", "--check", "A"}, "qvgen: --new and --check cannot be used together; try 'qvgen --help'\n"},
      {{"--check", "A", "B"}, "qvgen: unexpected operand 'B'; try 'qvgen --help'\n"},
      {{"--new", ""}, "qvgen: a file name is needed after --new and --check; try 'qvgen --help'\n"},
  };
  for (const UsageErrorCase& c : authoring) {
    AuthoringOptions options;
    const Parsed p = parseAuthoring(c.words, options);
    EXPECT_EQ(p.status, 2) << c.line;
    EXPECT_EQ(p.err, c.line);
    EXPECT_EQ(p.out, "");
  }
}

TEST(ProgramOptions, VersionIsTheTitleVersionAndTheProjectVersion) {
  // A long option may be shortened, so --vers works as --version. The operand STORY that follows
  // does not keep the version from being printed.
  for (const char* word : {"-V", "--version", "--vers"}) {
    ReadingOptions reading;
    Parsed p = parseReading({word, "STORY"}, reading);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "qvview 4.1 (Quillvane " + projectVersion() + ")\n");
    EXPECT_EQ(p.err, "");
    AuthoringOptions authoring;
    p = parseAuthoring({word}, authoring);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "qvgen 4.0 (Quillvane " + projectVersion() + ")\n");
  }
  EXPECT_NE(projectVersion(), "0") << "the build names the version";
}

TEST(ProgramOptions, HelpNamesTheKeysOptionsAndSettingsOfEachProgram) {
  ReadingOptions reading;
  Parsed p = parseReading({"-h"}, reading);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, ReadingHelp);
  for (const char* part : {"Usage: qvview", "--run-programs", "--colour", "--mono", "COMSPEC", "QUILLVANE_MOUSE",
                           "QUILLVANE_PRINTER", "TERM", "LANG", "print the whole text"})
    EXPECT_NE(p.out.find(part), std::string::npos) << part;
  AuthoringOptions authoring;
  p = parseAuthoring({"--help"}, authoring);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, AuthoringHelp);
  for (const char* part : {"Usage: qvgen", "--new TEXT", "--check INDEX", "COMSPEC", "save the link index"})
    EXPECT_NE(p.out.find(part), std::string::npos) << part;
  for (const std::string& help : {ReadingHelp, AuthoringHelp}) {
    // Each line keeps to 79 characters, so that it fits an 80-column screen without wrapping.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
}

TEST(ProgramOptions, OperandsMakeTheCommandTailAndDashDashEndsTheOptions) {
  struct Case {
    std::vector<std::string> words;
    const char* tail;
    ColourAnswer colours;
    bool runPrograms;
  };
  // Operands are joined with one blank into the tail. After -- the words are operands whatever
  // they look like, so --mono -V becomes the tail, the colours stay at Ask and no version is
  // printed.
  const Case cases[] = {
      {{}, "", ColourAnswer::Ask, false},
      {{"story"}, "story", ColourAnswer::Ask, false},
      {{"my", "story"}, "my story", ColourAnswer::Ask, false},
      {{"--colour", "story"}, "story", ColourAnswer::Colour, false},
      {{"story", "--mono"}, "story", ColourAnswer::Mono, false},
      {{"--run-programs", "--", "--mono", "-V"}, "--mono -V", ColourAnswer::Ask, true},
      {{"--", "-"}, "-", ColourAnswer::Ask, false},
  };
  for (const Case& c : cases) {
    ReadingOptions options;
    const Parsed p = parseReading(c.words, options);
    EXPECT_FALSE(p.status.has_value()) << c.tail;
    EXPECT_EQ(options.common.tail, c.tail);
    EXPECT_EQ(options.common.colours, c.colours) << c.tail;
    EXPECT_EQ(options.runPrograms, c.runPrograms) << c.tail;
    EXPECT_EQ(p.out + p.err, "");
  }
}

TEST(ProgramOptions, QvgenTakesNewAndCheckWithTheirFiles) {
  AuthoringOptions begin;
  EXPECT_FALSE(parseAuthoring({"--mono", "--new", "sub/STORY.TXT"}, begin).status.has_value());
  EXPECT_TRUE(begin.begin);
  EXPECT_EQ(begin.newText, "sub/STORY.TXT");
  EXPECT_EQ(begin.common.colours, ColourAnswer::Mono);
  AuthoringOptions check;
  // The file may be attached with = or, as with --new above, follow as the next word. The
  // directory part is kept in both forms.
  EXPECT_FALSE(parseAuthoring({"--check=docs/TOUR"}, check).status.has_value());
  EXPECT_TRUE(check.check);
  EXPECT_EQ(check.checkIndex, "docs/TOUR");
}

}  // namespace
