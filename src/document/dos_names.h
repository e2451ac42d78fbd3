#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How names written for DOS are taken on a Linux disk: backslashes separate
// directories, a leading drive letter names the current file system, and
// every comparison is blind to case.

// A name taken apart into its directory components and final name.
struct DosPath {
  bool absolute = false;                // began at the root of the disk
  std::vector<std::string> components;  // the last one is the file's own name
};

// Takes a name apart: "C:\DOCS\STORY.TXT" gives /, DOCS, STORY.TXT and
// "..\STORY.TXT" gives .., STORY.TXT. 0, or 64 for a name that cannot name a
// file (empty, a NUL, wildcards, ending in a separator, a part too long).
int splitDosPath(std::string_view name, DosPath& path);

// Whether two names are the same to DOS (ASCII letters blind to case).
bool sameNameBlindToCase(std::string_view a, std::string_view b);

// Listing order: blind to case, then bytes as the tie-break.
bool nameBeforeBlindToCase(std::string_view a, std::string_view b);

// Whether a name matches a DOS pattern: name and extension (after the last
// full stop) are matched apart, `*` stands for any run and `?` for any one
// character, blind to case; "*.*" also matches a name without a full stop.
bool matchesDosPattern(std::string_view name, std::string_view pattern);

// The directory entry a wanted name resolves to: the exact name if present,
// otherwise the first case variant in byte order, otherwise none.
std::optional<std::string> pickCaseVariant(std::string_view wanted,
                                           const std::vector<std::string>& entries);

// The directory entry for a name that must not be guessed at: the name as
// spelled if present, else its only case variant. `several` is set when
// more than one case variant answers and none is spelled as wanted.
struct OnlyVariant {
  std::optional<std::string> entry;
  bool several = false;
};
OnlyVariant pickOnlyCaseVariant(std::string_view wanted, const std::vector<std::string>& entries);
