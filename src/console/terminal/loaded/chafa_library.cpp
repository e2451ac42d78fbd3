/*
 * Loads the chafa library on first use and shares one table of its functions, or null when opening
 * or binding fails.
 */
#include "console/terminal/chafa_library.h"

#include "console/shared_library.h"

namespace {

bool bindAll(const SharedLibrary& library, ChafaLibrary& functions) {
  bool all = true;
// The bind stands before && so that it is still tried after an earlier one failed.
#define QV_CHAFA_BIND(name) all = library.bind(functions.name, #name) && all;
  QV_CHAFA_FUNCTIONS(QV_CHAFA_BIND)
#undef QV_CHAFA_BIND
  return all;
}

const ChafaLibrary* load() {
  static SharedLibrary library("libchafa.so.0", ChafaLibrarySetting);
  static ChafaLibrary functions;
  if (!library.open() || !bindAll(library, functions)) return nullptr;
  return &functions;
}

}  // namespace

// The static keeps the first outcome, so a failed load is not tried again.
const ChafaLibrary* chafaLibrary() {
  static const ChafaLibrary* loaded = load();
  return loaded;
}
