#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/file_system.h"
#include "document/line_offsets.h"
#include "document/text_encoding.h"
#include "document/window_text.h"

// The shape of the window: the authoring program keeps 750 lines as read;
// the reading program keeps 800 fields of exactly 79 cells, blank-filled
// and cut (79 bytes of a code page 437 text).
enum class WindowForm { AsRead, Fields };

// The source lines held in memory and the byte offsets of the first 15000
// lines, from which the window is refilled around any line.
class LineWindow {
 public:
  static constexpr int MaxOffsets = 15000;
  // The most lines a text has (a signed 16-bit count): offsets of lines
  // beyond MaxOffsets are kept as reloads first pass them, up to this.
  static constexpr int MaxLines = 32767;
  static constexpr int FieldWidth = 79;
  // The longest line kept in the authoring form: no 16-bit column reaches
  // further, and an endless line must not take all memory.
  static constexpr int MaxLineLength = 32767;
  // The bytes read for a field of a UTF-8 text: 79 cells of characters of
  // up to four bytes, with room for combining marks.
  static constexpr int MaxFieldBytes = FieldWidth * 8;
  // The lines the encoding is decided from: the authoring form's window, so
  // that both programs, and the link check, count a text's columns alike.
  static constexpr int EncodingLines = 750;

  explicit LineWindow(WindowForm form);

  // windowCapacity: 750 or 800.
  int capacity() const { return capacity_; }
  // windowFirstLine (0 while no text is loaded) and windowLastLine.
  int firstLine() const { return firstLine_; }
  int lastLine() const { return lastLine_; }
  // The encoding decided at the latest load from the first EncodingLines
  // lines it read into the window; code page 437 while no text is loaded.
  TextEncoding encoding() const { return encoding_; }

  // The text of line L (slot L - firstLine + 1). A line outside the window
  // gives an empty text (a field of blanks in the reading form), never a read
  // out of bounds. The text stays valid until the next load or reload.
  std::string_view windowLine(int line) const;

  // Whether the page about to be drawn (rows 1 to lastDrawRow from topLine)
  // needs a reload first.
  bool needsReload(int topLine, int lastDrawRow, int lineCount) const;

  // Refills the window around topLine from the text named, reopened by name
  // and read from the recorded offsets. 0 or the error code (53 for a text
  // that has vanished, 62 for one that has become shorter, 52 with no text
  // loaded); on failure the window is left as it was. In the reading form
  // nothing fails once a text is loaded: lines that cannot be read (a text
  // that has vanished, become shorter or fails) are blank fields.
  int reloadWindow(FileSystem& files, const std::string& textName, int topLine, int lineCount);

  // Called for each line read into the window at load, in order, once the
  // encoding is decided: false stops the load (the authoring program's
  // length and tab tests).
  using LineTest = std::function<bool(int line, std::string_view text)>;

  // Filling at load: reads the text named, records the offsets of the first
  // min(lineCount, 15000) lines and fills the window with lines 1 to
  // min(lineCount, capacity). 0, the error code, or StoppedByTest; after a
  // failure the window is empty, so the call can simply be made again. A
  // text shorter than lineCount is 62 in the authoring form and blank fields
  // in the reading form.
  static constexpr int StoppedByTest = -1;
  int fillAtLoad(FileSystem& files, const std::string& textName, int lineCount,
                 const LineTest& test = {});

  // Empties the window (windowFirstLine 0).
  void clear();

  // offsetCount: the offsets recorded at load, min(lineCount, 15000).
  int offsetCount() const { return offsetCount_; }
  // The offsets known: those of the load, then those of the later lines
  // that reloads have passed, in order, while the text is the file loaded.
  int knownOffsets() const { return static_cast<int>(offsets_.size()); }
  // The offset of line 1 to knownOffsets(); -1 for any other line.
  std::int32_t offset(int line) const {
    return line >= 1 && line <= knownOffsets() ? offsets_[line - 1] : -1;
  }

 private:
  WindowForm form_;
  int capacity_;
  int firstLine_ = 0;
  int lastLine_ = 0;
  TextEncoding encoding_ = TextEncoding::Cp437;
  // Reads the next line, line number `line`, into text; keeps its offset
  // when it is the first line beyond those known. 0 or a code.
  int readKnown(LineReader& reader, int line, std::string& text, std::size_t keep);
  // Records where a line just read or passed began, if it is the first line
  // past those known.
  void noteOffset(int code, int line, std::int64_t position);
  // Reads the next line into line_ in the window's form, keeping at most
  // `keep` bytes of it; 0 or a code.
  int readSlot(LineReader& reader, int line, std::size_t keep);
  // The bytes of a line that a slot keeps once the encoding is known.
  std::size_t slotBytes() const;
  // Cuts and fills a field to 79 cells in the text's encoding.
  void shapeField(std::string& slot) const;
  // Reads lines first to last into `into` from their recorded offsets; 0 or
  // a code, the lines read so far being kept.
  int readInto(FileSystem& files, const std::string& textName, int first, int last, WindowText& into);
  // Drops the offsets kept beyond the load's unless the file the reader
  // has open is still the one the load read.
  void forgetChangedOffsets(const LineReader& reader);
  // Passes over `count` lines from line `line` at a reload, as the reader's
  // skipLine would each, noting where those beyond the known offsets begin; 0 or a
  // code.
  int passToWindow(LineReader& reader, int line, int count);
  // Passes over the next count lines at a load, noting where each begins;
  // 0 or a code.
  int passNoting(LineReader& reader, int count);
  // Whether a code stands for the end of a text that the form fills with
  // blank fields.
  bool blankAfterEnd(int code) const;

  WindowText slots_;                     // slot k at index k - 1
  // The authoring form's reload fills this, then swaps it in, so that a
  // failed reload leaves the window as it was; the reading form's reloads
  // cannot fail and refill the slots in place.
  WindowText spare_;
  std::string line_;                     // the line being read
  LineOffsets offsets_;                  // the LineOffsetTable, then the later lines passed
  int offsetCount_ = 0;
  // The file as the load read it: only while it is unchanged do offsets
  // found beyond offsetCount_ lie where reading on from line 15000 finds
  // those lines.
  std::optional<FileStamp> loadedFrom_;
};
