/*
 * Checks the messages exchanged with a separate picture helper program, and the answers that
 * program gives. The first tests turn a canvas request into bytes and back, cut those bytes short,
 * and send to a socket whose other end is closed. The later ones start the real helper, have it
 * decode and print, and compare its answers with the same work done inside the test process. The
 * last two name helpers that must not start.
 */
#include "links/helper/picture_helper.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness/image_writer.h"
#include "harness/temp_dir.h"
#include "links/png_decoder.h"

namespace {

// Six pixels with six different values, from 0x000007 to 0x50A0F7 (5 * 0x102030 + 7), so a lost or
// swapped pixel shows up in a comparison.
PixelImage smallPicture() {
  PixelImage image(3, 2);
  for (std::size_t k = 0; k < image.pixels.size(); ++k) image.pixels[k] = static_cast<std::uint32_t>(k * 0x102030 + 7);
  return image;
}

// The request holds a pointer to the image, so the image must outlive it. "EMPTY=" is there to
// show that a variable without a value survives the trip.
CanvasRequest aRequest(const PixelImage& image) {
  CanvasRequest request;
  request.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "EMPTY="};
  request.mode = {PictureMode::Pixels::Sixel, PictureMode::Colours::TrueColour};
  request.utf8 = true;
  request.columns = 40;
  request.rows = 12;
  request.cell = {10, 20};
  request.image = &image;
  return request;
}

TEST(PictureMessagesTest, ARequestComesOutAsItWentIn) {
  const PixelImage image = smallPicture();
  MessageWriter out;
  writeCanvasRequest(out, aRequest(image));
  MessageReader in(out.bytes());
  // readCanvasRequest fills this picture and points the request at it, so it has to live as long
  // as `back`.
  PixelImage read;
  const CanvasRequest back = readCanvasRequest(in, read);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(back.environment, aRequest(image).environment);
  EXPECT_EQ(back.mode, aRequest(image).mode);
  EXPECT_TRUE(back.utf8);
  EXPECT_EQ(back.columns, 40);
  EXPECT_EQ(back.rows, 12);
  EXPECT_EQ(back.cell, (PixelSize{10, 20}));
  ASSERT_EQ(back.image, &read);
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, image.pixels);
}

// A message cut short anywhere, or one whose picture claims more pixels than
// it holds, reads as broken, never past its end.
TEST(PictureMessagesTest, AShortOrOverstatedMessageReadsAsBroken) {
  const PixelImage image = smallPicture();
  MessageWriter out;
  writeCanvasRequest(out, aRequest(image));
  const std::string whole = out.bytes();
  // Tries each proper prefix, from no bytes at all up to one byte less than the whole.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    MessageReader in(std::string_view(whole).substr(0, cut));
    PixelImage read;
    readCanvasRequest(in, read);
    EXPECT_FALSE(in.ok()) << "cut at " << cut;
  }
  // A width and height of 2^30 claim 2^60 pixels with no pixel bytes behind them. A product taken
  // in 32 bits would wrap to 0 and seem to fit.
  MessageWriter huge;
  huge.number(1 << 30);
  huge.number(1 << 30);
  MessageReader in(huge.bytes());
  in.image();
  EXPECT_FALSE(in.ok());
}

// Writing to a stream socket whose peer is closed raises SIGPIPE by default, which would end the
// test program; sendMessage has to return false instead. Receiving then finds the end of the
// stream and fails too.
TEST(PictureMessagesTest, SendingToAHelperThatHasGoneFailsWithoutASignal) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  close(ends[1]);
  EXPECT_FALSE(sendMessage(ends[0], PictureMessage::Loads, std::string(100000, 'x')));
  PictureMessage kind;
  std::string bytes;
  EXPECT_FALSE(receiveMessage(ends[0], kind, bytes));
  close(ends[0]);
}

// The helper does the work as the program itself would with the libraries.
TEST(PictureHelperTest, TheHelperDecodesAndPrintsAsTheProgramWould) {
  PictureHelper helper(QV_PICTURES);
  std::string answer;
  ASSERT_TRUE(helper.ask(PictureMessage::Loads, {}, answer));
  EXPECT_EQ(MessageReader(answer).number(), 1);

  const PixelImage pattern = ImageWriter::testPattern(37, 21);
  const std::string file = ImageWriter::png(pattern, ImageWriter::PngKind::Rgb);
  // The order is part of the message: the file's bytes, then the largest width, height and pixel
  // count.
  MessageWriter decode;
  decode.text(file);
  decode.number(8192);
  decode.number(8192);
  decode.number(64'000'000);
  ASSERT_TRUE(helper.ask(PictureMessage::DecodePng, decode.bytes(), answer));
  // The answer is read in the order it was written: first the result, then the picture.
  MessageReader decoded(answer);
  EXPECT_EQ(static_cast<PictureDecode>(decoded.number()), PictureDecode::Decoded);
  const PixelImage there = decoded.image();
  PixelImage here;
  ASSERT_EQ(decodePng({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, here),
            PictureDecode::Decoded);
  EXPECT_EQ(there.pixels, here.pixels);

  // The same request goes to the helper as bytes and to printCanvas directly, so both must print
  // the same bytes.
  const CanvasRequest request = aRequest(here);
  MessageWriter print;
  writeCanvasRequest(print, request);
  ASSERT_TRUE(helper.ask(PictureMessage::Print, print.bytes(), answer));
  MessageReader printed(answer);
  const std::string bytes = printed.text();
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, printCanvas(request));
}

// The second call shows that a failed start leaves the object usable and still failing.
TEST(PictureHelperTest, WithoutAHelperThereIsNothingToAsk) {
  PictureHelper helper("/nonexistent/qvpictures");
  std::string answer;
  EXPECT_FALSE(helper.ask(PictureMessage::Loads, {}, answer));
  EXPECT_FALSE(helper.ask(PictureMessage::Loads, {}, answer)) << "and again";
}

// A helper named without a whole path would be looked for in the current
// folder, the document's, where anyone may have put a program of that name.
TEST(PictureHelperTest, AHelperIsNeverTakenFromTheCurrentFolder) {
  TempDir dir;
  std::filesystem::copy_file(QV_PICTURES, dir / "qvpictures");
  std::string answer;
  // The copy in the folder is a working helper, so starting it by a bare, relative or empty name
  // would make ask succeed and the test fail.
  for (const char* name : {"qvpictures", "./qvpictures", ""}) {
    PictureHelper helper(name);
    EXPECT_FALSE(helper.ask(PictureMessage::Loads, {}, answer)) << "'" << name << "'";
  }
}

}  // namespace
