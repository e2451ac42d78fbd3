#include "authoring/saving.h"

#include <string>
#include <string_view>

#include "document/document_names.h"
#include "document/link_index.h"
#include "document/rescue_file.h"
#include "screen/name_in_message.h"

namespace {

// Whether the index on disk is another than the one this program last read
// or wrote: another session or program has saved it since.
bool changedElsewhere(Session& s, const AuthoringState& state) {
  if (!state.indexVersion.known) return false;
  const std::optional<FileStamp> now = s.files.currentStamp(s.document.indexName);
  return now && now != state.indexVersion.stamp;
}

// Asks, on the status row, whether to save over the index written
// elsewhere, whose links this save would throw away.
bool replaceChanged(Session& s) {
  const std::string_view after = " (Y/N)?";
  const std::string question =
      messageWithName("The index ", lastComponent(s.document.indexName),
                      " has changed on disk since it was loaded. Replace it", Console::Columns - after.size());
  s.prompts.showStatusMessage(question + std::string(after));
  for (;;) {
    const KeyCode key = waitKey(s.console);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

}  // namespace

NextStep saveStep(Session& s, AuthoringState& state, NextStep then) {
  return NextStep::run([&s, &state, then]() {
    Document& d = s.document;
    if (changedElsewhere(s, state)) {
      // No: back to the page, the links still unsaved, as after Esc at a
      // failed save; asked at a retry, the save is no longer under way.
      if (!replaceChanged(s)) {
        state.saving = false;
        return NextStep::drawPage();
      }
      // Yes stands for a retry of this save too.
      state.indexVersion.stamp = s.files.currentStamp(d.indexName);
    }
    // The pending link is the last entry and has no destination yet.
    const int pending = state.markPending ? 1 : 0;
    d.linkCount -= pending;
    state.saving = true;
    const int code = saveIndex(s.files, d);
    d.linkCount += pending;
    if (code != 0) return NextStep::failed(code);
    state.saving = false;
    settleRescue(s.files, d.indexName, state.indexVersion.known ? &state.indexVersion.rescue : nullptr);
    state.indexVersion.known = true;
    state.indexVersion.stamp = s.files.currentStamp(d.indexName);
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
