/*
 * Runs the reading and saving of link indexes against real files in a temporary directory. A test
 * writes raw bytes there, reads them into a Document through readIndex or parseIndex, and compares
 * either the fields or the bytes that saveIndex puts back. File access goes through a
 * FaultyFileSystem laid over a PosixFileSystem, so one test can make a write, a commit or a rename
 * fail partway through a save. Refused input must leave the document as it was, and a failed save
 * must leave the old file as it was.
 */
#include "document/link_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "document/error_code.h"
#include "document/posix_file_system.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_dir.h"

namespace {

const std::string Example = "STORY.TXT\r\n120\r\n1\r\n5\r\n10\r\n14\r\n39\r\n";

class LinkIndexTest : public ::testing::Test {
 protected:
  // A document without links, as a new one stands before its first save.
  static Document withoutLinks(const std::string& indexName, const std::string& textName, int lineCount) {
    Document document(WindowForm::AsRead);
    document.indexName = indexName;
    document.textName = textName;
    document.lineCount = lineCount;
    return document;
  }
  // A failed read is recorded but does not stop the test, which goes on with whatever the document
  // holds. The index name is set here because saveIndex takes no name of its own and writes to
  // document.indexName.
  Document read(const std::string& name) {
    Document document(WindowForm::AsRead);
    const IndexReadResult result = readIndex(files, name, document);
    EXPECT_EQ(result.code, 0) << result.reason;
    document.indexName = name;
    return document;
  }

  // The order of these three matters: members are built as declared, posix needs the path of dir,
  // and files is built on posix.
  TempDir dir;
  PosixFileSystem posix{dir.path()};
  FaultyFileSystem files{posix};
};

TEST_F(LinkIndexTest, TheExampleReadsAndWritesBackByteForByte) {
  dir.write("STORY.QVF", Example);
  Document document = read("STORY.QVF");
  EXPECT_EQ(document.textName, "STORY.TXT");
  EXPECT_EQ(document.lineCount, 120);
  ASSERT_EQ(document.linkCount, 1);
  EXPECT_EQ(document.links.linkLine[1], 5);
  EXPECT_EQ(document.links.linkFirstColumn[1], 10);
  EXPECT_EQ(document.links.linkLastColumn[1], 14);
  EXPECT_EQ(document.links.linkDestination[1], 39);
  document.modified = true;
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_FALSE(document.modified);
  EXPECT_EQ(dir.read("STORY.QVF"), Example);
  // The first save cleared the modified mark, so this one runs on an unmodified document and must
  // still succeed with the same bytes.
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.read("STORY.QVF"), Example);
  EXPECT_EQ(dir.entries(), "STORY.QVF");
}

TEST_F(LinkIndexTest, ADocumentWithoutLinksIsThreeLinesEndingInZero) {
  Document document = withoutLinks("NOTES.QVF", "notes", 3);
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.read("NOTES.QVF"), "notes\r\n3\r\n0\r\n");
  EXPECT_EQ(read("notes.qvf").linkCount, 0);
}

TEST_F(LinkIndexTest, StoredValuesAndDosNamesAreKeptAsRead) {
  // A text name with drive and directory, a link on a line that does not
  // exist, columns past any line, destinations out of the text.
  const std::string odd = "C:\\DOCS\\STORY.TXT\r\n10\r\n2\r\n9999\r\n200\r\n-3\r\n-32768\r\n0\r\n0\r\n0\r\n32767\r\n";
  // Two links: 9999, 200, -3, -32768 and then 0, 0, 0, 32767. The destinations are the two ends of
  // the accepted range, so nothing is clamped or checked against the 10 lines of the text.
  dir.write("ODD.QVF", odd);
  Document document = read("ODD.QVF");
  EXPECT_EQ(document.textName, "C:\\DOCS\\STORY.TXT");
  EXPECT_EQ(document.links.linkLine[1], 9999);
  EXPECT_EQ(document.links.linkDestination[1], -32768);
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.read("ODD.QVF"), odd);
}

TEST_F(LinkIndexTest, LinuxLineEndsBlanksAndAnEndOfFileByteAreRead) {
  Document document(WindowForm::AsRead);
  // Three loose forms of Example: bare line feeds with no end to the last line; blanks, a leading
  // zero, a plus sign and a closing 0x1A; and a spare line after the last link, which is ignored.
  // Writing any of them gives the strict form again.
  for (const char* bytes : {"STORY.TXT\n120\n1\n5\n10\n14\n39", "STORY.TXT\r\n 120 \r\n01\r\n+5\r\n10\r\n14\r\n39\r\n\x1a",
                            "STORY.TXT\r\n120\r\n1\r\n5\r\n10\r\n14\r\n39\r\nextra\r\n"}) {
    const IndexReadResult result = parseIndex(bytes, document);
    EXPECT_EQ(result.code, 0) << bytes;
    EXPECT_EQ(formatIndex(document), Example) << bytes;
  }
}

TEST_F(LinkIndexTest, ADamagedIndexIsRefusedWithAReasonAndTheDocumentUntouched) {
  struct Case {
    std::string bytes;
    int code;
    const char* reason;
  };
  // Each row breaks one rule. The third announces 2 links, which takes 8 numbers, and holds 5. An
  // empty line and "1 0" are not numbers, while a number of twenty digits is still an overflow,
  // not a type mismatch. The last row is Example padded with line feeds to one byte over the
  // limit; since lines after the last link are ignored, its size alone is the reason for refusal.
  const Case cases[] = {
      {"", ErrorCode::InputPastEnd, "ends early"},
      {"STORY.TXT\r\n", ErrorCode::InputPastEnd, "ends early"},
      {"STORY.TXT\r\n120\r\n2\r\n5\r\n10\r\n14\r\n39\r\n1\r\n", ErrorCode::InputPastEnd, "ends early"},
      {"STORY.TXT\r\nmany\r\n0\r\n", ErrorCode::TypeMismatch, "holds a value that is not a number"},
      {"STORY.TXT\r\n120\r\n1\r\n5\r\n\r\n14\r\n39\r\n", ErrorCode::TypeMismatch, "holds a value that is not a number"},
      {"STORY.TXT\r\n120\r\n1\r\n5\r\n1 0\r\n14\r\n39\r\n", ErrorCode::TypeMismatch, "holds a value that is not a number"},
      {"STORY.TXT\r\n32768\r\n0\r\n", ErrorCode::Overflow, "holds a number outside -32768 to 32767"},
      {"STORY.TXT\r\n120\r\n1\r\n5\r\n10\r\n14\r\n-99999999999999999999\r\n", ErrorCode::Overflow,
       "holds a number outside -32768 to 32767"},
      {"STORY.TXT\r\n0\r\n0\r\n", ErrorCode::SubscriptOutOfRange, "gives a line count below 1"},
      {"STORY.TXT\r\n-5\r\n0\r\n", ErrorCode::SubscriptOutOfRange, "gives a line count below 1"},
      {"STORY.TXT\r\n120\r\n-1\r\n", ErrorCode::SubscriptOutOfRange, "gives a negative number of links"},
      {"STORY.TXT\r\n120\r\n1001\r\n", ErrorCode::SubscriptOutOfRange, "announces more than 1000 links"},
      {std::string(4097, 'x') + "\r\n1\r\n0\r\n", ErrorCode::SubscriptOutOfRange,
       "has a first line longer than 4096 bytes"},
      {(Example + std::string(MaxIndexBytes, '\n')).substr(0, MaxIndexBytes + 1), ErrorCode::SubscriptOutOfRange,
       "is larger than 64 KB"},
  };
  for (const Case& c : cases) {
    Document document(WindowForm::AsRead);
    // Values that no row contains, so that a reader storing fields while it parses, before it
    // meets the damage, is caught by the checks below.
    document.textName = "KEPT";
    document.lineCount = 7;
    document.linkCount = 1;
    document.links.linkLine[1] = 3;
    dir.write("BAD.QVF", c.bytes);
    const IndexReadResult result = readIndex(files, "bad.qvf", document);
    EXPECT_EQ(result.code, c.code) << c.bytes;
    EXPECT_EQ(result.reason, c.reason) << c.bytes;
    EXPECT_EQ(document.textName, "KEPT");
    EXPECT_EQ(document.lineCount, 7);
    EXPECT_EQ(document.linkCount, 1);
    EXPECT_EQ(document.links.linkLine[1], 3);
  }
}

TEST_F(LinkIndexTest, AFirstLineOf4096BytesAndAFileOf64KBAreRead) {
  const std::string longName(4096, 'n');
  const std::string sound = longName + "\r\n120\r\n0\r\n";
  // Fills the file with line feeds to exactly MaxIndexBytes. Together with the 4096 byte name this
  // stands on the accepted side of both limits; the rows with 4097 bytes and MaxIndexBytes + 1
  // above stand on the other.
  dir.write("EDGE.QVF", sound + std::string(MaxIndexBytes - sound.size(), '\n'));
  Document document = read("EDGE.QVF");
  EXPECT_EQ(document.textName, longName);
  EXPECT_EQ(document.lineCount, 120);
}

TEST_F(LinkIndexTest, AnIndexOfHundredsOfMegabytesIsRefusedFromItsStart) {
  dir.write("HUGE.QVF", Example);
  std::filesystem::resize_file(dir / "HUGE.QVF", 600ull << 20);  // sparse: nothing written
  Document document(WindowForm::AsRead);
  const IndexReadResult result = readIndex(files, "HUGE.QVF", document);
  EXPECT_EQ(result.code, ErrorCode::SubscriptOutOfRange);
  EXPECT_EQ(result.reason, "is larger than 64 KB");
  EXPECT_EQ(document.lineCount, 0);
  std::string bytes;
  // Reading the bytes succeeds even for an oversized file. The one byte beyond MaxIndexBytes is
  // enough to tell such a file from one that just fits, without reading the rest.
  ASSERT_EQ(readIndexBytes(files, "HUGE.QVF", bytes), 0);
  EXPECT_EQ(bytes.size(), MaxIndexBytes + 1) << "no more than that was read";
  EXPECT_EQ(bytes.substr(0, Example.size()), Example);
}

TEST_F(LinkIndexTest, AThousandLinksFitAndAMissingIndexIsNotFound) {
  std::string bytes = "BIG.TXT\r\n32767\r\n1000\r\n";
  // 1000 is the highest count accepted, as 1001 is refused above. Destinations are i * 30, so link
  // 1000 leads to 30000, still below 32767.
  for (int i = 1; i <= 1000; ++i) bytes += std::to_string(i) + "\r\n1\r\n79\r\n" + std::to_string(i * 30) + "\r\n";
  dir.write("BIG.QVF", bytes);
  Document document = read("BIG.QVF");
  EXPECT_EQ(document.links.linkDestination[1000], 30000);
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.read("BIG.QVF"), bytes);
  const IndexReadResult missing = readIndex(files, "NONE.QVF", document);
  EXPECT_EQ(missing.code, ErrorCode::FileNotFound);
  EXPECT_EQ(missing.reason, "not found");
}

TEST_F(LinkIndexTest, SavingReplacesTheCaseVariantAndKeepsItsPermissions) {
  dir.write("STORY.QVF", Example);
  ::chmod((dir / "STORY.QVF").c_str(), 0640);
  Document document = read("STORY.QVF");
  // Differs from the name on disk in case only. The save has to find STORY.QVF and replace it
  // under its own spelling, or the directory would end up with two indexes.
  document.indexName = "story.QVF";
  document.links.linkDestination[1] = 40;
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.entries(), "STORY.QVF");
  EXPECT_EQ(dir.read("STORY.QVF"), "STORY.TXT\r\n120\r\n1\r\n5\r\n10\r\n14\r\n40\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "STORY.QVF").c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The save makes a new file: left with the saver's owner and group, an
// index another's save once wrote (the superuser's, a group member's) was
// no longer the owner's, nor the group's, to save again.
TEST_F(LinkIndexTest, SavingKeepsTheOwnerAndGroupOfTheIndexReplaced) {
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  // The superuser may give a file to any owner, so both ids are made different from the saver's.
  // Otherwise the owner stays the same and only the group can show whether it was kept.
  if (::geteuid() == 0) {
    owner = 65534;
    group = 65534;
  } else {
    // Without the superuser's rights, only a group of the saver's own.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    ::getgroups(static_cast<int>(groups.size()), groups.data());
    // The list may include the effective group. Choosing that one would prove nothing, because a
    // newly made file can get it without any care taken by the save.
    const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    if (other == groups.end()) GTEST_SKIP() << "no other group to give the index";
    group = *other;
  }
  dir.write("STORY.QVF", Example);
  ASSERT_EQ(::chown((dir / "STORY.QVF").c_str(), owner, group), 0);
  Document document = read("STORY.QVF");
  document.links.linkDestination[1] = 40;
  ASSERT_EQ(saveIndex(files, document), 0);
  EXPECT_EQ(dir.read("STORY.QVF"), "STORY.TXT\r\n120\r\n1\r\n5\r\n10\r\n14\r\n40\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "STORY.QVF").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
}

TEST_F(LinkIndexTest, AFailedSaveLeavesTheOldIndexIntactAndNoStrayFile) {
  using Fault = FaultyFileSystem::Fault;
  // One fault for each stage of a save, with the code that saveIndex must pass on. An empty fault
  // leaves its stage working.
  struct Case {
    const char* what;
    Fault write, commit, rename;
    int code;
  };
  // The number after the code is how many calls pass before the fault strikes: 2 lets two writes
  // through and fails the third, 0 fails the first call.
  const Case faults[] = {
      {"disk full on the third write", {ErrorCode::DiskFull, 2, 1}, {}, {}, ErrorCode::DiskFull},
      {"flush refused", {}, {ErrorCode::DeviceIoError, 0, 1}, {}, ErrorCode::DeviceIoError},
      {"rename refused", {}, {}, {ErrorCode::PermissionDenied, 0, 1}, ErrorCode::PermissionDenied},
  };
  for (const Case& fault : faults) {
    dir.write("STORY.QVF", Example);
    Document document = read("STORY.QVF");
    document.links.linkDestination[1] = 99;
    // A successful save clears this mark, so it must be set beforehand to show that a failed one
    // keeps it and the change still counts as unsaved.
    document.modified = true;
    files.writing = fault.write;
    files.committing = fault.commit;
    files.replacing = fault.rename;
    EXPECT_EQ(saveIndex(files, document), fault.code) << fault.what;
    EXPECT_TRUE(document.modified) << fault.what;
    EXPECT_EQ(dir.read("STORY.QVF"), Example) << fault.what;
    EXPECT_EQ(dir.entries(), "STORY.QVF") << fault.what;
    // Shows that a temporary was made, so the lone STORY.QVF in the directory means it was cleared
    // away.
    EXPECT_FALSE(files.temporaries.empty());
  }
  // Faults stay set on the file system until replaced, so they are cleared before the retry.
  files.writing = files.committing = files.replacing = {};
  Document document = read("STORY.QVF");
  EXPECT_EQ(saveIndex(files, document), 0);  // the retry after the fault is put right
  EXPECT_EQ(dir.entries(), "STORY.QVF");
}

TEST_F(LinkIndexTest, AnIndexInAMissingDirectoryIsNotCreated) {
  Document document = withoutLinks("NODIR\\STORY.QVF", "STORY.TXT", 1);
  // The missing part is the directory, hence PathNotFound and not FileNotFound; the save does not
  // make the directory either.
  EXPECT_EQ(saveIndex(files, document), ErrorCode::PathNotFound);
  EXPECT_EQ(dir.entries(), "");
}

}  // namespace
