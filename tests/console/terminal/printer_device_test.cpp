/*
 * Prints through PrinterDevice to real targets (files, named pipes, and small shell scripts posing
 * as lp or lpr) and checks the codes from open(), write() and close() along with the bytes that
 * arrive. QUILLVANE_PRINTER names a file or pipe; when it is empty, the device looks for a spooler
 * on PATH, which the tests narrow to their own temporary folder. These variables must be set
 * before open() and are put back when the ScopedVariable objects go.
 */
#include "console/printer_device.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "document/error_code.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (old != nullptr) old_ = old;
    hadOld_ = old != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (hadOld_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
  // Tells a variable that was set but empty from one that was not set at all; the first is
  // restored as empty, the second removed.
  bool hadOld_ = false;
};

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/qv-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // Runs after the test body, when its ScopedVariable objects have restored PATH; with the
  // narrowed one the shell would not find rm.
  void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }

  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A spooler on the search path: a shell script with this body.
  void makeSpooler(const std::string& name, const std::string& body) {
    std::string path = folder_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the script is complete, and no
    // longer open for writing, before anything runs it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }

  std::string folder_;
};

TEST_F(PrinterDeviceTest, TheNamedFileTakesEveryByteOfEachJobInTurn) {
  std::string path = folder_ + "/printed";
  ScopedVariable printer("QUILLVANE_PRINTER", path);
  PrinterDevice device;
  // The NUL is added as a string of its own, since a literal read as a C string would end there.
  // Form feed, NUL and 0xFF must all arrive unchanged.
  std::string page = std::string("line\r\n\x0C", 7) + std::string(1, '\0') + "\xFF";
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.write(page), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.write("second"), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  EXPECT_EQ(read(path), page + "second");
}

TEST_F(PrinterDeviceTest, AFileThatCannotBeMadeGivesItsCode) {
  ScopedVariable printer("QUILLVANE_PRINTER", folder_ + "/no/such/folder/printed");
  PrinterDevice device;
  EXPECT_EQ(device.open("STORY.TXT"), ErrorCode::PathNotFound);
  // After a failed open there is no job, so a write is refused with a code of its own.
  EXPECT_EQ(device.write("x"), ErrorCode::BadFileNumber);
}

TEST_F(PrinterDeviceTest, BytesGoToTheSpoolerAndItsOutputStaysOffTheScreen) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  // The script calls cat by its full path because PATH holds nothing but the test folder. It
  // writes to both its outputs as a talkative spooler would.
  makeSpooler("lpr", "echo 'request id is 7' ; echo noise >&2 ; /bin/cat > " + folder_ + "/spooled");
  PrinterDevice device;
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None) << "lpr serves when there is no lp";
  EXPECT_EQ(device.write("page one\r\n\x0C"), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  EXPECT_EQ(read(folder_ + "/spooled"), "page one\r\n\x0C");
}

TEST_F(PrinterDeviceTest, TheJobIsTitledWithTheTextsName) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  // printf repeats its format for each argument, so the bars show where arguments end: "-J|-odd
  // name.TXT|" is two of them, with the space and the leading dash kept inside the title.
  const std::string record = "printf '%s|' \"$@\" > " + folder_ + "/arguments; /bin/cat > /dev/null";
  makeSpooler("lpr", record);
  PrinterDevice device;
  ASSERT_EQ(device.open("-odd name.TXT"), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  EXPECT_EQ(read(folder_ + "/arguments"), "-J|-odd name.TXT|") << "lpr";
  // lpr is still in the folder, so this job also shows that lp is preferred when both exist.
  makeSpooler("lp", record);
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  EXPECT_EQ(read(folder_ + "/arguments"), "-t|STORY.TXT|") << "lp, when there is one";
}

TEST_F(PrinterDeviceTest, ASpoolerThatReadsTheJobAndRefusesItFailsTheClose) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  makeSpooler("lp", "/bin/cat > /dev/null; echo 'lp: Error - no default destination available.' >&2; exit 1");
  PrinterDevice device;
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.write("page\r\n\x0C"), ErrorCode::None);
  // The script takes all the input, so the writes succeed; only its exit status, known once it has
  // ended, tells of the refusal.
  EXPECT_EQ(device.close(), ErrorCode::DeviceFault);
}

TEST_F(PrinterDeviceTest, ARefusalIsSeenThoughTheProgramWasStartedIgnoringChildren) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  makeSpooler("lp", "/bin/cat > /dev/null; exit 1");
  struct sigaction ignored {}, earlier {};
  // While SIGCHLD is ignored, the system discards the status of ended children and a wait for one
  // finds nothing. The device must still learn of the exit code 1. The earlier handling is put
  // back at the end because it applies to the whole process.
  ignored.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignored, &earlier);
  PrinterDevice device;
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.write("page\r\n\x0C"), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::DeviceFault);
  sigaction(SIGCHLD, &earlier, nullptr);
}

TEST_F(PrinterDeviceTest, NeitherSpoolerNorFileFailsWithAClearCode) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  PrinterDevice device;
  EXPECT_EQ(device.open("STORY.TXT"), ErrorCode::DeviceUnavailable);
  EXPECT_EQ(device.write("x"), ErrorCode::BadFileNumber);
}

// A pipe with nobody reading it is a printer that is not there: the open
// must not wait for a reader, whom nothing could then bring. (Should it
// wait all the same, a reader comes after a while, so that the test ends.)
TEST_F(PrinterDeviceTest, APipeWithNoReaderCannotBeReached) {
  const std::string pipePath = folder_ + "/printer";
  ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
  ScopedVariable printer("QUILLVANE_PRINTER", pipePath);
  std::atomic<bool> opened{false};
  std::thread lateReader([&] {
    // Waits up to 200 times 10 ms, about two seconds, for the open to return. The flag is atomic
    // because both threads use it.
    for (int i = 0; i < 200 && !opened; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!opened) ::close(::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK));
  });
  PrinterDevice device;
  // The result is kept and checked after the join: leaving the test with the thread unjoined would
  // end the whole program.
  const int result = device.open("STORY.TXT");
  opened = true;
  lateReader.join();
  EXPECT_EQ(result, ErrorCode::DeviceUnavailable);
}

// One with a reader takes the pages, however many, as a file does.
TEST_F(PrinterDeviceTest, APipeWithAReaderTakesEveryByte) {
  const std::string pipePath = folder_ + "/printer";
  ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
  ScopedVariable printer("QUILLVANE_PRINTER", pipePath);
  // Without O_NONBLOCK this open would wait for a writer, and none exists until the device opens
  // the pipe.
  const int reader = ::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string received;
  std::thread reading([&] {
    for (;;) {
      // Waits without limit for pages or for the writer to close. A read of 0 is the end of the
      // job, and EAGAIN only means there is nothing at the moment.
      pollfd in{reader, POLLIN, 0};
      poll(&in, 1, -1);
      char buffer[4096];
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) received.append(buffer, static_cast<size_t>(n));
      else if (n == 0 || errno != EAGAIN) break;
    }
  });
  PrinterDevice device;
  // One mebibyte is more than a pipe holds by default, so the write must carry on while the reader
  // empties it.
  const std::string pages(1 << 20, 'x');
  EXPECT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  EXPECT_EQ(device.write(pages), ErrorCode::None);
  EXPECT_EQ(device.close(), ErrorCode::None);
  reading.join();
  ::close(reader);
  EXPECT_EQ(received.size(), pages.size());
}

TEST_F(PrinterDeviceTest, ASpoolerThatGoesAwayIsAWriteFailureNotTheEndOfTheProgram) {
  ScopedVariable printer("QUILLVANE_PRINTER", "");
  ScopedVariable path("PATH", folder_);
  // The script exits without reading. A write to a pipe without a reader raises SIGPIPE, which by
  // default kills the process, so the device has to turn it into a code.
  makeSpooler("lp", "exit 3");
  PrinterDevice device;
  ASSERT_EQ(device.open("STORY.TXT"), ErrorCode::None);
  std::string big(1 << 20, 'x');
  int result = ErrorCode::None;
  // The first writes may still succeed while the script is starting or the pipe has room, so up to
  // 8 MiB are sent until one fails.
  for (int i = 0; i < 8 && result == ErrorCode::None; ++i) result = device.write(big);
  EXPECT_EQ(result, ErrorCode::DeviceFault);
  EXPECT_EQ(device.close(), ErrorCode::DeviceFault) << "the spooler refused the job";
}

}  // namespace

namespace {

TEST_F(PrinterDeviceTest, TheSpoolerTakesUtf8ForBothKindsOfTextAndTheFileTheTextsOwnBytes) {
  // In code page 437, 0x82 is an accented e, 0xC9 and 0xCD are box lines and 0x01 is a face. For
  // the spooler these become UTF-8, while CR, LF and form feed stay control bytes.
  const std::string cp437Page = "caf\x82 \xC9\xCD\x01\r\n\x0C";
  const std::string utf8Page = "caf\xC3\xA9 \xE6\x97\xA5\r\n\x0C";
  const std::string cp437AsUtf8 = "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x98\xBA\r\n\x0C";
  {
    ScopedVariable printer("QUILLVANE_PRINTER", "");
    ScopedVariable path("PATH", folder_);
    // Appending keeps both jobs in one file, so their order is checked too.
    makeSpooler("lp", "/bin/cat >> " + folder_ + "/spooled");
    PrinterDevice device;
    for (bool utf8 : {false, true}) {
      device.setUtf8Text(utf8);
      ASSERT_EQ(device.open("TEXT.TXT"), ErrorCode::None);
      EXPECT_EQ(device.write(utf8 ? utf8Page : cp437Page), ErrorCode::None);
      EXPECT_EQ(device.close(), ErrorCode::None);
    }
    EXPECT_EQ(read(folder_ + "/spooled"), cp437AsUtf8 + utf8Page);
  }
  ScopedVariable printer("QUILLVANE_PRINTER", folder_ + "/printed");
  PrinterDevice device;
  for (bool utf8 : {false, true}) {
    device.setUtf8Text(utf8);
    ASSERT_EQ(device.open("TEXT.TXT"), ErrorCode::None);
    EXPECT_EQ(device.write(utf8 ? utf8Page : cp437Page), ErrorCode::None);
    EXPECT_EQ(device.close(), ErrorCode::None);
  }
  EXPECT_EQ(read(folder_ + "/printed"), cp437Page + utf8Page);
}

}  // namespace
