#include "authoring/saving.h"

#include "document/link_index.h"

NextStep saveStep(Session& s, AuthoringState& state, NextStep then) {
  return NextStep::run([&s, &state, then]() {
    Document& d = s.document;
    // The pending link is the last entry and has no destination yet.
    const int pending = state.markPending ? 1 : 0;
    d.linkCount -= pending;
    state.saving = true;
    const int code = saveIndex(s.files, d);
    d.linkCount += pending;
    if (code != 0) return NextStep::failed(code);
    state.saving = false;
    return then;
  });
}

NextStep offerToSave(Session& s, AuthoringState& state, NextStep then) {
  if (!s.document.modified) return then;
  s.prompts.showStatusMessage("File has been changed since last save. Save modified file (Y/N)?");
  for (;;) {
    KeyCode key = waitKey(s.console);
    if (key == 'Y' || key == 'y') return saveStep(s, state, std::move(then));
    if (key == 'N' || key == 'n') return then;
  }
}
