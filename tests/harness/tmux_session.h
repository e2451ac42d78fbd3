#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A program running in a private tmux server, for end-to-end tests of the
// terminal backend. Each instance has its own server socket in a temporary
// folder and one session of exactly the asked size (80 by 25 unless told)
// with the status line off; panes stay after their program has ended so
// that what it left can be read. The session and server are killed when the
// instance goes, however the test ends.
class TmuxSession {
 public:
  // A colour as the pane records it.
  struct Colour {
    enum class Kind { Default, Indexed, Rgb };
    Kind kind = Kind::Default;
    int value = 0;  // index 0-255, or 0xRRGGBB
    bool operator==(const Colour&) const = default;
  };

  // One cell of a captured screen, with the SGR state in force there.
  struct Cell {
    std::string text = " ";  // the character, UTF-8
    Colour foreground;
    Colour background;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
  };

  // A captured pane.
  struct Screen {
    std::vector<std::vector<Cell>> rows;
    // Row r (1-based) as text; trailing blanks kept.
    std::string rowText(int r) const;
    // Cell at row r, column c (1-based); a blank cell outside the capture.
    Cell cell(int r, int c) const;
    // All rows, one line each.
    std::string text() const;
  };

  // Whether tmux can be run at all.
  static bool available();

  // Starts a server and a session running a shell command line.
  explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names ("C-PPage", "Home", "Escape", "q").
  void sendKey(const std::string& key);
  // Raw bytes, as if the terminal had sent them (mouse reports and such).
  void sendBytes(const std::string& bytes);
  // Text pasted as a terminal pastes it: between the bracketed paste marks
  // when the program has turned that mode on, bare otherwise.
  void paste(const std::string& text);

  // Waits until the pane shows the text; false after the timeout.
  bool waitForText(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Waits until the test holds for a capture; false after the timeout.
  bool waitFor(const std::function<bool(const Screen&)>& test,
               std::chrono::milliseconds timeout = std::chrono::seconds(15));

  // The pane's cells with their colours (capture-pane -e).
  Screen capture();
  // A tmux format of the pane ("#{pane_title}", "#{alternate_on}").
  std::string format(const std::string& text);
  void resize(int columns, int rows);
  // The process the pane runs (its command's shell, or the program).
  pid_t panePid();
  bool paneDead();

  // Parses capture-pane -e output into cells.
  static Screen parseCapture(const std::string& output);

 private:
  // Runs tmux on this server; gives its standard output.
  std::string tmux(const std::vector<std::string>& arguments, int* exitStatus = nullptr, bool collect = true);
  // Tells standard error whether the server still runs and what it showed.
  void reportTimeout(const Screen& last);

  std::string folder_;
  std::string socket_;
};
