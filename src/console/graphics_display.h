#pragma once

#include "console/ega_planes.h"
#include "console/pixel_image.h"

// The picture screen: the 640 by 350, 16-colour mode, shown from the EGA
// model, or a picture of its own size and colours; and the way back to the
// 80 by 25 text screen.
class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;

  // Display-adapter class: 1 when the screen can show no colour at all
  // (monochrome); 3 or more when the colour mode can be set.
  virtual int adapterClass() = 0;

  // Switches to the graphics mode with blank planes; false when the display
  // cannot show it (code 5 for the caller).
  virtual bool setGraphicsMode() = 0;
  // The memory the picture is drawn into while in graphics mode.
  virtual EgaPlanes& planes() = 0;
  // Shows the planes with their palette (after a picture has been drawn).
  virtual void present() = 0;
  // Shows a picture of its own size and colours in place of the planes,
  // scaled to fit the screen with its shape kept (in graphics mode).
  virtual void showImage(const PixelImage& image) = 0;
  // Back to the 80 by 25 text mode; the text screen is blank afterwards, as a
  // mode set leaves it.
  virtual void setTextMode() = 0;
};
