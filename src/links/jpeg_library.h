#pragma once

#include <cstdio>

#include <jpeglib.h>

// The functions of the JPEG library (libjpeg-turbo, interface 62) that the
// JPEG decoder calls. They are bound when the first JPEG picture is shown,
// so that a run without one never loads the library.
#define QV_JPEG_FUNCTIONS(F)   \
  F(jpeg_std_error)            \
  F(jpeg_CreateDecompress)     \
  F(jpeg_destroy_decompress)   \
  F(jpeg_mem_src)              \
  F(jpeg_read_header)          \
  F(jpeg_start_decompress)     \
  F(jpeg_read_scanlines)

// One pointer per function above, under the library's own name.
struct JpegLibrary {
#define QV_JPEG_POINTER(name) decltype(&::name) name = nullptr;
  QV_JPEG_FUNCTIONS(QV_JPEG_POINTER)
#undef QV_JPEG_POINTER
};

// The environment entry that names the file to load instead of the
// library's run-time name, libjpeg.so.62.
inline constexpr const char* JpegLibrarySetting = "QUILLVANE_JPEG_LIBRARY";

// The library, loaded on the first call; nullptr when it cannot be loaded or
// lacks one of the functions (the answer stays the same for the whole run).
const JpegLibrary* jpegLibrary();
