#include "links/show_picture.h"

#include <cstdint>
#include <span>

#include "document/error_code.h"
#include "links/link_file.h"
#include "document/file_system.h"
#include "links/pcx_decoder.h"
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
int readPicture(FileSystem& files, const std::string& storedName, TextEncoding encoding, std::string& bytes) {
  bytes.clear();
  std::string path;
  if (resolveLinkFile(files, storedName, encoding, path) != FileSystem::WrittenName::Found)
    return ErrorCode::FileNotFound;
  const int code = files.readStart(path, PcxLayout::MaxFileBytes, bytes);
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

PictureResult notFound(Session& s, const std::string& name) {
  s.console.beep();
  s.graphics->setTextMode();
  titleScreen(s);
  s.prompts.printCentred(messageWithName("File ", name, " not found."));
  if (s.variant == Variant::Reading) {
    s.prompts.waitSpaceBar("");
    return {PictureOutcome::Answered};
  }
  s.prompts.printCentred("Press any key to continue.");
  return {PictureOutcome::AwaitInput};
}

void draw(Session& s, const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  decodePcx(std::span<const std::uint8_t>(data, bytes.size()), s.graphics->planes(), s.variant);
  s.graphics->present();
}

PictureResult showForAuthoring(Session& s, const std::string& name, const std::string& storedName) {
  if (s.graphics == nullptr || !s.graphics->setGraphicsMode())
    return {PictureOutcome::Failed, ErrorCode::IllegalFunctionCall};
  std::string bytes;
  const int code = readPicture(s.files, storedName, s.document.window.encoding(), bytes);
  if (code == ErrorCode::FileNotFound) return notFound(s, name);
  if (code != ErrorCode::None) {
    s.graphics->setTextMode();
    return {PictureOutcome::Failed, code};
  }
  draw(s, bytes);
  return {PictureOutcome::AwaitInput};
}

// The reading program's answer to a display that cannot show the picture.
PictureResult noDisplayCard(Session& s) {
  titleScreen(s);
  s.prompts.printCentred("You do not have the necessary display card to display");
  s.prompts.printCentred("pictures of this resolution.");
  s.prompts.waitSpaceBar("");
  return {PictureOutcome::Answered};
}

PictureResult showForReading(Session& s, const std::string& name, const std::string& storedName) {
  if (s.graphics == nullptr || s.graphics->adapterClass() < FirstPictureAdapterClass) return noDisplayCard(s);
  // A display that passes the class test but has no such mode shows the
  // same message rather than a picture nobody can see.
  if (!s.graphics->setGraphicsMode()) return noDisplayCard(s);
  std::string bytes;
  const int code = readPicture(s.files, storedName, s.document.window.encoding(), bytes);
  if (code == ErrorCode::FileNotFound) return notFound(s, name);
  // The reading program reports no other failure: what was read is shown.
  draw(s, bytes);
  return {PictureOutcome::AwaitInput};
}

}  // namespace

PictureResult showPicture(Session& s, const std::string& name, const std::string& storedName) {
  return s.variant == Variant::Reading ? showForReading(s, name, storedName) : showForAuthoring(s, name, storedName);
}

PictureResult showPicture(Session& s, const std::string& name) { return showPicture(s, name, name); }
