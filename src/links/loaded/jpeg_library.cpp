/*
 * Opens the JPEG library and fills the table of function pointers, once per run.
 */
#include "links/jpeg_library.h"

#include "console/shared_library.h"

namespace {

bool bindAll(const SharedLibrary& library, JpegLibrary& functions) {
  bool all = true;
// bind stands before && so that a missing function does not stop the rest from being tried.
#define QV_JPEG_BIND(name) all = library.bind(functions.name, #name) && all;
  QV_JPEG_FUNCTIONS(QV_JPEG_BIND)
#undef QV_JPEG_BIND
  return all;
}

const JpegLibrary* load() {
  static SharedLibrary library("libjpeg.so.62", JpegLibrarySetting);
  // Static, since callers keep its address.
  static JpegLibrary functions;
  if (!library.open() || !bindAll(library, functions)) return nullptr;
  return &functions;
}

}  // namespace

const JpegLibrary* jpegLibrary() {
  static const JpegLibrary* loaded = load();
  return loaded;
}
