#pragma once

// Translation of Linux failures into the codes the programs act on.

// What the failing call was doing: a refusal means something else when
// reading (a file that will never open, so not worth a retry) than when
// creating or writing (a write-protected disk that the user can put right).
enum class FileAccess { Read, Write };

// The error code for an errno value from a call of the given kind.
int errorFromErrno(int error, FileAccess access);
