/*
 * Calls showPicture as both programs do, with a headless console and graphics card in place of
 * real ones, and checks what the user would see. Each test writes a picture into a scratch
 * directory or leaves it out, queues the keys the call will read, then examines the outcome, the
 * text rows, the beeps and the graphics state. The variants part ways on messages: the reading one
 * waits for the space bar inside the call and gives Answered, while the authoring one returns
 * AwaitInput and leaves the wait to its caller. Keys must therefore be queued before the call in
 * the reading variant.
 */
#include "links/show_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/image_writer.h"
#include "harness/pcx_writer.h"
#include "links/pcx_decoder.h"
#include "harness/session_test.h"

namespace {

struct ShowPictureTest : SessionTest, ::testing::WithParamInterface<Variant> {
  ShowPictureTest() : SessionTest(GetParam()) {
    // A display that both programs show pictures on.
    graphics = HeadlessGraphics(FirstPictureAdapterClass);
    load(numberedLines(30), 30);
    // Filling all 25 rows lets a test tell a cleared screen, where row 1 reads "", from one left
    // alone, where it still reads "page".
    for (int r = 1; r <= 25; ++r) {
      console.moveTo(r, 1);
      console.write("page");
    }
  }
  bool reading() const { return GetParam() == Variant::Reading; }
  // The names in the directory besides the text.
  int otherFiles() const {
    // The text is left out of the count, so 0 means that a call created nothing, and 1 that just
    // the file the test wrote is there.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename() != "TEXT.TXT") ++count;
    return count;
  }
};

TEST_P(ShowPictureTest, APictureIsDrawnWithItsColourMap) {
  auto colours = PcxWriter::standardColours();
  colours[1] = {128, 127, 0};  // red 128 and green 127: the two roundings differ
  // Written in lower case and asked for in upper case, so on a case-sensitive file system the
  // lookup has to ignore case.
  PcxWriter::writeFile("pic.pcx", PcxWriter::encode(PcxWriter::colourBands, colours));
  const PictureResult shown = showPicture(session, "PIC.PCX");
  EXPECT_EQ(shown.outcome, PictureOutcome::AwaitInput);
  EXPECT_TRUE(graphics.inGraphicsMode());
  EXPECT_EQ(graphics.presentCount(), 1);
  EXPECT_EQ(graphics.planes().pixel(45, 10), 1);
  // Authoring: red level 2, green level 1; reading: both level 1.
  EXPECT_EQ(graphics.planes().palette()[1], reading() ? 32 + 16 : 4 + 16);
  // An EGA palette value has two bits for each of red, green and blue, so 63 is all six bits: full
  // white. Entry 1 above is built the same way: red level 2 is 4, red level 1 is 32 and green
  // level 1 is 16, which makes 20 when authoring and 48 when reading.
  EXPECT_EQ(graphics.planes().palette()[15], 63);
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_P(ShowPictureTest, APictureOfHundredsOfMegabytesIsDrawnFromItsStart) {
  // The header, 1000 runs of nothing (legal, 2000 bytes), then every plane
  // byte as a run of one FFh: 2000 bytes more than is ever read, so the
  // last 1000 plane bytes (three scan lines and a bit) are not drawn.
  const std::vector<std::uint8_t> plain = PcxWriter::encode(PcxWriter::colourBands);
  std::string file(plain.begin(), plain.begin() + PcxLayout::DataOffset);
  // Built from a list of characters because a string literal would end at its zero byte and lose
  // the second half of each pair.
  for (int i = 0; i < 1000; ++i) file += std::string{'\xC0', '\x00'};
  // 350 scan lines of 4 planes of 80 bytes are 112000 plane bytes, each stored as two file bytes.
  // The 2000 bytes of empty runs push the last 1000 of them past the read limit, which leaves
  // 111000.
  for (int i = 0; i < 350 * 4 * 80; ++i) file += std::string{'\xC1', '\xFF'};
  ASSERT_EQ(file.size(), static_cast<std::size_t>(PcxLayout::MaxFileBytes) + 2000);
  dir.write("BIG.PCX", file);
  // The reader has to stop at its own limit: taking the file's size as the amount to read would
  // mean 500 MB.
  std::filesystem::resize_file(dir / "BIG.PCX", 500ull << 20);  // sparse: nothing written
  EXPECT_EQ(showPicture(session, "BIG.PCX").outcome, PictureOutcome::AwaitInput);
  EXPECT_TRUE(graphics.inGraphicsMode());
  const EgaPlanes& planes = graphics.planes();
  EXPECT_EQ(planes.pixel(0, 0), 15);
  EXPECT_EQ(planes.pixel(639, 345), 15) << "the last whole scan line read";
  // 111000 plane bytes: scan line 346 has planes 0 to 2 and 40 bytes of plane 3.
  EXPECT_EQ(planes.pixel(319, 346), 15);
  // The 40 bytes of plane 3 cover pixels 0 to 319. Pixel 319 thus has all four plane bits, 15,
  // while pixel 320 has just planes 0 to 2, which is 1 + 2 + 4 = 7.
  EXPECT_EQ(planes.pixel(320, 346), 7);
  EXPECT_EQ(planes.pixel(0, 347), 0);
  EXPECT_EQ(planes.pixel(639, 349), 0);
}

TEST_P(ShowPictureTest, AMissingOrEmptyFileGivesTheNotFoundScreenAndCreatesNothing) {
  // The missing case must come first, since the empty file written in the second pass stays in the
  // directory.
  for (bool empty : {false, true}) {
    if (empty) dir.write("GONE.PCX", "");
    // The beep count runs on through both passes, so each pass compares with its own starting
    // value.
    const int beeps = console.beepCount();
    if (reading()) console.pressKey(' ');
    const PictureResult shown = showPicture(session, "GONE.PCX");
    EXPECT_EQ(console.beepCount(), beeps + 1);
    EXPECT_FALSE(graphics.inGraphicsMode());
    EXPECT_EQ(row(1), "") << "the text screen is blank";
    EXPECT_EQ(row(10).substr(columnOf(10, "File") - 1), "File GONE.PCX not found.");
    EXPECT_COLOURS(10, 1, 80, 15, 0);
    if (reading()) {
      EXPECT_EQ(shown.outcome, PictureOutcome::Answered) << "acknowledged with the space bar";
      EXPECT_EQ(row(11), "");
      // An empty script shows that the space was used up by this pause and is not left over for
      // the next pass.
      EXPECT_TRUE(console.scriptEmpty());
    } else {
      EXPECT_EQ(shown.outcome, PictureOutcome::AwaitInput);
      EXPECT_EQ(row(11).substr(columnOf(11, "Press") - 1), "Press any key to continue.");
      EXPECT_EQ(row(25), "");
    }
    EXPECT_EQ(otherFiles(), empty ? 1 : 0);
    EXPECT_EQ(dir.read("GONE.PCX"), "");
  }
}

TEST_P(ShowPictureTest, ALongMissingNameGivesWayInItsMiddle) {
  // The name has 94 characters. "File " and " not found." take 16 of the 80 columns, so 64 remain
  // for the name, its three dots included.
  const std::string name = std::string(90, 'P') + ".PCX";
  if (reading()) console.pressKey(' ');
  showPicture(session, name);
  const std::string message = row(10);
  EXPECT_EQ(message.size(), 80u) << message;
  EXPECT_EQ(message.substr(0, 9), "File PPPP");
  EXPECT_EQ(message.substr(message.size() - 17), "PP.PCX not found.");
  EXPECT_NE(message.find("..."), std::string::npos);
  EXPECT_EQ(centred(11), reading() ? "" : "Press any key to continue.") << "nothing ran on";
}

TEST_P(ShowPictureTest, ANameThatIsNoFileIsNotFound) {
  std::filesystem::create_directory(dir.path() + "/DIR.PCX");
  // A directory, a wildcard, a path through a directory that does not exist and an empty name each
  // have to end in the ordinary message, not in an error. With the empty name the message has two
  // blanks in a row.
  for (const std::string name : {"DIR.PCX", "*.PCX", "NO\\SUCH.PCX", ""}) {
    if (reading()) console.pressKey(' ');
    EXPECT_NE(showPicture(session, name).outcome, PictureOutcome::Failed) << name;
    EXPECT_NE(columnOf(10, "File " + name + " not found."), 0) << name;
  }
}

TEST_P(ShowPictureTest, WithoutTheGraphicsModeNothingIsTouched) {
  // Replaces the fixture's display with one that cannot show pictures. The picture file does
  // exist, so the result comes from the display and not from a failed lookup.
  graphics = HeadlessGraphics(1);
  PcxWriter::writeFile("PIC.PCX", PcxWriter::encode(PcxWriter::colourBands));
  if (reading()) console.pressKey(' ');
  const PictureResult shown = showPicture(session, "PIC.PCX");
  EXPECT_EQ(graphics.modeSets(), 0);
  EXPECT_EQ(graphics.presentCount(), 0);
  if (reading()) {
    EXPECT_EQ(shown.outcome, PictureOutcome::Answered);
  } else {
    EXPECT_EQ(shown.outcome, PictureOutcome::Failed);
    EXPECT_EQ(shown.code, 5);
    // When authoring, the call reports a code and leaves the text screen as it was, because the
    // message is shown elsewhere.
    EXPECT_EQ(row(1), "page") << "the error trap shows the message";
  }
}

TEST_P(ShowPictureTest, PngAndJpegPicturesAreShownAtTheirOwnSizeAndColours) {
  const PixelImage pattern = ImageWriter::testPattern(50, 30);
  dir.write("photo.png", ImageWriter::png(pattern));
  const PictureResult shown = showPicture(session, "PHOTO.PNG");
  EXPECT_EQ(shown.outcome, PictureOutcome::AwaitInput);
  EXPECT_TRUE(graphics.inGraphicsMode());
  EXPECT_EQ(graphics.imagesShown(), 1);
  // PNG loses nothing, so the pixels must match exactly. JPEG does not keep exact colours, so the
  // loop below compares sizes alone.
  EXPECT_EQ(graphics.shownImage().pixels, pattern.pixels);
  EXPECT_EQ(graphics.presentCount(), 0) << "the EGA planes are not shown";
  for (const std::string name : {"SNAP.JPG", "SNAP.JPEG"}) {
    dir.write(name, ImageWriter::jpeg(ImageWriter::testPattern(48, 40)));
    EXPECT_EQ(showPicture(session, name).outcome, PictureOutcome::AwaitInput) << name;
    EXPECT_EQ(graphics.shownImage().width, 48) << name;
    EXPECT_EQ(graphics.shownImage().height, 40) << name;
  }
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_P(ShowPictureTest, APngOrJpegLargerThanAPcxCanReachIsReadWhole) {
  // Noise does not compress: the files are well beyond a PCX picture's reach.
  PixelImage noise(400, 300);
  std::uint32_t state = 12345;
  // The fixed seed gives the same files on each run. The unsigned product wraps at 32 bits by
  // design, and the shift drops the low 8 bits, the least random ones of such a generator, leaving
  // a 24-bit colour.
  for (auto& pixel : noise.pixels) pixel = (state = state * 1664525u + 1013904223u) >> 8;
  const std::string png = ImageWriter::png(noise);
  const std::string jpeg = ImageWriter::jpeg(noise, 100);
  // Should the noise ever compress below the PCX limit, the test would prove nothing, so it stops
  // here.
  ASSERT_GT(png.size(), static_cast<std::size_t>(PcxLayout::MaxFileBytes));
  ASSERT_GT(jpeg.size(), static_cast<std::size_t>(PcxLayout::MaxFileBytes));
  dir.write("NOISE.PNG", png);
  dir.write("NOISE.JPG", jpeg);
  for (const std::string name : {"NOISE.PNG", "NOISE.JPG"}) {
    EXPECT_EQ(showPicture(session, name).outcome, PictureOutcome::AwaitInput) << name;
    EXPECT_EQ(graphics.shownImage().width, 400) << name;
    EXPECT_EQ(graphics.shownImage().height, 300) << name;
  }
  EXPECT_EQ(graphics.shownImage().pixels.size(), noise.pixels.size());
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_P(ShowPictureTest, APictureThatDoesNotDecodeOrIsTooLargeCannotBeShown) {
  const std::string good = ImageWriter::png(ImageWriter::testPattern(8, 8));
  dir.write("BAD.PNG", "this is no picture");
  // The last 20 bytes are the 12-byte IEND chunk that closes a PNG and 8 bytes before it, so the
  // signature and header are still good.
  dir.write("CUT.PNG", good.substr(0, good.size() - 20));
  dir.write("HUGE.PNG", ImageWriter::pngWithHeaderSize(good, 9000, 9000));
  dir.write("BAD.JPG", "\xFF\xD8\xFF nothing");
  // 8200 by 8 is 65600 pixels, fewer than the 120000 of the noise picture that is shown above, so
  // a limit on the area alone would not catch it.
  dir.write("HUGE.JPEG", ImageWriter::jpegWithHeaderSize(ImageWriter::jpeg(ImageWriter::testPattern(8, 8)), 8200, 8));
  for (const std::string name : {"BAD.PNG", "CUT.PNG", "HUGE.PNG", "BAD.JPG", "HUGE.JPEG"}) {
    const int beeps = console.beepCount();
    if (reading()) console.pressKey(' ');
    const PictureResult shown = showPicture(session, name);
    EXPECT_EQ(console.beepCount(), beeps + 1) << name;
    EXPECT_FALSE(graphics.inGraphicsMode()) << name;
    EXPECT_EQ(row(1), "");
    // columnOf counts from 1 and gives 0 for text that is not there. The max keeps the start at 0
    // or more, so a wrong message fails the comparison with its row printed and does not make
    // substr throw.
    EXPECT_EQ(row(10).substr(std::max(columnOf(10, "The") - 1, 0)), "The picture " + name + " cannot be shown.");
    EXPECT_COLOURS(10, 1, 80, 15, 0);
    if (reading()) {
      EXPECT_EQ(shown.outcome, PictureOutcome::Answered) << name;
      EXPECT_EQ(row(11), "");
    } else {
      EXPECT_EQ(shown.outcome, PictureOutcome::AwaitInput) << name;
      EXPECT_EQ(row(11).substr(columnOf(11, "Press") - 1), "Press any key to continue.");
    }
  }
  EXPECT_EQ(graphics.imagesShown(), 0);
}

TEST_P(ShowPictureTest, AMissingPngIsNotFoundAsAPcxIs) {
  if (reading()) console.pressKey(' ');
  showPicture(session, "GONE.PNG");
  EXPECT_EQ(row(10).substr(std::max(columnOf(10, "File") - 1, 0)), "File GONE.PNG not found.");
  EXPECT_EQ(otherFiles(), 0);
}

// TEST_P bodies run just for the values given here: each one runs twice, and GetParam() tells it
// which program it stands for.
INSTANTIATE_TEST_SUITE_P(BothPrograms, ShowPictureTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading));

// The reading program's display-card test.
struct ReadingPictureTest : SessionTest {
  ReadingPictureTest() : SessionTest(Variant::Reading) { load(numberedLines(3), 3); }
};

TEST_F(ReadingPictureTest, ACgaShowsTheDisplayCardMessageAndNeverSwitchesMode) {
  graphics = HeadlessGraphics(3);
  PcxWriter::writeFile("PIC.PCX", PcxWriter::encode(PcxWriter::colourBands));
  // With no key queued, the wait for the space bar throws ScriptExhausted. That stops the call at
  // its pause with the message still on the screen, where the next lines read it. The second call
  // has its key and runs to the end.
  EXPECT_THROW(showPicture(session, "PIC.PCX"), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(row(10).substr(columnOf(10, "You") - 1), "You do not have the necessary display card to display");
  EXPECT_EQ(row(11).substr(columnOf(11, "pictures") - 1), "pictures of this resolution.");
  EXPECT_NE(columnOf(25, "Press space bar to continue."), 0);
  EXPECT_EQ(graphics.modeSets(), 0);
  console.pressKey(' ');
  EXPECT_EQ(showPicture(session, "PIC.PCX").outcome, PictureOutcome::Answered);
  EXPECT_EQ(graphics.modeSets(), 0);
}

TEST_F(ReadingPictureTest, EscAtTheDisplayCardPauseEndsTheProgram) {
  graphics = HeadlessGraphics(2);
  console.pressKey(Key::Esc);
  // Esc leaves by an exception that passes through showPicture, so the caller gets no
  // PictureResult to examine.
  EXPECT_THROW(showPicture(session, "PIC.PCX"), ProgramEnd);
}

}  // namespace
