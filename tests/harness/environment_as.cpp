/*
 * Copies the variable's old value before changing it, since getenv's pointer may not outlast
 * setenv, then restores or unsets from that copy on destruction.
 */
#include "harness/environment_as.h"

#include <cstdlib>
#include <utility>

namespace {

void setOrUnset(const std::string& name, const char* value) {
  if (value)
    ::setenv(name.c_str(), value, 1);
  else
    ::unsetenv(name.c_str());
}

}  // namespace

EnvironmentAs::EnvironmentAs(std::string name, const char* value) : name_(std::move(name)) {
  if (const char* v = std::getenv(name_.c_str())) saved_ = v;
  setOrUnset(name_, value);
}

EnvironmentAs::~EnvironmentAs() { setOrUnset(name_, saved_ ? saved_->c_str() : nullptr); }
