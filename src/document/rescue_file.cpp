#include "document/rescue_file.h"

#include <cstdint>

#include "document/document_names.h"
#include "document/error_code.h"
#include "document/file_system.h"
#include "document/link_index.h"
#include "document/posix_paths.h"

std::string rescueName(const std::string& indexName) {
  return directoryPart(indexName) + "." + lastComponent(indexName) + ".rescue";
}

std::string rescuePath(const std::string& directory, const std::string& indexName) {
  return joinPath(directory, rescueName(indexName));
}

int writeRescue(FileSystem& files, const Document& document, const std::string& name) {
  return writeIndexFile(files, document, name, FileSystem::SymbolicLinks::Replaced);
}

bool readRescue(FileSystem& files, const std::string& indexName, IndexContents& rescued) {
  const std::string name = rescueName(indexName);
  std::int64_t rescuedAt = 0;
  if (files.modifiedAt(name, rescuedAt) != ErrorCode::None) return false;
  std::int64_t savedAt = 0;
  // A save removes the rescue file its load saw and gives a later one a time
  // after its own: one as new as the index was written after it, in the
  // same tick of a clock that keeps only seconds.
  if (files.modifiedAt(indexName, savedAt) == ErrorCode::None && savedAt > rescuedAt) return false;
  return readIndex(files, name, rescued).code == ErrorCode::None;
}

void settleRescue(FileSystem& files, const std::string& indexName, const std::optional<FileStamp>* seen) {
  const std::string name = rescueName(indexName);
  const std::optional<FileStamp> now = files.currentStamp(name);
  if (!now) return;
  if (seen == nullptr || now == *seen) {
    files.removeFile(name);
    return;
  }
  files.markWrittenNow(name);
}
