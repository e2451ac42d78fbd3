#pragma once

#include <string>

#include "console/graphics_display.h"

// The picture screen in memory: keeps the planes and the palette for tests,
// and can write what would be shown to a PNG for a person to look at.
class HeadlessGraphics : public GraphicsDisplay {
 public:
  explicit HeadlessGraphics(int adapterClass = 4) : adapterClass_(adapterClass) {}

  int adapterClass() override { return adapterClass_; }
  bool setGraphicsMode() override;
  EgaPlanes& planes() override { return planes_; }
  void present() override { ++presents_; }
  void setTextMode() override { inGraphics_ = false; }

  bool inGraphicsMode() const { return inGraphics_; }
  int presentCount() const { return presents_; }
  int modeSets() const { return modeSets_; }

  // Writes the planes as they would be shown (640 by 350, 24-bit colour) to
  // a PNG file; false when the file cannot be written.
  bool writePng(const std::string& path) const;

 private:
  int adapterClass_;
  EgaPlanes planes_;
  bool inGraphics_ = false;
  int presents_ = 0;
  int modeSets_ = 0;
};
