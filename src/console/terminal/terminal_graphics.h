#pragma once

#include <optional>

#include "console/graphics_display.h"
#include "console/terminal/picture_encoder.h"
#include "console/terminal/terminal_session.h"

// The picture screen on the terminal: the EGA planes in memory, shown
// across the whole terminal through chafa (sixel or kitty graphics where the
// terminal has them, coloured block symbols otherwise). The picture library
// is loaded when a picture is first asked for; without it the display
// counts as one that cannot show pictures.
class TerminalGraphics : public GraphicsDisplay {
 public:
  explicit TerminalGraphics(TerminalSession& session);

  // 1 on a terminal without colours or without the picture library; 4 (the
  // EGA) otherwise.
  int adapterClass() override;
  bool setGraphicsMode() override;
  EgaPlanes& planes() override { return planes_; }
  void present() override;
  void setTextMode() override;

  // Takes any picture off the terminal (before the program ends).
  void leave();

 private:
  void paint();
  // The encoder, made on the first call; nullptr without the library.
  PictureEncoder* encoder();

  TerminalSession& session_;
  std::optional<PictureEncoder> encoder_;
  EgaPlanes planes_;
  bool inGraphics_ = false;
  bool presented_ = false;
};
