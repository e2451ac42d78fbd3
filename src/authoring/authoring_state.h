#pragma once

#include <optional>
#include <string>

#include "authoring/selection.h"
#include "document/file_system.h"

// Which guarded file operation of document selection is under way, so that
// the error trap can name the right file.
enum FileStep {
  FileStepNone = 0,
  FileStepListAll = 1,
  FileStepListIndexes = 2,
  FileStepOpenNewText = 3,
  FileStepOpenIndex = 4,
  FileStepOpenIndexedText = 5,
};

// The authoring program's own state beyond the shared session.
struct AuthoringState {
  // A link word has been accepted and waits for its destination; it is the
  // last entry of the link table.
  bool markPending = false;
  // The topLine when marking began: the page shown again when it ends.
  int savedTopLine = 0;
  FileStep fileStep = FileStepNone;
  // A save of the link index is the step under way: whatever makes it fail,
  // the user is asked to put it right, and may refuse with Esc.
  bool saving = false;
  // The document being chosen by document selection.
  Selection selection;
  // The directory the document was loaded in, as an absolute path (empty:
  // not known): the program moves to another's before it has replaced the
  // document, and its unsaved links belong beside their own index.
  std::string documentDirectory;
  // The index as this program last read or wrote it (none: it did not
  // exist), so that a save can tell when something else has written it
  // since; not known for a document loaded otherwise.
  struct IndexVersion {
    bool known = false;
    std::optional<FileStamp> stamp;
    // Its rescue file as the load saw it.
    std::optional<FileStamp> rescue;
  } indexVersion;
};

// The authoring program's command legend.
inline const std::string AuthoringLegend =
    "PgUp Home <L>oad <D>isk <Q>uit <J>ump <B>ack <S>earch <M>ark <U>nmark End PgDn";
