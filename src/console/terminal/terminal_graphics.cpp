#include "console/terminal/terminal_graphics.h"

#include "console/terminal/chafa_library.h"

TerminalGraphics::TerminalGraphics(TerminalSession& session) : session_(session) {}

PictureEncoder* TerminalGraphics::encoder() {
  if (!encoder_ && chafaLibrary() != nullptr) {
    std::vector<std::string> environment = processEnvironment();
    encoder_.emplace(environment, detectPictureMode(environment, session_.screen.colours()), session_.screen.utf8());
  }
  return encoder_ ? &*encoder_ : nullptr;
}

int TerminalGraphics::adapterClass() {
  PictureEncoder* e = encoder();
  return e == nullptr || e->mode().colours == PictureMode::Colours::None ? 1 : 4;
}

bool TerminalGraphics::setGraphicsMode() {
  if (adapterClass() <= 1) return false;
  if (inGraphics_) leave();
  planes_.reset();
  session_.grid.blankAll();
  inGraphics_ = true;
  presented_ = false;
  session_.repaintPicture = [this] { if (presented_) paint(); };
  session_.screen.blankForPicture();
  return true;
}

void TerminalGraphics::present() {
  if (!inGraphics_) return;
  presented_ = true;
  if (session_.visible()) paint();
}

void TerminalGraphics::paint() {
  PictureEncoder::Geometry g;
  int pixelWidth = 0;
  int pixelHeight = 0;
  session_.screen.size(&g.columns, &g.rows, &pixelWidth, &pixelHeight);
  if (g.columns > 0 && g.rows > 0 && pixelWidth > 0 && pixelHeight > 0)
    g.cell = PixelSize{pixelWidth / g.columns, pixelHeight / g.rows};
  session_.screen.writeRaw(encoder_->encode(planes_.image(), g));
}

void TerminalGraphics::leave() {
  if (!inGraphics_) return;
  // Kitty keeps images apart from the text: delete them explicitly.
  if (encoder_->mode().pixels == PictureMode::Pixels::Kitty) session_.screen.writeRaw("\033_Ga=d\033\\");
  session_.screen.writeRaw("\033[0m");
  inGraphics_ = false;
  presented_ = false;
  session_.repaintPicture = nullptr;
}

void TerminalGraphics::setTextMode() {
  leave();
  session_.grid.blankAll();
  session_.repaintAll();
}
