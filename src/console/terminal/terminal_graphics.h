#pragma once

#include <memory>
#include <optional>

#include "console/graphics_display.h"
#include "console/terminal/picture_choice.h"
#include "console/terminal/picture_encoder.h"
#include "console/terminal/terminal_session.h"

// The picture screen on the terminal: the EGA planes in memory shown
// across the whole terminal, or a picture of its own size shown as large as
// fits, through chafa (sixel or kitty graphics where the terminal has them,
// coloured block symbols otherwise). When a picture is first asked for, the
// picture library is loaded (without it the display counts as one that
// cannot show pictures) and the terminal is asked what it shows and how
// large; the user's setting can overrule its answers.
class TerminalGraphics : public GraphicsDisplay {
 public:
  explicit TerminalGraphics(TerminalSession& session);

  // 1 on a terminal with neither pixels nor colours, or without the
  // picture library; 4 (the EGA) otherwise.
  int adapterClass() override;
  bool setGraphicsMode() override;
  EgaPlanes& planes() override;
  void present() override;
  void showImage(const PixelImage& image) override;
  void setTextMode() override;

  // Takes any picture off the terminal (before the program ends).
  void leave();

 private:
  void paint();
  PictureEncoder::Geometry geometry() const;
  // The encoder, made on the first call; nullptr without the library.
  PictureEncoder* encoder();
  void askTerminal(PictureSetting setting);
  void repaintAfterResize();
  void repliesCame();

  TerminalSession& session_;
  std::optional<PictureEncoder> encoder_;
  // Made when a picture first needs them: 112 KB a text-only run never uses.
  std::unique_ptr<EgaPlanes> planes_;
  // A picture of its own size shown in place of the planes.
  std::optional<PixelImage> image_;
  bool inGraphics_ = false;
  bool presented_ = false;
  bool answers_ = false;         // the terminal answered the first queries
  bool repaintPending_ = false;  // a resize waits for the new sizes
};
