#include "console/shared_library.h"

#include <dlfcn.h>

#include <cstdlib>

SharedLibrary::SharedLibrary(std::string fileName, std::string setting) : fileName_(std::move(fileName)) {
  const char* chosen = std::getenv(setting.c_str());
  if (chosen != nullptr && *chosen != '\0') fileName_ = chosen;
}

bool SharedLibrary::open() {
  if (!tried_) {
    tried_ = true;
    // Local: the library's symbols stay out of the program's namespace, and
    // each is bound where it is needed.
    handle_ = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  return handle_ != nullptr;
}

void* SharedLibrary::address(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return dlsym(handle_, name);
}
