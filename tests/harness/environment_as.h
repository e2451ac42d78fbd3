#pragma once

#include <optional>
#include <string>

// An environment variable set (or unset, for a null value) for the length
// of a test, and put back as it was after.
class EnvironmentAs {
 public:
  EnvironmentAs(std::string name, const char* value);
  ~EnvironmentAs();
  EnvironmentAs(const EnvironmentAs&) = delete;
  EnvironmentAs& operator=(const EnvironmentAs&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};
