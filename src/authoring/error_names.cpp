/*
 * Turns an error code into the words that the error trap's last report puts before the activity
 * under way, as in "Overflow while counting the lines of" a text with too many lines.
 */
#include "authoring/error_names.h"

#include "document/error_code.h"

std::string errorName(int code) {
  using namespace ErrorCode;
  // The labels must keep distinct values, or the switch does not compile.
  switch (code) {
    case IllegalFunctionCall: return "Illegal function call";
    case Overflow: return "Overflow";
    case OutOfMemory: return "Out of memory";
    case SubscriptOutOfRange: return "Subscript out of range";
    case TypeMismatch: return "Type mismatch";
    case DeviceTimeout: return "Device timeout";
    case DeviceFault: return "Device fault";
    case OutOfPaper: return "Out of paper";
    case BadFileNumber: return "Bad file number";
    case FileNotFound: return "File not found";
    case DeviceIoError: return "Device I/O error";
    case DiskFull: return "Disk full";
    case InputPastEnd: return "Input past end of file";
    case BadFileName: return "Bad file name";
    case TooManyFiles: return "Too many files";
    case DeviceUnavailable: return "Device unavailable";
    case PermissionDenied: return "Permission denied";
    case DiskNotReady: return "Disk not ready";
    case DiskMediaError: return "Disk-media error";
    case PathFileAccessError: return "Path/File access error";
    case PathNotFound: return "Path not found";
    // A code without a case still gets words, so the report's sentence keeps its beginning.
    default: return "Unprintable error";
  }
}
