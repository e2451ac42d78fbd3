#include "links/show_picture.h"

#include <cstdint>
#include <span>

#include "document/error_code.h"
#include "links/link_file.h"
#include "document/file_system.h"
#include "links/jpeg_decoder.h"
#include "links/pcx_decoder.h"
#include "links/png_decoder.h"
#include "screen/name_in_message.h"

namespace {

constexpr int MessageRow = 10;
constexpr int StatusRow = 25;

bool isNotFound(int code) {
  return code == ErrorCode::FileNotFound || code == ErrorCode::PathFileAccessError ||
         code == ErrorCode::PathNotFound || code == ErrorCode::BadFileName;
}

// The picture file's bytes, opened for reading only, as far as a picture
// can reach. A file that is not there, cannot be opened as a file, or is
// empty counts as missing (53).
int readPicture(FileSystem& files, const std::string& name, const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return ErrorCode::FileNotFound;
  const int code = files.readStart(path, pictureReadLimit(pictureFormat(name)), bytes);
  if (isNotFound(code) || (code == ErrorCode::None && bytes.empty())) return ErrorCode::FileNotFound;
  return code;
}

// The blank text screen a mode set leaves, in the title colours, with the
// print position on the message row.
void titleScreen(Session& s) {
  s.colours.setTitleColours();
  s.console.clear();
  s.console.clearRow(StatusRow, s.console.background() * 16 + s.console.foreground());
  s.console.moveTo(MessageRow, 1);
}

// The screen of a picture that is not shown, with its line on row 10.
PictureResult pictureMissing(Session& s, const std::string& line) {
  s.console.beep();
  s.graphics->setTextMode();
  titleScreen(s);
  s.prompts.printCentred(line);
  if (s.variant == Variant::Reading) {
    s.prompts.waitSpaceBar("");
    return {PictureOutcome::Answered};
  }
  s.prompts.printCentred("Press any key to continue.");
  return {PictureOutcome::AwaitInput};
}

PictureResult notFound(Session& s, const std::string& name) {
  return pictureMissing(s, messageWithName("File ", name, " not found."));
}

// Shows the picture the file's bytes hold, or says it cannot be shown.
PictureResult draw(Session& s, const std::string& name, const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::span<const std::uint8_t> file(data, bytes.size());
  const PictureFormat format = pictureFormat(name);
  if (format == PictureFormat::Pcx) {
    decodePcx(file, s.graphics->planes(), s.variant);
    s.graphics->present();
    return {PictureOutcome::AwaitInput};
  }
  PixelImage image;
  const PictureDecode decoded = format == PictureFormat::Png ? decodePng(file, image) : decodeJpeg(file, image);
  if (decoded != PictureDecode::Decoded) return pictureMissing(s, messageWithName("The picture ", name, " cannot be shown."));
  s.graphics->showImage(image);
  return {PictureOutcome::AwaitInput};
}

PictureResult showForAuthoring(Session& s, const std::string& name, const std::string& path) {
  if (s.graphics == nullptr || !s.graphics->setGraphicsMode())
    return {PictureOutcome::Failed, ErrorCode::IllegalFunctionCall};
  std::string bytes;
  const int code = readPicture(s.files, name, path, bytes);
  if (code == ErrorCode::FileNotFound) return notFound(s, name);
  if (code != ErrorCode::None) {
    s.graphics->setTextMode();
    return {PictureOutcome::Failed, code};
  }
  return draw(s, name, bytes);
}

// The reading program's answer to a display that cannot show the picture.
PictureResult noDisplayCard(Session& s) {
  titleScreen(s);
  s.prompts.printCentred("You do not have the necessary display card to display");
  s.prompts.printCentred("pictures of this resolution.");
  s.prompts.waitSpaceBar("");
  return {PictureOutcome::Answered};
}

PictureResult showForReading(Session& s, const std::string& name, const std::string& path) {
  if (s.graphics == nullptr || s.graphics->adapterClass() < FirstPictureAdapterClass) return noDisplayCard(s);
  // A display that passes the class test but has no such mode shows the
  // same message rather than a picture nobody can see.
  if (!s.graphics->setGraphicsMode()) return noDisplayCard(s);
  std::string bytes;
  const int code = readPicture(s.files, name, path, bytes);
  if (code == ErrorCode::FileNotFound) return notFound(s, name);
  // The reading program reports no other failure: what was read is shown.
  return draw(s, name, bytes);
}

}  // namespace

PictureFormat pictureFormat(const std::string& text) {
  if (text.ends_with(".PCX")) return PictureFormat::Pcx;
  if (text.ends_with(".PNG")) return PictureFormat::Png;
  if (text.ends_with(".JPG") || text.ends_with(".JPEG")) return PictureFormat::Jpeg;
  return PictureFormat::None;
}

std::size_t pictureReadLimit(PictureFormat format) {
  constexpr std::size_t MaxCompressedBytes = 64u << 20;
  return format == PictureFormat::Pcx ? static_cast<std::size_t>(PcxLayout::MaxFileBytes) : MaxCompressedBytes;
}

PictureResult showPicture(Session& s, const std::string& name, const std::string& path) {
  return s.variant == Variant::Reading ? showForReading(s, name, path) : showForAuthoring(s, name, path);
}

PictureResult showPicture(Session& s, const std::string& name) {
  std::string path;
  if (resolveLinkFile(s.files, name, s.document.window.encoding(), path) != FileSystem::WrittenName::Found)
    path.clear();
  return showPicture(s, name, path);
}
