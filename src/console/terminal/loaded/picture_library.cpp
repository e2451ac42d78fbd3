/*
 * Asks chafa what graphics a terminal knows and turns an image into the text that shows it. Both
 * jobs get the function table from chafaLibrary() and give an empty result when it is null. The
 * terminal is detected from the environment passed in the call, and each chafa object made here is
 * released before the call returns.
 */
#include "console/terminal/picture_library.h"

#include <cstdint>

#include "console/terminal/chafa_library.h"

// The picture library opened in this process.

namespace {

// The entries as the library takes them, ending with a null.
std::vector<gchar*> entries(const std::vector<std::string>& environment) {
  // The pointers borrow the strings' own storage, so the environment must outlive the returned
  // list and stay unchanged while it is used.
  std::vector<gchar*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<gchar*>(e.c_str()));
  envp.push_back(nullptr);
  return envp;
}

// The image as RGBA, four bytes a pixel.
std::vector<std::uint8_t> rgbaPixels(const PixelImage& image) {
  // Each pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is
  // dropped. 0x336699 becomes the bytes 33 66 99 FF, the last making it opaque.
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
  // The colour count limits only pictures made of symbols; sixel and kitty pictures take full
  // colour whatever mode.colours says.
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

// The terminal as the library's database knows it, what it lacks taken
// from its fallback.
ChafaTermInfo* terminalInfo(const ChafaLibrary& chafa, const std::vector<std::string>& environment) {
  std::vector<gchar*> envp = entries(environment);
  ChafaTermDb* db = chafa.chafa_term_db_get_default();
  ChafaTermInfo* info = chafa.chafa_term_db_detect(db, envp.data());
  ChafaTermInfo* fallback = chafa.chafa_term_db_get_fallback_info(db);
  // Supplementing fills gaps in info only, so what was detected wins over the fallback. The
  // fallback is then released here, while info passes to the caller, who must unref it.
  chafa.chafa_term_info_supplement(info, fallback);
  chafa.chafa_term_info_unref(fallback);
  return info;
}

}  // namespace

bool pictureLibraryLoads() { return chafaLibrary() != nullptr; }

KnownGraphics lookUpTerminal(const std::vector<std::string>& environment) {
  KnownGraphics known;
  const ChafaLibrary* chafa = chafaLibrary();
  if (chafa == nullptr) return known;
  std::vector<gchar*> envp = entries(environment);
  // Detected without the fallback that terminalInfo() adds, so that the answers tell what this
  // terminal is known for and not what was borrowed to fill gaps.
  ChafaTermInfo* info = chafa->chafa_term_db_detect(chafa->chafa_term_db_get_default(), envp.data());
  known.directColour = chafa->chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FG_DIRECT);
  known.kitty = chafa->chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  known.sixel = chafa->chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  chafa->chafa_term_info_unref(info);
  return known;
}

std::string printCanvas(const CanvasRequest& request) {
  const ChafaLibrary* chafa = chafaLibrary();
  if (chafa == nullptr || request.image == nullptr) return {};
  const PixelImage& image = *request.image;
  ChafaCanvasConfig* config = chafa->chafa_canvas_config_new();
  chafa->chafa_canvas_config_set_geometry(config, request.columns, request.rows);
  if (request.cell.known())
    chafa->chafa_canvas_config_set_cell_geometry(config, request.cell.width, request.cell.height);
  chafa->chafa_canvas_config_set_canvas_mode(config, canvasMode(request.mode));
  chafa->chafa_canvas_config_set_pixel_mode(config, pixelMode(request.mode));
  // With preprocessing and dithering off, the image's colours are not adjusted or mixed before
  // they are matched to the canvas mode.
  chafa->chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa->chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  ChafaSymbolMap* map = chafa->chafa_symbol_map_new();
  // Without UTF-8 only the space is allowed, so a cell can show nothing but its background colour;
  // block characters let one cell show more detail.
  chafa->chafa_symbol_map_add_by_tags(
      map, request.utf8 ? ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE) : CHAFA_SYMBOL_TAG_SPACE);
  chafa->chafa_canvas_config_set_symbol_map(config, map);
  // The config keeps what it needs of the map, so this reference can go before the canvas is made.
  chafa->chafa_symbol_map_unref(map);

  ChafaCanvas* canvas = chafa->chafa_canvas_new(config);
  std::vector<std::uint8_t> pixels = rgbaPixels(image);
  // The last argument is the bytes in a row: 320 pixels take 1280. The image must hold at least
  // width times height pixels, or chafa would read past the buffer.
  chafa->chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), image.width,
                                      image.height, image.width * 4);
  ChafaTermInfo* info = terminalInfo(*chafa, request.environment);
  GString* printed = chafa->chafa_canvas_print(canvas, info);
  // Copied by length before the string is freed; TRUE below frees its characters along with it.
  std::string text(printed->str, printed->len);
  chafa->g_string_free(printed, TRUE);
  chafa->chafa_term_info_unref(info);
  chafa->chafa_canvas_unref(canvas);
  chafa->chafa_canvas_config_unref(config);
  return text;
}
