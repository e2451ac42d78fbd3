#pragma once

// Thrown by a console's key read (and its idle wait) when the program has
// been asked to stop from outside the keyboard's ordinary keys: the
// interrupt key (Ctrl+C), or the end of its terminal or of the system
// (hang-up, terminate). Only a console told to catch those signals throws
// it; the program acts on it wherever it was waiting for a key.
struct StopRequest {
  enum class Kind {
    Interrupt,  // Ctrl+C: as if the user had asked to quit
    EndSignal,  // the terminal is gone or the system is going down: nobody can be asked
  };
  Kind kind = Kind::Interrupt;
};
