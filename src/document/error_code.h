#pragma once

// The integer codes that every failure carries, as the authoring program's
// error trap tells them apart. 0 is success.
namespace ErrorCode {
constexpr int None = 0;
constexpr int IllegalFunctionCall = 5;  // hardware the display lacks, a program that cannot start
constexpr int Overflow = 6;              // a number beyond its 16-bit (or offset's 32-bit) field
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;   // a count beyond the room of its table
constexpr int TypeMismatch = 13;         // a value that is not a number where one must be
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int OutOfPaper = 27;
constexpr int BadFileNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace ErrorCode
