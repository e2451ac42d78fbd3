// The console test program: proves the terminal backend end to end. It
// shows all 256 glyphs, the 128 colour pairs, blinking foregrounds and
// bright backgrounds, echoes every key's KeyCode and every mouse state in a
// small log, and on request shows a test picture, runs a command, writes a
// title sequence as text, or ends abnormally.
//
//   q quit   x abnormal end   p picture   t title text   c run $QVCHECK_COMMAND

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/mouse.h"
#include "console/terminal/terminal.h"

namespace {

constexpr int LogFirstRow = 21;
constexpr int LogRows = 4;

class ConsoleCheck {
 public:
  explicit ConsoleCheck(Terminal& terminal)
      : terminal_(terminal), console_(terminal.console()), driver_(&terminal.mouse()) {}

  int run() {
    mouseReset_ = driver_.mouseService(MouseDriver::Reset);
    draw();
    for (;;) {
      KeyCode key = console_.readKey();
      if (key != Key::None) {
        log("key " + std::to_string(key));
        if (key == 'q') return 0;
        if (key == 'x') return abortProgram();
        act(key);
        continue;
      }
      if (mouseReset_ != 0 && pollMouse()) continue;
      console_.idle();
    }
  }

 private:
  // Row 9: characters from outside code page 437 (an accented letter, a
  // wide character, a letter with a combining mark, a Cyrillic letter),
  // then an x.
  void drawGlyphs() {
    console_.moveTo(9, 1);
    for (const auto& [codePoints, width] : std::initializer_list<std::pair<std::u32string, int>>{
             {U"\u00E9", 1}, {U"\u65E5", 2}, {U"e\u0301", 1}, {U"\u0416", 1}}) {
      Glyph glyph;
      for (char32_t c : codePoints) glyph.add(c);
      glyph.width = static_cast<std::uint8_t>(width);
      console_.writeGlyph(glyph);
    }
    console_.write("x");
  }

  void draw() {
    console_.setOutputWindow(25);
    console_.setColours(7, 0);
    console_.clear();
    for (int b = 0; b < 256; ++b) {
      console_.moveTo(1 + b / 32, 1 + b % 32);
      char c = static_cast<char>(b);
      console_.write(std::string_view(&c, 1));
    }
    drawGlyphs();
    static const char Hex[] = "0123456789ABCDEF";
    for (int bg = 0; bg < 8; ++bg) {
      console_.moveTo(10 + bg, 1);
      for (int fg = 0; fg < 16; ++fg) {
        console_.setColours(fg, bg);
        console_.write(std::string(2, Hex[fg]));
      }
    }
    console_.moveTo(18, 1);
    for (int fg = 16; fg < 32; ++fg) {
      console_.setColours(fg, 0);
      console_.write(std::string(2, Hex[fg - 16]));
    }
    console_.moveTo(19, 1);
    for (int bg = 8; bg < 16; ++bg) {
      console_.setColours(15, bg);
      console_.write(std::string(2, Hex[bg]));
    }
    console_.setColours(7, 0);
    console_.moveTo(20, 1);
    console_.write("pid " + std::to_string(getpid()) + " mouse " + std::to_string(mouseReset_));
    drawLog();
    console_.moveTo(25, 1);
    console_.setColours(0, 7);
    console_.write(" q quit  x abort  p picture  t title  c command ");
    console_.setColours(7, 0);
    console_.moveTo(LogFirstRow, 1);
    console_.setCursor(true, Console::BlockCursor);
  }

  void drawLog() {
    console_.setColours(7, 0);
    for (int i = 0; i < LogRows; ++i) {
      console_.clearRow(LogFirstRow + i, 0x07);
      console_.moveTo(LogFirstRow + i, 1);
      if (i < static_cast<int>(log_.size())) console_.write(log_[i]);
    }
  }

  void log(const std::string& text) {
    log_.push_back("#" + std::to_string(++events_) + " " + text);
    while (log_.size() > LogRows) log_.pop_front();
    drawLog();
  }

  // Logs the mouse state when a poll changes it.
  bool pollMouse() {
    int buttons = driver_.mouseService(MouseDriver::Buttons);
    int column = driver_.mouseService(MouseDriver::Column);
    int row = driver_.mouseService(MouseDriver::Row);
    if (buttons == buttons_ && column == column_ && row == row_) return false;
    buttons_ = buttons;
    column_ = column;
    row_ = row;
    log("mouse " + std::to_string(column) + " " + std::to_string(row) + " " + std::to_string(buttons));
    return true;
  }

  void act(KeyCode key) {
    if (key == 'p') showPicture();
    if (key == 't') {
      console_.moveTo(19, 40);
      console_.write("title\033]2;hacked\007end");
    }
    if (key == 'c') {
      const char* command = std::getenv("QVCHECK_COMMAND");
      int result = terminal_.interpreter().run(command != nullptr ? command : "true");
      draw();
      log("command " + std::to_string(result));
    }
  }

  // Sixteen upright bars, 40 pixels wide each, in colours 0 to 15.
  void showPicture() {
    GraphicsDisplay& graphics = terminal_.graphics();
    if (!graphics.setGraphicsMode()) {
      log("no picture");
      return;
    }
    EgaPlanes& planes = graphics.planes();
    for (int plane = 0; plane < 4; ++plane) {
      planes.setMapMask(static_cast<std::uint8_t>(1 << plane));
      for (int y = 0; y < EgaPlanes::Height; ++y)
        for (int x = 0; x < EgaPlanes::BytesPerLine; ++x)
          planes.store(y * EgaPlanes::BytesPerLine + x, ((x / 5) >> plane) & 1 ? 0xFF : 0x00);
    }
    planes.setMapMask(0x0F);
    graphics.present();
    KeyCode key = waitKey(console_);
    graphics.setTextMode();
    draw();
    log("picture ended by " + std::to_string(key));
  }

  int abortProgram() {
    console_.setColours(15, 0);
    console_.clear();
    console_.moveTo(10, 32);
    console_.write("Program aborting.");
    return 1;
  }

  Terminal& terminal_;
  Console& console_;
  MouseDriver driver_;
  int mouseReset_ = 0;
  int buttons_ = 0;
  int column_ = 1;
  int row_ = 1;
  int events_ = 0;
  std::deque<std::string> log_;
};

}  // namespace

int main() {
  try {
    Terminal terminal;
    ConsoleCheck check(terminal);
    int status = check.run();
    return terminal.finish(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "console_check: %s\n", e.what());
    return 2;
  }
}
