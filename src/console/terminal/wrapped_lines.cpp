#include "console/terminal/wrapped_lines.h"

#include <algorithm>

std::vector<std::string_view> wrappedLines(std::string_view text, int width) {
  const size_t room = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    if (text.size() <= room) {
      lines.push_back(text);
      break;
    }
    // The last blank that still leaves the line within the room, or none.
    size_t cut = text.rfind(' ', room);
    size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) cut = next = room;
    lines.push_back(text.substr(0, cut));
    text.remove_prefix(next);
  }
  return lines;
}
