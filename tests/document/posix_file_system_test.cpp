/*
 * Exercises the file system layer on real files: finding names whatever their case and DOS
 * spelling, reading whole files or line by line, listing, and replacing a file through a
 * temporary. Names go in as a user might type them, and the results are compared with what the
 * temporary directory holds. A replacement runs in a fixed order: createTemporary, write, commit,
 * then replaceFile, with the old file readable until the last step. Tests of that path run once
 * for each form of temporary, since the two differ in when a name appears in the directory. A
 * separate table checks how errno values become error codes.
 */
#include "document/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "document/error_code.h"
#include "document/posix_errors.h"
#include "harness/temp_dir.h"

namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // Appends nothing on failure: the error is recorded and whatever readWhole left in the string is
  // returned, so a comparison after it may fail as well.
  std::string readAll(const std::string& name) {
    std::string bytes;
    EXPECT_EQ(files.readWhole(name, bytes), 0) << name;
    return bytes;
  }

  // Every line of a file with its read result, "|" between lines.
  std::string lines(std::string_view bytes, std::size_t keep = LineReader::KeepAll) {
    dir.write("lines.txt", bytes);
    std::unique_ptr<LineReader> reader;
    EXPECT_EQ(files.openLines("lines.txt", reader), 0);
    // A "|" is added after each line, so an empty line still shows: two bare line ends come out as
    // "||" and an empty file as "".
    std::string all, line;
    int code;
    while ((code = reader->readLine(line, keep)) == 0) all += line + "|";
    EXPECT_EQ(code, ErrorCode::InputPastEnd);
    // Asked again at the end, the reader must give the same answer and not start over or return an
    // empty line.
    EXPECT_EQ(reader->readLine(line, keep), ErrorCode::InputPastEnd);
    return all;
  }

  TempDir dir;
  PosixFileSystem files{dir.path()};
};

TEST_F(PosixFileSystemTest, ReadStartReadsNoFurtherThanItsLimit) {
  dir.write("SHORT.TXT", "abc");
  dir.write("LONG.TXT", "0123456789");
  std::filesystem::resize_file(dir / "LONG.TXT", 700ull << 20);  // sparse
  struct Case {
    const char* name;
    std::size_t limit;
    std::string expected;
  };
  // Limits above, equal to and below the file's size, then 0. The last case asks for 200000 bytes
  // and gets the ten digits and 199990 zero bytes, which is what the lengthened part of the file
  // reads as.
  for (const Case& c : {Case{"short.txt", 10, "abc"}, Case{"SHORT.TXT", 3, "abc"}, Case{"SHORT.TXT", 2, "ab"},
                        Case{"SHORT.TXT", 0, ""}, Case{"LONG.TXT", 4, "0123"},
                        Case{"LONG.TXT", 200000, "0123456789" + std::string(200000 - 10, '\0')}}) {
    // Old contents must be replaced, not added to, even when the limit is 0 and nothing is read.
    std::string bytes = "stale";
    EXPECT_EQ(files.readStart(c.name, c.limit, bytes), 0) << c.name << " " << c.limit;
    EXPECT_EQ(bytes, c.expected) << c.name << " " << c.limit;
  }
  std::string bytes;
  EXPECT_EQ(files.readStart("NONE.TXT", 5, bytes), ErrorCode::FileNotFound);
}

TEST_F(PosixFileSystemTest, NamesResolveBlindToCaseWithTheExactNameFirst) {
  dir.write("story.qvf", "lower");
  EXPECT_EQ(readAll("STORY.QVF"), "lower");
  dir.write("Story.QVF", "mixed");
  EXPECT_EQ(readAll("STORY.QVF"), "mixed");  // "Story.QVF" comes before "story.qvf" in byte order
  // Byte order alone would pick "Story.QVF" here, so this shows that an exact match goes before
  // it.
  EXPECT_EQ(readAll("story.qvf"), "lower");
  EXPECT_TRUE(files.exists("sToRy.QvF"));
  EXPECT_FALSE(files.exists("NOTHING.QVF"));
}

TEST_F(PosixFileSystemTest, DirectoriesAndDosPathsResolveComponentByComponent) {
  std::filesystem::create_directories(dir / "docs/Sub");
  dir.write("docs/Sub/story.txt", "deep");
  EXPECT_EQ(readAll("DOCS\\SUB\\STORY.TXT"), "deep");
  // The ".." comes after a component that was itself matched without regard to case, so it has to
  // climb from the directory found, and SUB is then looked up afresh in docs.
  EXPECT_EQ(readAll("docs/sub/../SUB/Story.Txt"), "deep");
  // The path of the temporary directory with a drive letter in front and backslashes throughout.
  // The drive is dropped and the rest is taken from the root, not from the base directory.
  std::string dosAbsolute = "C:" + dir.path() + "/DOCS/SUB/STORY.TXT";
  std::replace(dosAbsolute.begin(), dosAbsolute.end(), '/', '\\');
  EXPECT_EQ(readAll(dosAbsolute), "deep");
  // Relative names start at the base directory given here, and ".." may lead above it: from
  // docs/Sub up to docs and down into Sub again.
  PosixFileSystem inSub(dir / "docs/Sub");
  std::string bytes;
  EXPECT_EQ(inSub.readWhole("..\\SUB\\STORY.TXT", bytes), 0);
  EXPECT_EQ(bytes, "deep");
}

TEST_F(PosixFileSystemTest, FailuresCarryTheCodeOfTheirCause) {
  std::filesystem::create_directories(dir / "folder");
  dir.write("plain.txt", "x");
  struct Case {
    const char* name;
    int code;
  };
  // A missing last component is FileNotFound; a missing directory, or a plain file used as one, is
  // PathNotFound. Wildcards and the empty name are refused as bad names, and a directory opened as
  // a file is an access error.
  const Case cases[] = {
      {"MISSING.TXT", ErrorCode::FileNotFound},   {"NODIR\\STORY.TXT", ErrorCode::PathNotFound},
      {"PLAIN.TXT\\X", ErrorCode::PathNotFound}, {"*.TXT", ErrorCode::BadFileName},
      {"", ErrorCode::BadFileName},               {"FOLDER", ErrorCode::PathFileAccessError},
  };
  for (const Case& c : cases) {
    std::string bytes;
    std::unique_ptr<LineReader> reader;
    EXPECT_EQ(files.readWhole(c.name, bytes), c.code) << c.name;
    EXPECT_EQ(files.openLines(c.name, reader), c.code) << c.name;
    // This holds for FOLDER too: a directory is there, but it does not count as an existing file.
    EXPECT_FALSE(files.exists(c.name)) << c.name;
  }
}

TEST_F(PosixFileSystemTest, ReadersOpenAtOnceOrOneAfterTheOtherEachReadTheirOwnText) {
  // Long enough that each reader refills its buffer while the other reads.
  std::string first, second;
  // Each text comes to 248890 bytes, and the line numbers in them make any mixing of the two
  // readers show at the exact line.
  for (int i = 0; i < 20000; ++i) {
    first += "first " + std::to_string(i) + "\r\n";
    second += "second " + std::to_string(i) + "\n";
  }
  dir.write("ONE.TXT", first);
  dir.write("TWO.TXT", second);
  // The second round opens both files again after the readers of the first round have been
  // destroyed at the end of the loop body.
  for (int round = 0; round < 2; ++round) {
    std::unique_ptr<LineReader> one, two;
    ASSERT_EQ(files.openLines("ONE.TXT", one), 0);
    ASSERT_EQ(files.openLines("TWO.TXT", two), 0);
    std::string a, b;
    for (int i = 0; i < 20000; ++i) {
      ASSERT_EQ(one->readLine(a, LineReader::KeepAll), 0);
      ASSERT_EQ(two->readLine(b, LineReader::KeepAll), 0);
      ASSERT_EQ(a, "first " + std::to_string(i));
      ASSERT_EQ(b, "second " + std::to_string(i));
    }
    two.reset();
    // The first reader stands at the end of its file by now. Going back to 0 has to make it read
    // its own start again, even though another reader is closed just before and opened just after.
    ASSERT_EQ(one->seek(0), 0);
    ASSERT_EQ(files.openLines("TWO.TXT", two), 0) << "reopened while the first still reads";
    ASSERT_EQ(two->readLine(b, LineReader::KeepAll), 0);
    ASSERT_EQ(one->readLine(a, LineReader::KeepAll), 0);
    EXPECT_EQ(a, "first 0");
    EXPECT_EQ(b, "second 0");
  }
}

TEST_F(PosixFileSystemTest, RefusalsAreNotRetriedWhenReadingButAreWhenWriting) {
  // The superuser can read and write whatever the mode bits say, so the refusals below would not
  // happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  dir.write("locked.txt", "x");
  ::chmod((dir / "locked.txt").c_str(), 0);
  std::string bytes;
  // The same refusal by the system has two codes: PathFileAccessError when reading and
  // PermissionDenied when writing.
  EXPECT_EQ(files.readWhole("LOCKED.TXT", bytes), ErrorCode::PathFileAccessError);
  ::chmod(dir.path().c_str(), 0555);
  std::unique_ptr<FileWriter> writer;
  std::string temporary;
  // Without write permission on the directory no new file can be made in it, so the save is
  // refused at its first step.
  EXPECT_EQ(files.createTemporary("NEW.QVF", writer, temporary), ErrorCode::PermissionDenied);
}

TEST_F(PosixFileSystemTest, AWriteProtectedIndexIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  dir.write("LOCKED.QVF", "old");
  ::chmod((dir / "LOCKED.QVF").c_str(), 0444);
  std::unique_ptr<FileWriter> writer;
  std::string temporary;
  // A rename needs permission on the directory only, and would replace a file of mode 0444 without
  // complaint. The protection therefore has to be checked on the old file itself, before anything
  // is written.
  EXPECT_EQ(files.createTemporary("LOCKED.QVF", writer, temporary), ErrorCode::PermissionDenied);
  EXPECT_EQ(writer, nullptr);
  EXPECT_EQ(dir.read("LOCKED.QVF"), "old");
}

TEST(PosixErrorsTest, ErrnoValuesMapToTheCodesTheTrapActsOn) {
  struct Case {
    int error;
    FileAccess access;
    int code;
  };
  // EACCES stands here under both kinds of access, as 75 for reading and 70 for writing, which is
  // why the mapping needs the access as well as the errno value.
  const Case cases[] = {
      {ENOENT, FileAccess::Read, 53},  {ENOTDIR, FileAccess::Read, 76}, {ENAMETOOLONG, FileAccess::Read, 64},
      {EACCES, FileAccess::Read, 75},  {EACCES, FileAccess::Write, 70}, {EROFS, FileAccess::Write, 70},
      {EISDIR, FileAccess::Read, 75},  {ENOSPC, FileAccess::Write, 61}, {EDQUOT, FileAccess::Write, 61},
      {EMFILE, FileAccess::Read, 67},  {ENFILE, FileAccess::Read, 67},  {EIO, FileAccess::Read, 57},
      {ENOMEM, FileAccess::Read, 7},   {EBADF, FileAccess::Read, 52},   {ELOOP, FileAccess::Read, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(errorFromErrno(c.error, c.access), c.code) << c.error;
}

TEST_F(PosixFileSystemTest, ListingMatchesBlindToCaseAndSortsAsAPersonWould) {
  for (const char* name : {"b.qvf", "A.QVF", "notes", "c.TXT", ".hidden.qvf", "Z.Qvf"}) dir.write(name, "");
  // Matches the pattern by name, but a directory must not appear among the files.
  std::filesystem::create_directories(dir / "dir.qvf");
  std::vector<std::string> names;
  EXPECT_EQ(files.listFiles("*.QVF", {}, names), 0);
  // Sorted without regard to case: plain byte order would put "Z.Qvf" before "b.qvf". The hidden
  // file is left out unless asked for.
  EXPECT_EQ(names, (std::vector<std::string>{"A.QVF", "b.qvf", "Z.Qvf"}));
  EXPECT_EQ(files.listFiles("*.QVF", {.includeHidden = true}, names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.qvf", "A.QVF", "b.qvf", "Z.Qvf"}));
  // The limit applies to the sorted names, so the first three of A.QVF, b.qvf, c.TXT, notes and
  // Z.Qvf remain.
  EXPECT_EQ(files.listFiles("*.*", {.maxNames = 3}, names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"A.QVF", "b.qvf", "c.TXT"}));
  EXPECT_EQ(files.listFiles("*.*", {}, names), 0);
  EXPECT_EQ(names.size(), 5u);  // "notes" has no full stop and still matches
  PosixFileSystem gone(dir / "nowhere");
  EXPECT_EQ(gone.listFiles("*.*", {}, names), ErrorCode::PathNotFound);
  // The vector still held five names from the call before, so a failing call has to empty it.
  EXPECT_TRUE(names.empty());
}

TEST_F(PosixFileSystemTest, LinesEndWithCrLfOrLfAndAFinalEndOfFileByteIsNoLine) {
  struct Case {
    std::string bytes;
    const char* lines;
  };
  // Byte 0x1A is dropped only at the very end of the file, whether or not the last line was ended;
  // inside a line it is kept, and so is a carriage return with no line feed after it. The literal
  // is split before "b" because b is a hexadecimal digit and would become part of the escape.
  const Case cases[] = {
      {"one\r\ntwo\r\n", "one|two|"},
      {"one\ntwo\n", "one|two|"},
      {"one\r\ntwo", "one|two|"},
      {"one\r\n\x1a", "one|"},
      {"one\r\ntwo\x1a", "one|two|"},
      {"a\x1a" "b\r\n", "a\x1a" "b|"},
      {"\r\n\r\n", "||"},
      {"cr\ralone\r\n", "cr\ralone|"},
      {"", ""},
      {"\x1a", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(PosixFileSystemTest, KeptCharactersAreCutButTheWholeLineIsPassed) {
  EXPECT_EQ(lines("abcdef\r\nxy\r\n", 3), "abc|xy|");
  // With room for one more character than the line has, the carriage return must not slip in as
  // the fourth.
  EXPECT_EQ(lines("abc\r\n", 4), "abc|");
  // Keeping nothing still counts the line, as an empty one.
  EXPECT_EQ(lines("abc\r\n", 0), "|");
  const std::string longLine(200000, 'x');
  EXPECT_EQ(lines(longLine + "\r\nend", 3), "xxx|end|");
}

TEST_F(PosixFileSystemTest, PassingOverLinesEndsEachWhereReadingItDoes) {
  const std::string longLine(40000, 'x');  // longer than the read buffer
  const std::string cases[] = {"one\r\ntwo\r\n", "one\ntwo", "one\r\n\x1a", "\r\n\r\n", "",
                               longLine + "\r\nend\r\n" + longLine, "a\x1a" "b\r\n"};
  for (const std::string& bytes : cases) {
    dir.write("lines.txt", bytes);
    // Collects the position after each line, passing it either by readLine or by skipLine. Keeping
    // only 5 characters must not change where a line ends.
    auto starts = [&](bool read) {
      std::unique_ptr<LineReader> reader;
      EXPECT_EQ(files.openLines("lines.txt", reader), 0);
      std::vector<std::int64_t> out;
      std::string line;
      int code;
      while ((code = read ? reader->readLine(line, 5) : reader->skipLine()) == 0) out.push_back(reader->position());
      EXPECT_EQ(code, ErrorCode::InputPastEnd);
      return out;
    };
    EXPECT_EQ(starts(false), starts(true)) << bytes.substr(0, 20);

    // Many at once: told where each line begins, the end after the last.
    std::unique_ptr<LineReader> reader;
    ASSERT_EQ(files.openLines("lines.txt", reader), 0);
    std::vector<std::int64_t> told;
    // No case has 1000 lines, so the end is reached every time and reported.
    EXPECT_EQ(reader->skipLines(1000, told), ErrorCode::InputPastEnd);
    std::vector<std::int64_t> expected = starts(true);
    // Putting 0 in front turns the ends of lines into starts. For "one\r\ntwo\r\n" the ends are 5
    // and 10, so skipLines must tell 0, 5 and 10; for an empty file it tells just 0.
    expected.insert(expected.begin(), 0);
    EXPECT_EQ(told, expected) << bytes.substr(0, 20);
  }
}

TEST_F(PosixFileSystemTest, PassingOverManyLinesStopsAtTheCountAsked) {
  dir.write("lines.txt", "one\r\ntwo\r\nthree\r\n");
  std::unique_ptr<LineReader> reader;
  ASSERT_EQ(files.openLines("lines.txt", reader), 0);
  std::vector<std::int64_t> starts;
  EXPECT_EQ(reader->skipLines(1, starts), 0);
  // When the count is reached before the end, only the starts of the lines passed are told, not
  // the start of the next.
  EXPECT_EQ(starts, std::vector<std::int64_t>{0});
  std::string line;
  ASSERT_EQ(reader->readLine(line, LineReader::KeepAll), 0);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(reader->skipLines(1, starts), 0);
  EXPECT_EQ(reader->skipLines(1, starts), ErrorCode::InputPastEnd);
  // The calls add to the vector and do not clear it. Line "two" at 5 is absent because readLine
  // took it; "three" starts at 10, and 17 is the end of the file, told by the call that found no
  // more lines.
  EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 10, 17}));
}

TEST_F(PosixFileSystemTest, PositionsComeBackToTheSameLine) {
  dir.write("text.txt", "first\r\nsecond\nthird\r\n");
  std::unique_ptr<LineReader> reader;
  ASSERT_EQ(files.openLines("TEXT.TXT", reader), 0);
  std::string line;
  EXPECT_EQ(reader->position(), 0);
  ASSERT_EQ(reader->readLine(line, LineReader::KeepAll), 0);
  const std::int64_t second = reader->position();
  EXPECT_EQ(second, 7);
  ASSERT_EQ(reader->readLine(line, LineReader::KeepAll), 0);
  ASSERT_EQ(reader->readLine(line, LineReader::KeepAll), 0);
  EXPECT_EQ(line, "third");
  // The position was taken before the line was read, so it leads back to the start of "second", 7
  // bytes in after "first\r\n".
  ASSERT_EQ(reader->seek(second), 0);
  ASSERT_EQ(reader->readLine(line, LineReader::KeepAll), 0);
  EXPECT_EQ(line, "second");
  // The file has 21 bytes. Seeking beyond them succeeds, and the end shows only at the next read.
  ASSERT_EQ(reader->seek(1000), 0);
  EXPECT_EQ(reader->readLine(line, LineReader::KeepAll), ErrorCode::InputPastEnd);
}

TEST_F(PosixFileSystemTest, ReplacingPutsTheNewFileInPlaceOfItsCaseVariant) {
  dir.write("STORY.QVF", "old");
  std::unique_ptr<FileWriter> writer;
  std::string temporary;
  ASSERT_EQ(files.createTemporary("story.QVF", writer, temporary), 0);
  // The leading full stop makes the temporary a hidden file, which listFiles leaves out by
  // default.
  EXPECT_EQ(std::filesystem::path(temporary).filename().string().front(), '.');
  ASSERT_EQ(writer->write("new"), 0);
  ASSERT_EQ(writer->commit(), 0);
  // A commit finishes the temporary only; the old contents stay in place until replaceFile.
  EXPECT_EQ(dir.read("STORY.QVF"), "old");
  ASSERT_EQ(files.replaceFile(temporary, "story.QVF"), 0);
  EXPECT_EQ(dir.entries(), "STORY.QVF");
  EXPECT_EQ(dir.read("STORY.QVF"), "new");
  EXPECT_EQ(files.removeFile("story.qvf"), 0);
  EXPECT_EQ(dir.entries(), "");
  EXPECT_EQ(files.removeFile("story.qvf"), ErrorCode::FileNotFound);
}

// Both forms of temporary: nameless until committed, and named from the start.
class TemporaryFormTest : public ::testing::TestWithParam<PosixFileSystem::TemporaryForm> {
 protected:
  // Writes bytes in place of a name, as a save does.
  int save(const std::string& name, const std::string& bytes) {
    std::unique_ptr<FileWriter> writer;
    std::string temporary;
    // Stops at the first step that fails and returns its code, so a failed write or commit never
    // reaches replaceFile and the old file stays.
    if (const int code = files.createTemporary(name, writer, temporary); code != 0) return code;
    if (const int code = writer->write(bytes); code != 0) return code;
    if (const int code = writer->commit(); code != 0) return code;
    return files.replaceFile(temporary, name);
  }

  TempDir dir;
  PosixFileSystem files{dir.path(), GetParam()};
};

TEST_P(TemporaryFormTest, NothingIsNamedBeforeTheCommitOfANamelessTemporary) {
  dir.write("STORY.QVF", "old");
  std::unique_ptr<FileWriter> writer;
  std::string temporary;
  ASSERT_EQ(files.createTemporary("STORY.QVF", writer, temporary), 0);
  ASSERT_EQ(writer->write("new"), 0);
  const bool nameless = GetParam() == PosixFileSystem::TemporaryForm::Nameless;
  // The name is handed out by createTemporary in both forms, but in the nameless form no directory
  // entry exists yet. Otherwise the temporary is listed first, as "." sorts before "S".
  EXPECT_EQ(dir.entries(), nameless ? "STORY.QVF" : std::filesystem::path(temporary).filename().string() + " STORY.QVF");
  ASSERT_EQ(writer->commit(), 0);
  EXPECT_TRUE(dir.exists(std::filesystem::path(temporary).filename().string())) << "named by the commit";
  ASSERT_EQ(files.replaceFile(temporary, "STORY.QVF"), 0);
  EXPECT_EQ(dir.entries(), "STORY.QVF");
  EXPECT_EQ(dir.read("STORY.QVF"), "new");
}

TEST_P(TemporaryFormTest, AnUncommittedTemporaryLeavesNothing) {
  dir.write("STORY.QVF", "old");
  {
    std::unique_ptr<FileWriter> writer;
    std::string temporary;
    ASSERT_EQ(files.createTemporary("STORY.QVF", writer, temporary), 0);
    ASSERT_EQ(writer->write("half"), 0);
    writer.reset();
    // The result is not checked, because an uncommitted nameless temporary has no entry to remove.
    // The named form does have one, and this call is what clears it.
    files.removeFile(temporary);
  }
  EXPECT_EQ(dir.entries(), "STORY.QVF");
  EXPECT_EQ(dir.read("STORY.QVF"), "old");
}

TEST_P(TemporaryFormTest, ASymbolicLinkIsSavedThroughAndStaysALink) {
  // Links are made in the order given, and each is compared afterwards with the path it was made
  // with.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::string target;  // the file that must receive the bytes
  };
  const Case cases[] = {
      {"a relative link into another directory", {{"STORY.QVF", "real/story.qvf"}}, "real/story.qvf"},
      {"a link to a link", {{"STORY.QVF", "middle"}, {"middle", "real/story.qvf"}}, "real/story.qvf"},
      {"an absolute link", {{"STORY.QVF", dir / "real/story.qvf"}}, "real/story.qvf"},
      {"a link to a file not yet made", {{"STORY.QVF", "real/new.qvf"}}, "real/new.qvf"},
  };
  for (const Case& c : cases) {
    // Starts each case from a directory with only the old story.qvf in it, so that a file written
    // by an earlier case cannot pass for this one's result.
    std::filesystem::remove_all(dir / "real");
    std::filesystem::create_directory(dir / "real");
    dir.write("real/story.qvf", "old");
    for (const auto& [name, to] : c.links) {
      std::filesystem::remove(dir / name);
      std::filesystem::create_symlink(to, dir / name);
    }
    // The name asked for is in lower case and the link is STORY.QVF, so the save has to find the
    // link without regard to case and then follow it, through a second link in one case.
    ASSERT_EQ(save("story.qvf", "new"), 0) << c.what;
    EXPECT_EQ(dir.read(c.target), "new") << c.what;
    for (const auto& [name, to] : c.links) {
      // Renaming the new file onto the link's own name would have turned the link into a plain
      // file and left the target unchanged.
      EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << c.what << ": " << name;
      EXPECT_EQ(std::filesystem::read_symlink(dir / name).string(), to) << c.what;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir / "real")) {
      // rfind with position 0 gives 0 only when the name begins with the prefix, so this looks for
      // temporaries left beside the target.
      EXPECT_NE(entry.path().filename().string().rfind(".qvsave-", 0), 0u) << c.what << ": " << entry.path();
    }
    for (const auto& [name, to] : c.links) std::filesystem::remove(dir / name);
  }
}

TEST_P(TemporaryFormTest, TemporariesOfDeadProcessesAreSweptAtTheNextSave) {
  const pid_t dead = ::fork();
  // The child leaves at once by _exit, without running the exit handlers or flushing the buffered
  // output it shares a copy of with the test program.
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  // Until it is waited for, an ended child still holds its process id and could pass for a living
  // process.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  // The form of a temporary's name: the prefix, a process id, a number and ".tmp". The sweep
  // decides by the process id, so the files below vary that id or the form.
  const std::string deadOne = ".qvsave-" + std::to_string(dead) + "-7.tmp";
  const std::string ours = ".qvsave-" + std::to_string(::getpid()) + "-100000.tmp";
  const std::string living = ".qvsave-1-3.tmp";  // init runs as long as the system
  const std::string otherName = ".qvsave-" + std::to_string(dead) + ".tmp";
  for (const std::string& name : {deadOne, ours, living, otherName}) dir.write(name, "debris");
  std::filesystem::create_directory(dir / (".qvsave-" + std::to_string(dead) + "-8.tmp"));
  ASSERT_EQ(save("STORY.QVF", "new"), 0);
  EXPECT_FALSE(dir.exists(deadOne));
  EXPECT_TRUE(dir.exists(ours)) << "this process's own are never touched";
  EXPECT_TRUE(dir.exists(living));
  EXPECT_TRUE(dir.exists(otherName)) << "only names of the temporaries' own form";
  EXPECT_TRUE(dir.exists(".qvsave-" + std::to_string(dead) + "-8.tmp")) << "a directory is nobody's debris";
  EXPECT_EQ(dir.read("STORY.QVF"), "new");
}

// Runs each test of the suite twice, once per form. The function at the end makes the suffix of
// the test's name, so a failure says "Nameless" or "Named" and not 0 or 1.
INSTANTIATE_TEST_SUITE_P(BothForms, TemporaryFormTest,
                         ::testing::Values(PosixFileSystem::TemporaryForm::Nameless,
                                           PosixFileSystem::TemporaryForm::Named),
                         [](const auto& info) {
                           return info.param == PosixFileSystem::TemporaryForm::Nameless ? "Nameless" : "Named";
                         });

}  // namespace
