#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/pixel_image.h"
#include "console/terminal/picture_library.h"
#include "links/picture_decoding.h"

// The messages between a program and its picture helper: each a kind, a
// length and that many bytes, numbers in the machine's own order (both ends
// are built together and run on one machine).

enum class PictureMessage : std::uint32_t {
  Loads = 1,   // -> a number: whether the picture library loads
  LookUp,      // environment -> KnownGraphics
  Print,       // CanvasRequest -> the printed bytes
  DecodePng,   // file, limits -> result, image
  DecodeJpeg,  // file, limits -> result, image
};

// Builds a message's bytes.
class MessageWriter {
 public:
  void number(std::int64_t value);
  void text(std::string_view value);
  void image(const PixelImage& value);
  void strings(const std::vector<std::string>& values);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Takes a message's bytes apart; once anything is missing every later read
// gives nothing and ok() is false.
class MessageReader {
 public:
  explicit MessageReader(std::string_view bytes) : rest_(bytes) {}
  std::int64_t number();
  std::string text();
  PixelImage image();
  std::vector<std::string> strings();
  bool ok() const { return ok_; }

 private:
  bool take(void* out, std::size_t size);
  std::string_view rest_;
  bool ok_ = true;
};

// Each part of a message is written and read by one pair, so that the two
// ends cannot differ.
void writeKnownGraphics(MessageWriter& out, const KnownGraphics& known);
KnownGraphics readKnownGraphics(MessageReader& in);
void writeCanvasRequest(MessageWriter& out, const CanvasRequest& request);
// The request's image is read into `image`, which the request points at.
CanvasRequest readCanvasRequest(MessageReader& in, PixelImage& image);
void writeDecodeRequest(MessageWriter& out, std::span<const std::uint8_t> file, const PictureLimits& limits);
// Gives the file's bytes.
std::string readDecodeRequest(MessageReader& in, PictureLimits& limits);
void writeDecoded(MessageWriter& out, PictureDecode result, const PixelImage& image);
PictureDecode readDecoded(MessageReader& in, PixelImage& image);

// One whole message over a descriptor; false when the other end has gone
// or fails.
bool sendMessage(int descriptor, PictureMessage kind, const std::string& bytes);
bool receiveMessage(int descriptor, PictureMessage& kind, std::string& bytes);
