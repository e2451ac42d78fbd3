/*
 * Checks loading a shared library at run time and looking up its functions by name. The file name
 * comes from the constructor unless the named environment variable holds a non-empty replacement.
 * The first test needs libchafa.so.0 to be installed.
 */
#include "console/shared_library.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/environment_as.h"

namespace {

TEST(SharedLibraryTest, OpensByRunTimeNameAndBindsFunctions) {
  SharedLibrary library("libchafa.so.0", "QUILLVANE_TEST_LIBRARY");
  ASSERT_TRUE(library.open());
  void* (*newMap)() = nullptr;
  unsigned int (*missing)() = nullptr;
  EXPECT_TRUE(library.bind(newMap, "chafa_symbol_map_new")) << "a function of the library itself";
  EXPECT_NE(newMap, nullptr);
  EXPECT_FALSE(library.bind(missing, "quillvane_no_such_function"));
  // A failed lookup must leave the pointer null, so callers can test it.
  EXPECT_EQ(missing, nullptr);
}

TEST(SharedLibraryTest, AnEmptySettingKeepsTheRunTimeName) {
  EnvironmentAs setting("QUILLVANE_TEST_LIBRARY", "");
  EXPECT_EQ(SharedLibrary("libchafa.so.0", "QUILLVANE_TEST_LIBRARY").fileName(), "libchafa.so.0");
}

TEST(SharedLibraryTest, TheSettingNamesTheFileAndAMissingOneBindsNothing) {
  EnvironmentAs setting("QUILLVANE_TEST_LIBRARY", "libquillvane-missing.so.0");
  SharedLibrary library("libchafa.so.0", "QUILLVANE_TEST_LIBRARY");
  EXPECT_EQ(library.fileName(), "libquillvane-missing.so.0");
  EXPECT_FALSE(library.open());
  EXPECT_FALSE(library.open()) << "the answer stays";
  void (*function)() = nullptr;
  // The name is a real function of the default library, so this fails only because the replacement
  // file never opened.
  EXPECT_FALSE(library.bind(function, "chafa_symbol_map_new"));
}

}  // namespace
