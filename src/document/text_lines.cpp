/*
 * Cuts the bytes into views without copying, so they must outlive the lines handed out.
 */
#include "document/text_lines.h"

TextLines::TextLines(std::string_view bytes) : bytes_(bytes) {
  if (!bytes_.empty() && bytes_.back() == EndOfFile) bytes_.remove_suffix(1);
}

bool TextLines::next(std::string_view& line) {
  // A final LF adds no empty line: "a\n\n" gives "a", then "".
  if (next_ >= bytes_.size()) return false;
  std::size_t end = bytes_.find('\n', next_);
  const std::size_t resume = end == std::string_view::npos ? bytes_.size() : end + 1;
  if (end == std::string_view::npos) end = bytes_.size();
  line = bytes_.substr(next_, end - next_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = resume;
  return true;
}
