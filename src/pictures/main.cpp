// qvpictures: the picture helper of qvview and qvgen. It opens the shared
// libraries that pictures need, which the programs, linked statically,
// cannot, and answers their requests on its standard input and output until
// that ends.

#include <signal.h>
#include <unistd.h>

#include "console/terminal/picture_library.h"
#include "links/helper/picture_messages.h"
#include "links/jpeg_decoder.h"
#include "links/png_decoder.h"

namespace {

std::string decodeAnswer(PictureMessage kind, MessageReader& in) {
  PictureLimits limits;
  const std::string file = readDecodeRequest(in, limits);
  MessageWriter out;
  PixelImage image;
  PictureDecode result = PictureDecode::NotDecodable;
  if (in.ok()) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    result = kind == PictureMessage::DecodePng ? decodePng(bytes, image, limits) : decodeJpeg(bytes, image, limits);
  }
  writeDecoded(out, result, image);
  return out.bytes();
}

std::string answerTo(PictureMessage kind, const std::string& request) {
  MessageReader in(request);
  MessageWriter out;
  switch (kind) {
    case PictureMessage::Loads:
      out.number(pictureLibraryLoads() ? 1 : 0);
      break;
    case PictureMessage::LookUp:
      writeKnownGraphics(out, lookUpTerminal(in.strings()));
      break;
    case PictureMessage::Print: {
      PixelImage image;
      const CanvasRequest canvas = readCanvasRequest(in, image);
      out.text(in.ok() ? printCanvas(canvas) : std::string());
      break;
    }
    case PictureMessage::DecodePng:
    case PictureMessage::DecodeJpeg:
      return decodeAnswer(kind, in);
  }
  return out.bytes();
}

}  // namespace

int main() {
  // Keys the user types are the program's: the helper goes on through
  // Ctrl+C and stops with its input.
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  PictureMessage kind;
  std::string request;
  while (receiveMessage(STDIN_FILENO, kind, request)) {
    if (!sendMessage(STDOUT_FILENO, kind, answerTo(kind, request))) break;
  }
  return 0;
}
