/*
 * Opens the PNG library on the first request and hands out its functions only as a complete set.
 */
#include "links/png_library.h"

#include "console/shared_library.h"

namespace {

bool bindAll(const SharedLibrary& library, PngLibrary& functions) {
  bool all = true;
// bind stands before all, so the names after a failed one are still tried.
#define QV_PNG_BIND(name) all = library.bind(functions.name, #name) && all;
  QV_PNG_FUNCTIONS(QV_PNG_BIND)
#undef QV_PNG_BIND
  return all;
}

const PngLibrary* load() {
  static SharedLibrary library("libpng16.so.16", PngLibrarySetting);
  static PngLibrary functions;
  if (!library.open() || !bindAll(library, functions)) return nullptr;
  return &functions;
}

}  // namespace

const PngLibrary* pngLibrary() {
  static const PngLibrary* loaded = load();
  return loaded;
}
