// The picture libraries' work for a program linked statically: handed to
// the picture helper. Where no helper can be asked, it is as if the
// libraries could not be loaded.

#include "console/terminal/picture_library.h"
#include "links/helper/picture_helper.h"
#include "links/jpeg_decoder.h"
#include "links/png_decoder.h"

namespace {

// Made on the first call and kept for the run, so every request shares one helper process. Making
// the object starts nothing; the first ask does.
PictureHelper& helper() {
  static PictureHelper theHelper(PictureHelper::besideProgram());
  return theHelper;
}

// Both decoders end here. The image is emptied first and filled only from a complete answer whose
// result is Decoded, so every other way out leaves it empty.
PictureDecode decodeThrough(PictureMessage kind, std::span<const std::uint8_t> file, PixelImage& image,
                            const PictureLimits& limits) {
  image = PixelImage{};
  MessageWriter request;
  writeDecodeRequest(request, file, limits);
  std::string answer;
  if (!helper().ask(kind, request.bytes(), answer)) return PictureDecode::NotDecodable;
  MessageReader in(answer);
  PixelImage decoded;
  const PictureDecode result = readDecoded(in, decoded);
  // Must come before the result is used: a number missing from a short answer reads as 0, which
  // could pass for a real result.
  if (!in.ok()) return PictureDecode::NotDecodable;
  if (result == PictureDecode::Decoded) image = std::move(decoded);
  return result;
}

}  // namespace

bool pictureLibraryLoads() {
  // Asked once; a failure is kept for the run as well.
  static const bool loads = [] {
    std::string answer;
    // An empty answer reads as 0, so it counts as not loading.
    return helper().ask(PictureMessage::Loads, {}, answer) && MessageReader(answer).number() == 1;
  }();
  return loads;
}

KnownGraphics lookUpTerminal(const std::vector<std::string>& environment) {
  MessageWriter request;
  request.strings(environment);
  std::string answer;
  if (!helper().ask(PictureMessage::LookUp, request.bytes(), answer)) return {};
  MessageReader in(answer);
  const KnownGraphics known = readKnownGraphics(in);
  // A short answer may have set some flags already, so a partial set is dropped whole.
  return in.ok() ? known : KnownGraphics{};
}

std::string printCanvas(const CanvasRequest& request) {
  MessageWriter out;
  writeCanvasRequest(out, request);
  std::string answer;
  if (!helper().ask(PictureMessage::Print, out.bytes(), answer)) return {};
  MessageReader in(answer);
  std::string printed = in.text();
  // ok() speaks only for reads already made, so the text is taken first.
  return in.ok() ? printed : std::string();
}

PictureDecode decodePng(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits) {
  return decodeThrough(PictureMessage::DecodePng, file, image, limits);
}

PictureDecode decodeJpeg(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits) {
  return decodeThrough(PictureMessage::DecodeJpeg, file, image, limits);
}
