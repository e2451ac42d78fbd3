#pragma once

#include <optional>
#include <string>

#include "console/stop_request.h"

// Gives the terminal back when the program is ended by a signal (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, the fatal ones and the others that end it by
// default): the handler writes a reset sequence prepared beforehand,
// restores the terminal modes saved at start and raises the signal again
// with its default action. Also turns SIGWINCH into a byte on a pipe, so
// that a wait on input wakes up on a resize.
namespace terminal_signals {

// Saves the terminal modes of standard input; false when it is no terminal.
bool saveModes();
// Installs the handlers, and lets through the signals they handle that the
// program was started with held back; the reset sequence is written on a
// fatal signal.
// A SIGWINCH is noted for takeResize, in place of the handler curses had.
void install(const std::string& resetSequence);
// The bytes that give the terminal back at Ctrl+Z, before curses ends its
// screens and stops the process; kept until replaced.
void setSuspendSequence(const std::string& bytes);
// From now on SIGINT, SIGHUP and SIGTERM end nothing by themselves: their
// handler notes the signal and wakes the input wait, for the program to act
// on at its next key read (takeStop). Until uninstall.
void deferStops();
// The stop noted and not yet taken, if any; taking it clears it. A taken
// SIGHUP or SIGTERM is kept for raiseTakenEndSignal.
std::optional<StopRequest::Kind> takeStop();
// Ends the process by the SIGHUP or SIGTERM taken, with its default action,
// if one was taken: the last act of a program that ended on it, once the
// terminal has been given back. Returns when none was.
void raiseTakenEndSignal();
// Whether a SIGHUP or SIGTERM has been taken: the end is then not the
// program's own.
bool endSignalTaken();
// Default actions back; the wake-up pipe stays open.
void uninstall();
// The read end of the wake-up pipe (-1 before install).
int wakeFd();
// Empties the wake-up pipe.
void drainWake();
// Whether the terminal was resized since the last call.
bool takeResize();
// Whether the program was continued after a stop since the last call: the
// shell may have set its own modes on the terminal meanwhile. A continue is
// also taken as a resize, for the screen to be shown again.
bool takeContinue();
// The terminal has hung up (its input has ended): acts as on a SIGHUP, which
// a program without a controlling terminal is never sent.
void hangUp();
// Ignores SIGINT and SIGQUIT while a child owns the terminal, leaves SIGTSTP
// to stop the program as the system does and SIGCONT to the system, and
// takes the handlers back afterwards.
void holdInterrupts(bool hold);

}  // namespace terminal_signals
