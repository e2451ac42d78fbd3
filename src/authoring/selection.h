#pragma once

#include <optional>
#include <string>

#include "document/file_system.h"
#include "document/index_contents.h"

// The document being chosen, kept apart from the loaded one until the new
// document replaces it, so that a restart of the selection can still save
// the old one intact: what its index holds (the text name, the counts and
// only the links it has), and the index's name. The error trap names its
// files.
struct Selection : IndexContents {
  std::string indexName;
  // The index as it stood just before it was read, or before a new
  // document's was looked for (none: there was none), so that a save can
  // tell a change made while the selection went on (a question waits on the
  // author).
  std::optional<FileStamp> indexStamp;
  // Its rescue file as the load saw it (none: there was none): the only one
  // that a save of this document has saved or given up.
  std::optional<FileStamp> rescueStamp;
  // The links were taken from the index's rescue file, so the document
  // starts out modified.
  bool rescued = false;
  // What the step under way is doing, for the report of an error nothing
  // can recover from ("loading " and STORY.TXT, the file it is done to, kept
  // apart so that a long name can give way); empty outside selection.
  std::string activity;
  std::string activityName;
};
