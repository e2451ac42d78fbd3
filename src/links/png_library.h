#pragma once

#include <png.h>

// The functions of the PNG library that the PNG decoder calls. They are
// bound when the first PNG picture is shown, so that a run without one never
// loads the library.
#define QV_PNG_FUNCTIONS(F)            \
  F(png_create_read_struct)            \
  F(png_create_info_struct)            \
  F(png_destroy_read_struct)           \
  F(png_set_read_fn)                   \
  F(png_get_io_ptr)                    \
  F(png_set_longjmp_fn)                \
  F(png_longjmp)                       \
  F(png_error)                         \
  F(png_read_info)                     \
  F(png_get_IHDR)                      \
  F(png_get_valid)                     \
  F(png_set_palette_to_rgb)            \
  F(png_set_expand_gray_1_2_4_to_8)    \
  F(png_set_tRNS_to_alpha)             \
  F(png_set_strip_16)                  \
  F(png_set_gray_to_rgb)               \
  F(png_set_add_alpha)                 \
  F(png_set_interlace_handling)        \
  F(png_read_update_info)              \
  F(png_get_rowbytes)                  \
  F(png_read_row)

// One pointer per function above, under the library's own name.
struct PngLibrary {
#define QV_PNG_POINTER(name) decltype(&::name) name = nullptr;
  QV_PNG_FUNCTIONS(QV_PNG_POINTER)
#undef QV_PNG_POINTER
};

// The environment entry that names the file to load instead of the
// library's run-time name, libpng16.so.16.
inline constexpr const char* PngLibrarySetting = "QUILLVANE_PNG_LIBRARY";

// The library, loaded on the first call; nullptr when it cannot be loaded or
// lacks one of the functions (the answer stays the same for the whole run).
const PngLibrary* pngLibrary();
