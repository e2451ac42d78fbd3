/*
 * Compares absolutePath with what std::filesystem makes of the same path, so the library supplies
 * the expected strings. Rooted paths and relative ones go through the same comparison, with a
 * missing result written as "(none)" on both sides. The relative cases depend on the working
 * directory of the test process, which both sides must see unchanged.
 */
#include "document/absolute_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// What the filesystem library makes of a path, the behaviour to keep.
std::string libraryAbsolute(const std::string &path) {
  // With an error code passed in, a failure comes back as a value instead of an exception.
  std::error_code unknown;
  const std::filesystem::path absolute = std::filesystem::absolute(path, unknown);
  // The normalising works on the text alone and keeps a trailing slash: "/a/b/.." becomes "/a/",
  // not "/a".
  return unknown ? "(none)" : absolute.lexically_normal().string();
}

TEST(AbsolutePathTest, RootedPathsAreNormalisedAsTheFilesystemLibraryDoes) {
  for (const char *path : {"/",
                           "//",
                           "///",
                           "//a",
                           "//.",
                           "/.//",
                           "/a/..//",
                           "/a",
                           "/a/",
                           "/a/b",
                           "//a//b/",
                           "/a/./b",
                           "/a/.",
                           "/a/./",
                           "/a/b/..",
                           "/a/b/../",
                           "/a/b/../c",
                           "/a/b/../..",
                           "/a/b/../../..",
                           "/..",
                           "/../a",
                           "/.",
                           "/a/..b/c",
                           "/a/.b/..",
                           "/STORY.QV$",
                           "/d/x/../STORY.QV$",
                           "/a/b/c/../../d/./e//"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(absolutePath(path).value_or("(none)"), libraryAbsolute(path));
  }
}

TEST(AbsolutePathTest, RelativePathsStartAtTheWorkingDirectory) {
  const std::string here = std::filesystem::current_path().string();
  for (const char *path : {"STORY.QV$", "docs/STORY.QV$", "./a/../STORY.QV$", "..", "../x", ".", "a/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(absolutePath(path).value_or("(none)"), libraryAbsolute(path));
  }
  // At the root, here already ends in a slash, and adding another would expect "//STORY.QV$".
  EXPECT_EQ(absolutePath("STORY.QV$"), here + (here == "/" ? "" : "/") + "STORY.QV$");
}

TEST(AbsolutePathTest, AnEmptyPathHasNone) { EXPECT_FALSE(absolutePath("").has_value()); }

}  // namespace
