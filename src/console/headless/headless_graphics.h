#pragma once

#include <string>

#include "console/graphics_display.h"

// The picture screen in memory: keeps the planes and the palette, or the
// picture of its own size last shown, for tests, and can write what the
// planes would show to a PNG for a person to look at.
class HeadlessGraphics : public GraphicsDisplay {
 public:
  explicit HeadlessGraphics(int adapterClass = 4) : adapterClass_(adapterClass) {}

  int adapterClass() override { return adapterClass_; }
  bool setGraphicsMode() override;
  EgaPlanes& planes() override { return planes_; }
  void present() override { ++presents_; }
  void showImage(const PixelImage& image) override;
  void setTextMode() override { inGraphics_ = false; }

  bool inGraphicsMode() const { return inGraphics_; }
  int presentCount() const { return presents_; }
  int modeSets() const { return modeSets_; }
  // The picture of its own size shown since the last mode set; empty (0 by
  // 0) when none is.
  const PixelImage& shownImage() const { return image_; }
  int imagesShown() const { return imagesShown_; }

  // Writes the planes as they would be shown (640 by 350, 24-bit colour) to
  // a PNG file; false when the file cannot be written.
  bool writePng(const std::string& path) const;

 private:
  int adapterClass_;
  EgaPlanes planes_;
  bool inGraphics_ = false;
  int presents_ = 0;
  int modeSets_ = 0;
  PixelImage image_;
  int imagesShown_ = 0;
};
