/*
 * Ties the pump's resize and continue events to the screen, and sends the grid's dirty rows out
 * through flush, which waitForInput runs before it sleeps.
 */
#include "console/terminal/terminal_session.h"

TerminalSession::TerminalSession() : screen(glyphs), pump(screen) {
  pump.onResize([this] { resized(); });
  pump.onContinue([this] { screen.retake(); });
  grid.markAllDirty();
}

void TerminalSession::resized() {
  screen.resized();
  if (!screen.fits()) return;
  if (repaintPicture) {
    screen.blankForPicture();
    repaintPicture();
    return;
  }
  repaintAll();
  flush();
}

void TerminalSession::repaintAll() {
  grid.markAllDirty();
  screen.forgetScreen();
}

void TerminalSession::flush() {
  // Returning before takeDirty leaves the grid's dirty marks untouched for a later flush.
  if (repaintPicture || !screen.fits()) return;
  screen.show(grid, grid.takeDirty());
  screen.placeCursor(grid.currentRow(), grid.currentColumn(), cursorVisible, cursorShape);
  screen.update();
}

void TerminalSession::takeInput() { pump.take(); }

void TerminalSession::waitForInput() {
  flush();
  pump.wait();
}

bool TerminalSession::ask(const std::string& query, std::chrono::milliseconds timeout) {
  askLater(query);
  return pump.awaitReplies(timeout);
}

void TerminalSession::askLater(const std::string& query) {
  // The pump is told before the query goes out, so that no reply can arrive unexpected.
  pump.expectReplies();
  screen.writeRaw(query);
}
