/*
 * Builds the shared state from the devices; the variant picks the document's window form.
 */
#include "screen/session.h"

namespace {
WindowForm formOf(Variant variant) {
  return variant == Variant::Reading ? WindowForm::Fields : WindowForm::AsRead;
}
}  // namespace

Session::Session(const Devices& devices, Variant v)
    : console(devices.console),
      mouse(devices.mouse),
      graphics(devices.graphics),
      interpreter(devices.interpreter),
      files(devices.files),
      variant(v),
      colours(devices.console, v),
      prompts(devices.console, colours, v),
      document(formOf(v)) {
  // The authoring program's output window ends above the status row, 25.
  console.setOutputWindow(v == Variant::Reading ? 25 : 24);
}
