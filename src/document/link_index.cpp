/*
 * Converts a document's link table to the lines of an index file and back. On the way in, a read
 * of bounded size goes to parseIndex, which checks every line before it fills an IndexContents;
 * the overloads taking a Document hand that on through takeContents only when the code is 0. On
 * the way out, indexLines is the one source of the format, joined in memory by formatIndex or
 * written line by line by writeIndexFile. The order of lines there must match the order in which
 * parseIndex asks for them.
 */
#include "document/link_index.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/error_code.h"
#include "document/file_system.h"
#include "document/text_lines.h"

namespace {

constexpr const char* LineEnd = "\r\n";

// Reads a decimal number into a signed 16-bit value. Blanks around it, a
// sign and leading zeros are accepted, as other tools may write them.
int parseNumber(std::string_view text, std::int16_t& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // An empty line, one of blanks alone or a lone sign ends here. A blank between sign and digits,
  // as in "- 5", fails in the loop below.
  if (text.empty()) return ErrorCode::TypeMismatch;
  long magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return ErrorCode::TypeMismatch;
    // Growth stops once the value is past 32768, so it peaks at 327689 and a long run of digits
    // cannot overflow. The loop still visits the remaining characters, so "99999x" is a type
    // mismatch and not an overflow.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (c - '0');
  }
  // The sign is applied before the range test because the range is lopsided: "-32768" is accepted,
  // "32768" is not.
  const long number = negative ? -magnitude : magnitude;
  if (number < INT16_MIN || number > INT16_MAX) return ErrorCode::Overflow;
  value = static_cast<std::int16_t>(number);
  return ErrorCode::None;
}

IndexReadResult failure(int code, std::string reason) { return {code, std::move(reason)}; }

// The reason to show for a number that could not be read.
IndexReadResult badNumber(int code) {
  // parseNumber fails with just two codes, so whatever is not a mismatch is an overflow.
  if (code == ErrorCode::TypeMismatch) return failure(code, "holds a value that is not a number");
  return failure(code, "holds a number outside -32768 to 32767");
}

// Reads the next line as a number.
IndexReadResult nextNumber(TextLines& lines, std::int16_t& value) {
  std::string_view line;
  if (!lines.next(line)) return failure(ErrorCode::InputPastEnd, "ends early");
  if (const int code = parseNumber(line, value); code != ErrorCode::None) return badNumber(code);
  return {};
}

// The lines of the index, each with its line end.
std::vector<std::string> indexLines(const Document& document) {
  // The clamped count bounds the loop over the arrays and is also the count written, so the number
  // announced always equals the links that follow.
  const int links = std::clamp(document.linkCount, 0, LinkTable::Capacity);
  std::vector<std::string> lines;
  // Three heading lines and four per link: 2 links make 11 lines.
  lines.reserve(3 + 4 * static_cast<std::size_t>(links));
  const auto number = [&lines](int value) { lines.push_back(std::to_string(value) + LineEnd); };
  lines.push_back(document.textName + LineEnd);
  number(document.lineCount);
  number(links);
  for (int i = 1; i <= links; ++i) {
    number(document.links.linkLine[i]);
    number(document.links.linkFirstColumn[i]);
    number(document.links.linkLastColumn[i]);
    number(document.links.linkDestination[i]);
  }
  return lines;
}

}  // namespace

int readIndexBytes(FileSystem& files, const std::string& name, std::string& bytes) {
  return files.readStart(name, MaxIndexBytes + 1, bytes);
}

IndexReadResult parseIndex(std::string_view bytes, IndexContents& contents) {
  if (bytes.size() > MaxIndexBytes) return failure(ErrorCode::SubscriptOutOfRange, "is larger than 64 KB");
  TextLines lines(bytes);
  std::string_view textName;
  if (!lines.next(textName)) return failure(ErrorCode::InputPastEnd, "ends early");
  if (textName.size() > MaxTextNameBytes) {
    return failure(ErrorCode::SubscriptOutOfRange, "has a first line longer than 4096 bytes");
  }
  std::int16_t lineCount = 0, linkCount = 0;
  if (auto result = nextNumber(lines, lineCount); result.code != ErrorCode::None) return result;
  if (lineCount < 1) return failure(ErrorCode::SubscriptOutOfRange, "gives a line count below 1");
  if (auto result = nextNumber(lines, linkCount); result.code != ErrorCode::None) return result;
  // Both bounds are tested before the count sizes the vector; a negative one cast to size_t would
  // ask for an enormous block.
  if (linkCount < 0) return failure(ErrorCode::SubscriptOutOfRange, "gives a negative number of links");
  // 1001 is refused here, while 40000 has already failed in nextNumber as an overflow.
  if (linkCount > LinkTable::Capacity) return failure(ErrorCode::SubscriptOutOfRange, "announces more than 1000 links");
  // The links read so far, four numbers each; the contents take them only
  // once the whole index has been read.
  std::vector<std::int16_t> numbers(4 * static_cast<std::size_t>(linkCount));
  // The numbers stay in file order: link i starts at element 4 * (i - 1), so link 2 fills elements
  // 4 to 7.
  for (std::int16_t& number : numbers) {
    if (auto result = nextNumber(lines, number); result.code != ErrorCode::None) return result;
  }
  // The name is copied because textName is only a view, and readIndex drops its buffer on return.
  contents.textName = std::string(textName);
  contents.lineCount = lineCount;
  contents.linkCount = linkCount;
  contents.links = std::move(numbers);
  return {};
}

IndexReadResult parseIndex(std::string_view bytes, Document& document) {
  IndexContents contents;
  IndexReadResult result = parseIndex(bytes, contents);
  if (result.code == ErrorCode::None) takeContents(contents, document);
  return result;
}

std::string formatIndex(const Document& document) {
  std::string bytes;
  for (const std::string& line : indexLines(document)) bytes += line;
  return bytes;
}

IndexReadResult readIndex(FileSystem& files, const std::string& name, IndexContents& contents) {
  std::string bytes;
  if (const int code = readIndexBytes(files, name, bytes); code != ErrorCode::None) {
    const bool missing = code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound ||
                         code == ErrorCode::BadFileName;
    return failure(code, missing ? "not found" : "cannot be read");
  }
  return parseIndex(bytes, contents);
}

IndexReadResult readIndex(FileSystem& files, const std::string& name, Document& document) {
  IndexContents contents;
  IndexReadResult result = readIndex(files, name, contents);
  if (result.code == ErrorCode::None) takeContents(contents, document);
  return result;
}

int writeIndexFile(FileSystem& files, const Document& document, const std::string& name,
                   FileSystem::SymbolicLinks links) {
  std::unique_ptr<FileWriter> writer;
  std::string temporary;
  if (const int code = files.createTemporary(name, writer, temporary, links); code != ErrorCode::None) return code;
  int code = ErrorCode::None;
  // The first failed write ends the loop, and its code then keeps commit and replaceFile from
  // running.
  for (const std::string& line : indexLines(document)) {
    code = writer->write(line);
    if (code != ErrorCode::None) break;
  }
  if (code == ErrorCode::None) code = writer->commit();
  // The writer is released before the temporary is renamed or removed, as some systems refuse
  // either on an open file.
  writer.reset();
  if (code == ErrorCode::None) code = files.replaceFile(temporary, name, links);
  // Reached after a failed write, commit or replacement. The result of the removal is ignored, so
  // the caller gets the code of the original failure.
  if (code != ErrorCode::None) files.removeFile(temporary);
  return code;
}

int saveIndex(FileSystem& files, Document& document) {
  const int code = writeIndexFile(files, document, document.indexName, FileSystem::SymbolicLinks::Followed);
  // Returning here leaves `modified` as it was, so a failed save does not pass for a saved
  // document.
  if (code != ErrorCode::None) return code;
  document.modified = false;
  return ErrorCode::None;
}
