/*
 * Packs requests and answers into flat bytes, unpacks them again, and moves them over a
 * descriptor. A writer appends 8-byte numbers, with texts and lists led by their length or count
 * and images by their width and height; a reader takes them off the front in the same order. No
 * field carries a tag, so a change to one function of a write and read pair needs the same change
 * in the other. The reader's failure flag stays set, which lets callers read a whole structure and
 * test ok() once at the end.
 */
#include "links/helper/picture_messages.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// The largest message taken: a picture at the decoders' limits.
constexpr std::uint64_t LongestMessage = 1ull << 30;

// One send may take only part of the data, so the loop goes on from where it stopped. An
// interrupted call is repeated.
bool sendAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    // A helper that has gone gives an error here, not a signal.
    const ssize_t sent = ::send(descriptor, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// A read of 0 bytes means the other end has closed, which is a failure while bytes are still due.
// A size of 0 succeeds without reading, as an empty body needs.
bool receiveAll(int descriptor, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(descriptor, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

void MessageWriter::number(std::int64_t value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }

// The length goes first, so the text may hold zero bytes: "abc" takes 8 + 3 = 11 bytes.
void MessageWriter::text(std::string_view value) {
  number(static_cast<std::int64_t>(value.size()));
  bytes_.append(value);
}

// The pixel count is not sent; the reader works it out as width times height, so the pixels must
// number exactly that.
void MessageWriter::image(const PixelImage& value) {
  number(value.width);
  number(value.height);
  bytes_.append(reinterpret_cast<const char*>(value.pixels.data()), value.pixels.size() * sizeof value.pixels[0]);
}

void MessageWriter::strings(const std::vector<std::string>& values) {
  number(static_cast<std::int64_t>(values.size()));
  for (const std::string& v : values) text(v);
}

// All or nothing: a read that does not fit takes no bytes, and ok_ is never set back to true.
bool MessageReader::take(void* out, std::size_t size) {
  if (!ok_ || rest_.size() < size) {
    ok_ = false;
    return false;
  }
  std::memcpy(out, rest_.data(), size);
  rest_.remove_prefix(size);
  return true;
}

std::int64_t MessageReader::number() {
  std::int64_t value = 0;
  return take(&value, sizeof value) ? value : 0;
}

std::string MessageReader::text() {
  const std::int64_t size = number();
  // The sign is tested before the cast, which would turn a negative size into a huge one.
  if (!ok_ || size < 0 || static_cast<std::uint64_t>(size) > rest_.size()) {
    ok_ = false;
    return {};
  }
  std::string value(rest_.substr(0, static_cast<std::size_t>(size)));
  rest_.remove_prefix(static_cast<std::size_t>(size));
  return value;
}

PixelImage MessageReader::image() {
  const std::int64_t width = number();
  const std::int64_t height = number();
  // Checked before the image is made, so a false size cannot claim memory beyond what the message
  // holds. With both sides within int, the product fits 64 bits, and dividing the bytes avoids a
  // further multiplication. A 2 by 3 image needs 6 pixels: 24 bytes left give 6 and pass, 23 give
  // 5 and fail.
  if (!ok_ || width < 0 || height < 0 || width > std::numeric_limits<int>::max() ||
      height > std::numeric_limits<int>::max() ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > rest_.size() / sizeof(std::uint32_t)) {
    ok_ = false;
    return {};
  }
  PixelImage value(static_cast<int>(width), static_cast<int>(height));
  take(value.pixels.data(), value.pixels.size() * sizeof value.pixels[0]);
  return value;
}

std::vector<std::string> MessageReader::strings() {
  const std::int64_t count = number();
  std::vector<std::string> values;
  // Stops at the first failed read, whatever the count claims. That read still adds an empty
  // string, so the list counts only if ok() holds.
  for (std::int64_t k = 0; ok_ && k < count; ++k) values.push_back(text());
  return values;
}

void writeKnownGraphics(MessageWriter& out, const KnownGraphics& known) {
  out.number(known.directColour);
  out.number(known.kitty);
  out.number(known.sixel);
}

KnownGraphics readKnownGraphics(MessageReader& in) {
  KnownGraphics known;
  known.directColour = in.number() != 0;
  known.kitty = in.number() != 0;
  known.sixel = in.number() != 0;
  return known;
}

void writeCanvasRequest(MessageWriter& out, const CanvasRequest& request) {
  out.strings(request.environment);
  out.number(static_cast<std::int64_t>(request.mode.pixels));
  out.number(static_cast<std::int64_t>(request.mode.colours));
  out.number(request.utf8 ? 1 : 0);
  out.number(request.columns);
  out.number(request.rows);
  out.number(request.cell.width);
  out.number(request.cell.height);
  // With no image an empty one is sent, so the reader finds the field in every request.
  out.image(request.image != nullptr ? *request.image : PixelImage{});
}

CanvasRequest readCanvasRequest(MessageReader& in, PixelImage& image) {
  CanvasRequest request;
  request.environment = in.strings();
  request.mode.pixels = static_cast<PictureMode::Pixels>(in.number());
  request.mode.colours = static_cast<PictureMode::Colours>(in.number());
  request.utf8 = in.number() != 0;
  request.columns = static_cast<int>(in.number());
  request.rows = static_cast<int>(in.number());
  request.cell.width = static_cast<int>(in.number());
  request.cell.height = static_cast<int>(in.number());
  image = in.image();
  // The request only points at the caller's image, which must outlive it.
  request.image = &image;
  return request;
}

void writeDecodeRequest(MessageWriter& out, std::span<const std::uint8_t> file, const PictureLimits& limits) {
  out.text(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  out.number(limits.width);
  out.number(limits.height);
  out.number(limits.pixels);
}

std::string readDecodeRequest(MessageReader& in, PictureLimits& limits) {
  std::string file = in.text();
  limits.width = static_cast<int>(in.number());
  limits.height = static_cast<int>(in.number());
  limits.pixels = in.number();
  return file;
}

// The image is written whatever the result, so readDecoded needs no branch.
void writeDecoded(MessageWriter& out, PictureDecode result, const PixelImage& image) {
  out.number(static_cast<std::int64_t>(result));
  out.image(image);
}

PictureDecode readDecoded(MessageReader& in, PixelImage& image) {
  const auto result = static_cast<PictureDecode>(in.number());
  image = in.image();
  return result;
}

bool sendMessage(int descriptor, PictureMessage kind, const std::string& bytes) {
  // Two 64-bit numbers, 16 bytes in all: the kind, then the length of the body.
  const std::uint64_t head[2] = {static_cast<std::uint64_t>(kind), bytes.size()};
  return sendAll(descriptor, reinterpret_cast<const char*>(head), sizeof head) &&
         sendAll(descriptor, bytes.data(), bytes.size());
}

bool receiveMessage(int descriptor, PictureMessage& kind, std::string& bytes) {
  std::uint64_t head[2];
  // The length is tested before the resize, so an overlong claim allocates nothing.
  if (!receiveAll(descriptor, reinterpret_cast<char*>(head), sizeof head) || head[1] > LongestMessage) return false;
  kind = static_cast<PictureMessage>(head[0]);
  bytes.resize(static_cast<std::size_t>(head[1]));
  return receiveAll(descriptor, bytes.data(), bytes.size());
}
