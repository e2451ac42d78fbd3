#pragma once

#include <chafa.h>

// The functions of the picture library (and of the GLib it brings along)
// that the terminal backend calls. They are bound when the first picture is
// shown, so that a run without pictures loads neither library.
#define QV_CHAFA_FUNCTIONS(F)                  \
  F(chafa_term_db_get_default)                 \
  F(chafa_term_db_detect)                      \
  F(chafa_term_db_get_fallback_info)           \
  F(chafa_term_info_supplement)                \
  F(chafa_term_info_have_seq)                  \
  F(chafa_term_info_unref)                     \
  F(chafa_canvas_config_new)                   \
  F(chafa_canvas_config_set_geometry)          \
  F(chafa_canvas_config_set_cell_geometry)     \
  F(chafa_canvas_config_set_canvas_mode)       \
  F(chafa_canvas_config_set_pixel_mode)        \
  F(chafa_canvas_config_set_preprocessing_enabled) \
  F(chafa_canvas_config_set_dither_mode)       \
  F(chafa_canvas_config_set_symbol_map)        \
  F(chafa_canvas_config_unref)                 \
  F(chafa_symbol_map_new)                      \
  F(chafa_symbol_map_add_by_tags)              \
  F(chafa_symbol_map_unref)                    \
  F(chafa_canvas_new)                          \
  F(chafa_canvas_draw_all_pixels)              \
  F(chafa_canvas_print)                        \
  F(chafa_canvas_unref)                        \
  F(g_string_free)

// One pointer per function above, under the library's own name.
struct ChafaLibrary {
#define QV_CHAFA_POINTER(name) decltype(&::name) name = nullptr;
  QV_CHAFA_FUNCTIONS(QV_CHAFA_POINTER)
#undef QV_CHAFA_POINTER
};

// The environment entry that names the file to load instead of the
// library's run-time name, libchafa.so.0.
inline constexpr const char* ChafaLibrarySetting = "QUILLVANE_CHAFA_LIBRARY";

// The library, loaded on the first call; nullptr when it cannot be loaded or
// lacks one of the functions (the answer stays the same for the whole run).
const ChafaLibrary* chafaLibrary();
