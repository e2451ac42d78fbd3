#include "console/terminal/picture_encoder.h"

#include "console/terminal/picture_library.h"

#include <algorithm>
#include <cstdint>

namespace {

// Puts every printed row at its own screen row, so that nothing depends on
// how the terminal treats line ends.
std::string placeRows(const std::string& printed) {
  std::string out;
  int row = 1;
  size_t start = 0;
  while (start <= printed.size()) {
    size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    if (end > start) out += "\033[" + std::to_string(row) + ";1H" + printed.substr(start, end - start);
    ++row;
    start = end + 1;
  }
  return out;
}

}  // namespace

PictureEncoder::PictureEncoder(const std::vector<std::string>& environment, PictureMode mode, bool utf8)
    : environment_(environment), mode_(mode), utf8_(utf8) {}

PictureFit PictureEncoder::fit(const Geometry& geometry) const {
  PixelSize cell = geometry.cell.known() ? geometry.cell : AssumedCell;
  // chafa cuts a sixel picture's height down to whole bands of 6 pixels.
  int heightStep = mode_.pixels == PictureMode::Pixels::Sixel ? 6 : 1;
  // A row short of the bottom, so that the terminal does not scroll under it.
  return fitPicture(geometry.columns, geometry.rows - 1, cell, geometry.limit, heightStep);
}

PictureFit PictureEncoder::fitKept(PixelSize picture, const Geometry& geometry) const {
  PixelSize cell = geometry.cell.known() ? geometry.cell : AssumedCell;
  if (mode_.pixels == PictureMode::Pixels::Symbols)
    return fitKeepingShape(picture, geometry.columns, geometry.rows, cell, PixelSize{}, 1);
  int heightStep = mode_.pixels == PictureMode::Pixels::Sixel ? 6 : 1;
  return fitKeepingShape(picture, geometry.columns, geometry.rows - 1, cell, geometry.limit, heightStep);
}

std::string PictureEncoder::encode(const PixelImage& image, const Geometry& geometry, Shape shape) const {
  if (!pictureLibraryLoads()) return {};
  bool symbols = mode_.pixels == PictureMode::Pixels::Symbols;
  int columns = std::max(1, geometry.columns);
  int rows = std::max(1, geometry.rows);
  PixelSize cell = geometry.cell;
  PixelImage scaled;
  const PixelImage* shown = &image;
  if (shape == Shape::Kept) {
    PictureFit place = fitKept(PixelSize{image.width, image.height}, geometry);
    if (place.columns == 0) return {};
    columns = place.columns;
    rows = place.rows;
    if (!cell.known()) cell = AssumedCell;
    // Pixels go to chafa at the very size shown; symbols from no more
    // pixels than the cells can tell apart. A photograph made smaller is
    // averaged, a small picture made larger keeps its hard edges.
    const PixelSize target = place.pixels;
    const bool smaller = static_cast<long long>(target.width) * target.height <
                         static_cast<long long>(image.width) * image.height;
    if (smaller) {
      scaled = scaledAveraged(image, target.width, target.height);
      shown = &scaled;
    } else if (!symbols) {
      scaled = scaledNearest(image, target.width, target.height);
      shown = &scaled;
    }
  } else if (!symbols) {
    // chafa gets the picture at the very size it shows, so it resamples nothing.
    PictureFit place = fit(geometry);
    if (place.columns == 0) return {};
    columns = place.columns;
    rows = place.rows;
    if (!cell.known()) cell = AssumedCell;
    scaled = scaledNearest(image, place.pixels.width, place.pixels.height);
    shown = &scaled;
  }

  CanvasRequest request;
  request.environment = environment_;
  request.mode = mode_;
  request.utf8 = utf8_;
  request.columns = columns;
  request.rows = rows;
  request.cell = cell;
  request.image = shown;
  const std::string text = printCanvas(request);

  if (symbols) return placeRows(text);
  return "\033[1;1H" + text;
}
