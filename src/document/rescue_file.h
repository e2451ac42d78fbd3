#pragma once

#include <optional>
#include <string>

#include "document/document.h"
#include "document/file_system.h"
#include "document/index_contents.h"

// The rescue file of a link index: where the authoring program writes the
// links it holds unsaved when it is ended without anyone to ask (the
// terminal closed, the system going down), for the next load of the index
// to offer them. It stands beside the index, hidden by its leading full
// stop and not ending in ".QVF", so that no listing of either program shows
// it; its contents are those of an index.

// STORY.QVF gives .STORY.QVF.rescue; ../notes/STORY.QVF gives
// ../notes/.STORY.QVF.rescue.
std::string rescueName(const std::string& indexName);

// The rescue file of the index named, in the directory given (empty: as
// the name resolves here): the one the document was loaded in, when the
// program may have moved since.
std::string rescuePath(const std::string& directory, const std::string& indexName);

// Writes the document's index bytes to the rescue file named, whole or not
// at all. 0 or the error code.
int writeRescue(FileSystem& files, const Document& document, const std::string& name);

// Reads the rescue file of the index named into `rescued` when there is
// one no older than the index (or the index does not exist) that reads as
// a sound index; false otherwise.
bool readRescue(FileSystem& files, const std::string& indexName, IndexContents& rescued);

// After a save of the index named: its rescue file as the load saw it
// (`seen`; null when not known, and any is the one seen) has its links
// saved or given up, and is removed; one written since, by the end of
// another session of the same document, is left, and given a time after
// the save, for the next load to offer.
void settleRescue(FileSystem& files, const std::string& indexName, const std::optional<FileStamp>* seen);
