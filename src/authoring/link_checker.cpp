#include "authoring/link_checker.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <span>

#include "document/document_directory.h"
#include "document/document_names.h"
#include "document/error_code.h"
#include "document/file_system.h"
#include "document/letter_case.h"
#include "document/link_index.h"
#include "links/follow_link.h"
#include "links/jpeg_decoder.h"
#include "links/link_file.h"
#include "links/pcx_decoder.h"
#include "links/png_decoder.h"
#include "links/show_picture.h"
#include "console/char_cells.h"
#include "console/cp437_unicode.h"
#include "console/pixel_image.h"
#include "screen/line_cells.h"

namespace {

// What a picture must be for the display: the header fields the PCX format
// keeps them in, little-endian.
constexpr std::size_t PcxHeaderSize = 128;
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 350;
constexpr int PicturePlanes = 4;
constexpr int PictureBitsPerPixel = 1;
constexpr int PictureBytesPerLine = 80;

int headerWord(const std::string& bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8;
}

bool isDisplayablePcx(const std::string& bytes) {
  if (bytes.size() < PcxHeaderSize) return false;
  const int width = headerWord(bytes, 8) - headerWord(bytes, 4) + 1;
  const int height = headerWord(bytes, 10) - headerWord(bytes, 6) + 1;
  return bytes[3] == PictureBitsPerPixel && width == PictureWidth && height == PictureHeight &&
         bytes[65] == PicturePlanes && headerWord(bytes, 66) == PictureBytesPerLine;
}

// Empty when a PNG or JPEG file decodes within the display's limits, else
// what is wrong with it.
std::string decodedPictureProblem(const std::string& name, PictureFormat format, const std::string& bytes) {
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  PixelImage image;
  const PictureDecode decoded = format == PictureFormat::Png ? decodePng(file, image) : decodeJpeg(file, image);
  if (decoded == PictureDecode::TooLarge) return "picture " + name + " is larger than 8192 x 8192 or 64 million pixels";
  if (decoded == PictureDecode::NotDecodable) return "picture " + name + " does not decode";
  return {};
}

// Empty when the picture named as the line spells it can be shown, else
// what is wrong with it.
std::string pictureProblem(FileSystem& files, TextEncoding encoding, const std::string& name) {
  std::string path;
  const FileSystem::WrittenName found = resolveLinkFile(files, name, encoding, path);
  if (found == FileSystem::WrittenName::Several) return "picture " + name + " names several files";
  const PictureFormat format = pictureFormat(upperLetters(name));
  // A PCX header tells all that is checked; the other formats are read as
  // far as the display reads them.
  const std::size_t reach = format == PictureFormat::Pcx ? PcxHeaderSize : pictureReadLimit(format);
  std::string bytes;
  if (found == FileSystem::WrittenName::Missing || files.readStart(path, reach, bytes) != ErrorCode::None)
    return "picture " + name + " not found";
  if (bytes.empty()) return "picture " + name + " is empty";
  if (format != PictureFormat::Pcx) return decodedPictureProblem(name, format, bytes);
  if (!isDisplayablePcx(bytes))
    return "picture " + name + " is not 640 x 350 with 4 planes of 1 bit and 80 bytes per line";
  return {};
}

// Whether a word without a directory names a program on PATH, as the
// interpreter would find it.
bool onPath(const std::string& word) {
  if (word.find('/') != std::string::npos) return false;
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = directories.find(':', start);
    std::string directory = directories.substr(start, end - start);
    if (directory.empty()) directory = ".";
    if (access((directory + "/" + word).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// Empty when the program's first word, as the line spells it, resolves to a
// file here or (in capitals, as the interpreter is handed it) a program on
// PATH.
std::string programProblem(FileSystem& files, TextEncoding encoding, const std::string& stored) {
  const std::string word = stored.substr(0, stored.find(' '));
  std::string path;
  const FileSystem::WrittenName found = resolveLinkFile(files, word, encoding, path);
  if (found == FileSystem::WrittenName::Several) return "program " + word + " names several files";
  if (found == FileSystem::WrittenName::Found || onPath(upperLetters(word))) return {};
  return "program " + word + " not found";
}

bool overlap(const LinkTable& links, int a, int b) {
  return links.linkLine[a] == links.linkLine[b] && links.linkFirstColumn[a] <= links.linkLastColumn[b] &&
         links.linkFirstColumn[b] <= links.linkLastColumn[a];
}

// The problems of the span of one link on its line; false when the link
// lies outside the text, so that nothing more can be said about its word.
bool spanProblems(const Document& d, TextEncoding encoding, int entry, const std::vector<std::string>& lines,
                  std::vector<LinkProblem>& problems) {
  const LinkTable& links = d.links;
  const int line = links.linkLine[entry];
  const int first = links.linkFirstColumn[entry];
  const int last = links.linkLastColumn[entry];
  if (line < 1 || line > d.lineCount) {
    problems.push_back({entry, "line outside the text"});
    return false;
  }
  const std::string& text = static_cast<std::size_t>(line) <= lines.size() ? lines[line - 1] : std::string();
  if (first < 1 || first > last) {
    problems.push_back({entry, "columns outside their line"});
    return false;
  }
  if (last > LineCells(text, encoding).cells()) problems.push_back({entry, "past the end of its line"});
  if (linkWordIn(text, encoding, first, last).empty()) {
    problems.push_back({entry, "blank link word"});
    return false;
  }
  return true;
}

// A problem as the programs would show its link word: the characters of a
// code page 437 text beyond ASCII in UTF-8, like the rest of the report (its
// control bytes are left for the report to mark).
std::string inUtf8(const std::string& problem, TextEncoding encoding) {
  if (encoding != TextEncoding::Cp437) return problem;
  std::string text;
  for (const char c : problem) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 128) text.push_back(c);
    else unicode::appendUtf8(text, Cp437Unicode::table().unicode(byte));
  }
  return text;
}

void kindProblems(FileSystem& files, const Document& d, TextEncoding encoding, int entry, const std::string& line,
                  std::vector<LinkProblem>& problems) {
  const LinkTable& links = d.links;
  const std::string stored = linkWordIn(line, encoding, links.linkFirstColumn[entry], links.linkLastColumn[entry]);
  std::string problem;
  switch (linkKind(d, entry, upperLetters(stored))) {
    case LinkKind::Picture:
      problem = pictureProblem(files, encoding, stored);
      break;
    case LinkKind::Program:
      problem = programProblem(files, encoding, stored);
      break;
    case LinkKind::Line:
      break;
  }
  if (!problem.empty()) problems.push_back({entry, inUtf8(problem, encoding)});
}

// The encoding both programs give the text when they load it: decided from
// its first lines, of those the index gives.
TextEncoding encodingAtLoad(const std::vector<std::string>& lines, int lineCount) {
  EncodingDecision decision;
  const std::size_t held =
      std::min({lines.size(), static_cast<std::size_t>(std::max(lineCount, 0)),
                static_cast<std::size_t>(LineWindow::EncodingLines)});
  for (std::size_t i = 0; i < held; ++i) decision.addLine(lines[i]);
  return decision.decided();
}

// Whether the check looks at a line of the text: one that decides the
// encoding or carries a link.
std::vector<bool> linesLookedAt(const Document& d) {
  std::vector<bool> wanted(static_cast<std::size_t>(std::max(d.lineCount, 0)) + 1, false);
  const std::size_t deciding = std::min(wanted.size() - 1, std::size_t{LineWindow::EncodingLines});
  for (std::size_t line = 1; line <= deciding; ++line) wanted[line] = true;
  for (int entry = 1; entry <= d.linkCount; ++entry) {
    const int line = d.links.linkLine[entry];
    if (line >= 1 && static_cast<std::size_t>(line) < wanted.size()) wanted[static_cast<std::size_t>(line)] = true;
  }
  return wanted;
}

// The text's lines, up to as many as the index gives, as the programs keep
// them; a line the check does not look at is held empty. `count` is the
// number of lines of the whole text, which may be any file and any length.
// False when it cannot be read to its end.
bool readLines(FileSystem& files, const Document& d, std::vector<std::string>& lines, std::size_t& count) {
  count = 0;
  std::unique_ptr<LineReader> reader;
  if (files.openLines(d.textName, reader) != ErrorCode::None) return false;
  const std::vector<bool> wanted = linesLookedAt(d);
  for (;;) {
    std::string line;
    const bool held = count + 1 < wanted.size();
    const bool kept = held && wanted[count + 1];
    const int code = kept ? reader->readLine(line, LineWindow::MaxLineLength) : reader->skipLine();
    if (code == ErrorCode::InputPastEnd) return true;
    if (code != ErrorCode::None) return false;
    ++count;
    if (held) lines.push_back(std::move(line));
  }
}

// Text for the user's terminal: the control characters of a name or a link
// word a document holds (ASCII's, DEL and those of Unicode's C1 range)
// shown as question marks, so that none acts there.
std::string shown(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80;
    if (byte < 0x20 || byte == 0x7F || c1) {
      safe.push_back('?');
      if (c1) ++i;
    } else {
      safe.push_back(text[i]);
    }
  }
  return safe;
}

std::string counted(std::size_t lines) { return std::to_string(lines) + (lines == 1 ? " line" : " lines"); }

}  // namespace

std::vector<LinkProblem> linkProblems(FileSystem& files, const Document& d, const std::vector<std::string>& lines) {
  std::vector<LinkProblem> problems;
  const LinkTable& links = d.links;
  const TextEncoding encoding = encodingAtLoad(lines, d.lineCount);
  for (int entry = 1; entry <= d.linkCount; ++entry) {
    if (spanProblems(d, encoding, entry, lines, problems)) {
      const int line = links.linkLine[entry];
      kindProblems(files, d, encoding, entry, static_cast<std::size_t>(line) <= lines.size() ? lines[line - 1] : "",
                   problems);
    }
    if (links.linkDestination[entry] < 0 || links.linkDestination[entry] >= d.lineCount)
      problems.push_back({entry, "destination outside the text"});
    for (int earlier = 1; earlier < entry; ++earlier) {
      if (overlap(links, earlier, entry)) problems.push_back({entry, "overlaps link " + std::to_string(earlier)});
    }
  }
  return problems;
}

int checkLinks(FileSystem& files, const std::string& name, std::string& out, std::string& err) {
  // Only the index's own name is normalised; its directory stays as typed.
  const std::string indexName = directoryPart(name) + normalIndexName(lastComponent(name));
  const std::string index = shown(indexName);
  Document d(WindowForm::AsRead);
  if (const IndexReadResult read = readIndex(files, indexName, d); read.code != ErrorCode::None) {
    err += "qvgen: " + index + ": " + read.reason + "\n";
    return 2;
  }
  // The text and the files of the links are where the index is.
  std::string inPlace = indexName;
  if (enterDocumentDirectory(files, inPlace) != ErrorCode::None) {
    err += "qvgen: " + index + ": its directory cannot be entered\n";
    return 2;
  }
  std::vector<std::string> lines;
  std::size_t count = 0;
  if (!readLines(files, d, lines, count)) {
    err += "qvgen: " + index + ": the text " + shown(d.textName) + " cannot be read\n";
    return 2;
  }
  // qvgen reads as many lines as the index gives and cannot load a text
  // that ends before them.
  const auto given = static_cast<std::size_t>(d.lineCount);
  if (count < given) {
    err += "qvgen: " + index + ": the text " + shown(d.textName) + " has " + counted(count) + ", fewer than the " +
           std::to_string(d.lineCount) + " the index gives\n";
    return 2;
  }
  // Both programs show only as many lines as the index gives: lines added
  // to the text since are out of reach.
  bool unreached = false;
  if (count > given) {
    const std::string last = std::to_string(count);
    const std::string after =
        count == given + 1 ? "line " + last + " is" : "lines " + std::to_string(given + 1) + " to " + last + " are";
    out += index + ": the text " + shown(d.textName) + " has " + counted(count) + ", more than the " +
           std::to_string(d.lineCount) + " the index gives: " + after + " never shown\n";
    unreached = true;
  }
  const std::vector<LinkProblem> problems = linkProblems(files, d, lines);
  const LinkTable& links = d.links;
  for (const LinkProblem& p : problems) {
    out += index + ": link " + std::to_string(p.entry) + " (line " + std::to_string(links.linkLine[p.entry]) +
           ", columns " + std::to_string(links.linkFirstColumn[p.entry]) + "-" +
           std::to_string(links.linkLastColumn[p.entry]) + "): " + shown(p.problem) + "\n";
  }
  return problems.empty() && !unreached ? 0 : 1;
}
