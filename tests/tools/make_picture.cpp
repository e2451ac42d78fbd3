// Writes a test pattern picture as PNG or JPEG, chosen by the ending of the
// name: colour bands with a diagonal, of the size asked for. Used to make
// the pictures that sample documents, end-to-end runs and fuzz seeds link to.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/image_writer.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: make_picture OUTPUT.PNG|OUTPUT.JPG [WIDTH HEIGHT]\n");
  return 2;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return usage();
  const std::string output = argv[1];
  const int width = argc == 4 ? std::atoi(argv[2]) : 160;
  const int height = argc == 4 ? std::atoi(argv[3]) : 100;
  if (width <= 0 || height <= 0) return usage();
  std::string upper;
  for (char c : output) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const PixelImage pattern = ImageWriter::testPattern(width, height);
  std::string bytes;
  if (endsWith(upper, ".PNG")) bytes = ImageWriter::png(pattern);
  else if (endsWith(upper, ".JPG") || endsWith(upper, ".JPEG")) bytes = ImageWriter::jpeg(pattern);
  else return usage();
  std::ofstream file(output, std::ios::binary);
  file << bytes;
  if (bytes.empty() || !file.flush()) {
    std::fprintf(stderr, "make_picture: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
