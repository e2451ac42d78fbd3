// Writes a test pattern PCX picture: the 16 standard EGA colours as
// vertical bands. Used to make the pictures that sample documents and
// end-to-end runs link to.
#include <cstdio>
#include <string>

#include "harness/pcx_writer.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: make_pcx [--odd-runs] OUTPUT.PCX\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto style = PcxWriter::RunStyle::Plain;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--odd-runs")
      style = PcxWriter::RunStyle::Odd;
    else if (output.empty() && !arg.empty() && arg[0] != '-')
      output = arg;
    else
      return usage();
  }
  if (output.empty()) return usage();
  auto bytes = PcxWriter::encode(PcxWriter::colourBands, PcxWriter::standardColours(), style);
  if (!PcxWriter::writeFile(output, bytes)) {
    std::fprintf(stderr, "make_pcx: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
