/*
 * Shows the planes or a single image by turning them into terminal bytes through one encoder, made
 * on first need. setGraphicsMode() must succeed before present() or showImage() does anything; its
 * call of adapterClass() makes the encoder that painting and leaving rely on. A resize arrives
 * through session_.repaintPicture and, for pixel pictures on a terminal that answers, is painted
 * from repliesCame() once the new sizes are in. leave() ends picture mode, and setTextMode() also
 * brings back a blank text screen.
 */
#include "console/terminal/terminal_graphics.h"

#include "console/terminal/picture_library.h"
#include "console/terminal/picture_choice.h"
#include "console/terminal/terminal_queries.h"

namespace {

// How long a terminal may take to answer before it counts as silent.
constexpr std::chrono::milliseconds ReplyTimeout{100};
// Takes every kitty image off the terminal.
constexpr const char* KittyDeleteAll = "\033_Ga=d\033\\";

}  // namespace

TerminalGraphics::TerminalGraphics(TerminalSession& session) : session_(session) {
  // The callback holds this object's address, so the object must stay in place for as long as the
  // pump can call it.
  session_.pump.onReplies([this] { repliesCame(); });
}

PictureEncoder* TerminalGraphics::encoder() {
  if (!encoder_ && pictureLibraryLoads()) {
    std::vector<std::string> environment = processEnvironment();
    PictureSetting setting = pictureSetting(environment);
    PictureMode detected = detectPictureMode(environment, session_.screen.colours());
    // Asked before the choice below, which reads the pump's replies. With symbols set no query is
    // sent, and answers_ stays false.
    if (setting != PictureSetting::Symbols) askTerminal(setting);
    encoder_.emplace(environment, choosePictureMode(setting, session_.pump.replies(), detected),
                     session_.screen.utf8());
  }
  return encoder_ ? &*encoder_ : nullptr;
}

void TerminalGraphics::askTerminal(PictureSetting setting) {
  answers_ = session_.ask(terminal_queries::firstPicture(), ReplyTimeout);
  const TerminalReplies& replies = session_.pump.replies();
  bool sixel = setting == PictureSetting::Sixel ||
               (setting == PictureSetting::Auto && replies.sixel && replies.kitty != TerminalReplies::Kitty::Accepted);
  // The second query is sent only after an answer to the first, so a silent terminal costs one
  // timeout of 100 ms, not two.
  if (answers_ && sixel) session_.ask(terminal_queries::sixelLimit(), ReplyTimeout);
}

int TerminalGraphics::adapterClass() {
  PictureEncoder* e = encoder();
  if (e == nullptr) return 1;
  bool pixels = e->mode().pixels != PictureMode::Pixels::Symbols;
  return pixels || e->mode().colours != PictureMode::Colours::None ? 4 : 1;
}

EgaPlanes& TerminalGraphics::planes() {
  if (!planes_) planes_ = std::make_unique<EgaPlanes>();
  return *planes_;
}

bool TerminalGraphics::setGraphicsMode() {
  if (adapterClass() <= 1) return false;
  if (inGraphics_) leave();
  planes().reset();
  image_.reset();
  session_.grid.blankAll();
  inGraphics_ = true;
  presented_ = false;
  // Between entering graphics mode and the first present() there is no picture to show, so a
  // resize then paints nothing.
  session_.repaintPicture = [this] { if (presented_) repaintAfterResize(); };
  session_.screen.blankForPicture();
  return true;
}

void TerminalGraphics::present() {
  if (!inGraphics_) return;
  // Noted even while the screen is not visible, so that a later repaint can still bring the
  // picture up.
  presented_ = true;
  if (session_.visible()) paint();
}

void TerminalGraphics::showImage(const PixelImage& image) {
  if (!inGraphics_) return;
  image_ = image;
  present();
}

void TerminalGraphics::repaintAfterResize() {
  // The limit may change with the window: ask again where the terminal
  // answers, and paint when the answers are in.
  bool pixels = encoder_->mode().pixels != PictureMode::Pixels::Symbols;
  // Block symbols do not wait for new pixel sizes, and a terminal that gave no answers before
  // might never trigger repliesCame(), so both are painted at once.
  if (!pixels || !answers_) {
    paint();
    return;
  }
  repaintPending_ = true;
  session_.askLater(terminal_queries::afterResize(encoder_->mode().pixels == PictureMode::Pixels::Sixel));
}

void TerminalGraphics::repliesCame() {
  if (!repaintPending_) return;
  repaintPending_ = false;
  if (inGraphics_ && presented_ && session_.visible()) {
    session_.screen.blankForPicture();
    paint();
  }
}

PictureEncoder::Geometry TerminalGraphics::geometry() const {
  PictureEncoder::Geometry g;
  int pixelWidth = 0;
  int pixelHeight = 0;
  session_.screen.size(&g.columns, &g.rows, &pixelWidth, &pixelHeight);
  const TerminalReplies& replies = session_.pump.replies();
  if (replies.cell.known()) {
    g.cell = replies.cell;
  } else if (g.columns > 0 && g.rows > 0) {
    PixelSize area = replies.window.known() ? replies.window : PixelSize{pixelWidth, pixelHeight};
    // An area of 805 by 480 pixels with 80 columns and 24 rows gives cells of 10 by 20: the
    // division drops the remainder.
    if (area.known()) g.cell = PixelSize{area.width / g.columns, area.height / g.rows};
  }
  if (encoder_->mode().pixels == PictureMode::Pixels::Sixel) g.limit = replies.sixelLimit;
  return g;
}

void TerminalGraphics::paint() {
  // Kitty keeps images apart from the text, so blanking leaves an earlier one.
  if (encoder_->mode().pixels == PictureMode::Pixels::Kitty) session_.screen.writeRaw(KittyDeleteAll);
  // An image given to showImage() keeps taking the place of the planes, in later calls of
  // present() too, until setGraphicsMode() resets it.
  if (image_) session_.screen.writeRaw(encoder_->encode(*image_, geometry(), PictureEncoder::Shape::Kept));
  else session_.screen.writeRaw(encoder_->encode(planes().image(), geometry()));
}

void TerminalGraphics::leave() {
  if (!inGraphics_) return;
  // Kitty keeps images apart from the text: delete them explicitly.
  if (encoder_->mode().pixels == PictureMode::Pixels::Kitty) session_.screen.writeRaw(KittyDeleteAll);
  session_.screen.writeRaw("\033[0m");
  inGraphics_ = false;
  presented_ = false;
  // Replies that arrive after this find nothing pending and do not paint over the text.
  repaintPending_ = false;
  session_.repaintPicture = nullptr;
}

void TerminalGraphics::setTextMode() {
  leave();
  session_.grid.blankAll();
  session_.repaintAll();
}
