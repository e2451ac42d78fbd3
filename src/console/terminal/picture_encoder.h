#pragma once

#include <string>
#include <vector>

#include "console/pixel_image.h"
#include "console/terminal/picture_fit.h"
#include "console/terminal/picture_mode.h"

// Turns a picture into the bytes that show it on the terminal, handed to
// chafa with its preprocessing off so that the colours stay as they are. As
// symbols it covers the whole terminal. As pixels it covers the terminal but
// a row, within the largest graphic the terminal takes, scaled by us with
// nearest-neighbour sampling to exactly the pixels chafa shows, so that
// pixel art keeps its hard edges. Loads the picture library; without it
// there is nothing to encode.
class PictureEncoder {
 public:
  // The terminal's size in cells and, where known, of one cell in pixels
  // and of the largest graphic it shows.
  struct Geometry {
    int columns = 80;
    int rows = 25;
    PixelSize cell;   // unknown when the terminal does not say
    PixelSize limit;  // unknown: no limit
  };

  // The cell size taken when the terminal tells none.
  static constexpr PixelSize AssumedCell{10, 20};

  // environment: entries as for detectPictureMode; utf8: whether the
  // terminal shows Unicode block symbols (else coloured blanks only).
  PictureEncoder(const std::vector<std::string>& environment, PictureMode mode, bool utf8);
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  // How a picture takes the terminal: the EGA screen covers it whole; a
  // picture of its own size is made as large as fits with its shape kept,
  // from the top left.
  enum class Shape { Screen, Kept };

  // The bytes to write (none without the library); each symbol row starts
  // with its own cursor move, a pixel picture with one to the top left.
  std::string encode(const PixelImage& image, const Geometry& geometry, Shape shape = Shape::Screen) const;
  // Where a pixel picture goes at this geometry.
  PictureFit fit(const Geometry& geometry) const;
  // Where a picture of this size with its shape kept goes at this geometry.
  PictureFit fitKept(PixelSize picture, const Geometry& geometry) const;

  PictureMode mode() const { return mode_; }

 private:
  std::vector<std::string> environment_;
  PictureMode mode_;
  bool utf8_;
};
