#pragma once

#include <string>
#include <vector>

#include "console/ega_planes.h"
#include "console/terminal/picture_mode.h"

typedef struct ChafaTermInfo ChafaTermInfo;
struct ChafaLibrary;

// Turns the EGA planes into the bytes that show them across the whole
// terminal: every pixel in the colour of its palette register, handed to
// chafa with its preprocessing off so that the EGA colours stay as they are.
// Loads the picture library; without it there is nothing to encode.
class PictureEncoder {
 public:
  // The terminal's size in cells and, where known, of one cell in pixels.
  struct Geometry {
    int columns = 80;
    int rows = 25;
    int cellWidth = 0;   // 0 when the terminal does not say
    int cellHeight = 0;
  };

  // environment: entries as for detectPictureMode; utf8: whether the
  // terminal shows Unicode block symbols (else coloured blanks only).
  PictureEncoder(const std::vector<std::string>& environment, PictureMode mode, bool utf8);
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  // The bytes to write (none without the library); each symbol row starts with its own cursor move, a
  // pixel picture with one to the top left.
  std::string encode(const EgaPlanes& planes, const Geometry& geometry) const;

  PictureMode mode() const { return mode_; }

 private:
  const ChafaLibrary* chafa_;
  ChafaTermInfo* info_ = nullptr;
  PictureMode mode_;
  bool utf8_;
};
