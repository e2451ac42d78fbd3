#include "console/terminal/picture_encoder.h"

#include "console/terminal/chafa_library.h"

#include <algorithm>
#include <cstdint>

namespace {

// The image as RGBA, four bytes a pixel.
std::vector<std::uint8_t> rgbaPixels(const PixelImage& image) {
  std::vector<std::uint8_t> pixels(image.pixels.size() * 4);
  size_t i = 0;
  for (std::uint32_t rgb : image.pixels) {
    pixels[i++] = static_cast<std::uint8_t>(rgb >> 16);
    pixels[i++] = static_cast<std::uint8_t>(rgb >> 8);
    pixels[i++] = static_cast<std::uint8_t>(rgb);
    pixels[i++] = 0xFF;
  }
  return pixels;
}

ChafaCanvasMode canvasMode(PictureMode mode) {
  if (mode.pixels != PictureMode::Pixels::Symbols) return CHAFA_CANVAS_MODE_TRUECOLOR;
  switch (mode.colours) {
    case PictureMode::Colours::TrueColour: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case PictureMode::Colours::Indexed256: return CHAFA_CANVAS_MODE_INDEXED_256;
    case PictureMode::Colours::Indexed16: return CHAFA_CANVAS_MODE_INDEXED_16;
    default: return CHAFA_CANVAS_MODE_INDEXED_8;
  }
}

ChafaPixelMode pixelMode(PictureMode mode) {
  switch (mode.pixels) {
    case PictureMode::Pixels::Sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureMode::Pixels::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    default: return CHAFA_PIXEL_MODE_SYMBOLS;
  }
}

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
    : chafa_(chafaLibrary()), mode_(mode), utf8_(utf8) {
  if (chafa_ == nullptr) return;
  std::vector<gchar*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<gchar*>(e.c_str()));
  envp.push_back(nullptr);
  ChafaTermDb* db = chafa_->chafa_term_db_get_default();
  info_ = chafa_->chafa_term_db_detect(db, envp.data());
  ChafaTermInfo* fallback = chafa_->chafa_term_db_get_fallback_info(db);
  chafa_->chafa_term_info_supplement(info_, fallback);
  chafa_->chafa_term_info_unref(fallback);
}

PictureEncoder::~PictureEncoder() {
  if (info_ != nullptr) chafa_->chafa_term_info_unref(info_);
}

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
  if (chafa_ == nullptr) return {};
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

  ChafaCanvasConfig* config = chafa_->chafa_canvas_config_new();
  chafa_->chafa_canvas_config_set_geometry(config, columns, rows);
  if (cell.known()) chafa_->chafa_canvas_config_set_cell_geometry(config, cell.width, cell.height);
  chafa_->chafa_canvas_config_set_canvas_mode(config, canvasMode(mode_));
  chafa_->chafa_canvas_config_set_pixel_mode(config, pixelMode(mode_));
  chafa_->chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_->chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  ChafaSymbolMap* map = chafa_->chafa_symbol_map_new();
  chafa_->chafa_symbol_map_add_by_tags(
      map, utf8_ ? ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE) : CHAFA_SYMBOL_TAG_SPACE);
  chafa_->chafa_canvas_config_set_symbol_map(config, map);
  chafa_->chafa_symbol_map_unref(map);

  ChafaCanvas* canvas = chafa_->chafa_canvas_new(config);
  std::vector<std::uint8_t> pixels = rgbaPixels(*shown);
  chafa_->chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), shown->width,
                                       shown->height, shown->width * 4);
  GString* printed = chafa_->chafa_canvas_print(canvas, info_);
  std::string text(printed->str, printed->len);
  chafa_->g_string_free(printed, TRUE);
  chafa_->chafa_canvas_unref(canvas);
  chafa_->chafa_canvas_config_unref(config);

  if (symbols) return placeRows(text);
  return "\033[1;1H" + text;
}
