/*
 * Enters the directory part of a name, then shortens the name to match.
 */
#include "document/document_directory.h"

#include "document/document_names.h"
#include "document/error_code.h"
#include "document/file_system.h"

int enterDocumentDirectory(FileSystem& files, std::string& name) {
  const std::string directory = directoryPart(name);
  if (directory.empty()) return ErrorCode::None;
  if (const int code = files.changeDirectory(directory); code != ErrorCode::None) return code;
  // A relative directory part left in would be applied twice.
  name = lastComponent(name);
  return ErrorCode::None;
}
