#pragma once

#include <string>

// A shared library opened at run time, on first use, so that a program that
// never needs it never loads it nor the libraries it depends on.
//
//   SharedLibrary chafa("libchafa.so.0", "QUILLVANE_CHAFA_LIBRARY");
//   if (chafa.open() && chafa.bind(canvasNew, "chafa_canvas_new")) ...
class SharedLibrary {
 public:
  // fileName: the run-time name (the soname); setting: an environment entry
  // that, when set and not empty, names the file to open instead.
  SharedLibrary(std::string fileName, std::string setting);
  // The library stays loaded for the rest of the run: its functions may be
  // held anywhere.
  ~SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens the library on the first call; later calls give the same answer.
  bool open();
  // Sets function to the library's symbol of that name (looked up in the
  // library and the libraries it depends on); false when it is missing or
  // the library is not open.
  template <typename Function>
  bool bind(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(address(name));
    return function != nullptr;
  }

  // The file asked for: the setting's value, or the run-time name.
  const std::string& fileName() const { return fileName_; }

 private:
  void* address(const char* name) const;

  std::string fileName_;
  void* handle_ = nullptr;
  bool tried_ = false;
};
