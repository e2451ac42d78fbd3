#pragma once

#include <cstddef>
#include <string>

#include "screen/session.h"

// How a picture display ended, so that the caller knows its next move.
enum class PictureOutcome {
  AwaitInput,  // the picture (or the not-found screen) stays until a key or a button
  Answered,    // a message has been acknowledged already: only the page is redrawn
  Failed,      // nothing more is shown: `code` goes to the error trap
};

// What showPicture came to.
struct PictureResult {
  PictureOutcome outcome = PictureOutcome::AwaitInput;
  int code = 0;  // Failed: 5 when the graphics mode cannot be set, else a file failure
};

// The picture formats, told by the ending of the link word in capitals.
enum class PictureFormat { None, Pcx, Png, Jpeg };

// ".PCX", then ".PNG", ".JPG" or ".JPEG" at the end of the text; None for
// any other text.
PictureFormat pictureFormat(const std::string& text);

// How far a picture file of the format is read: a PCX picture can reach no
// further than its planes; a PNG or JPEG within the pixel limits is
// compressed, so 64 MB holds any such file a reader would make.
std::size_t pictureReadLimit(PictureFormat format);

// The display-adapter class from which the reading program shows pictures.
constexpr int FirstPictureAdapterClass = 4;

// Puts a PCX picture file on the whole screen in the 16-colour graphics
// mode, leaving the screen there; a PNG or JPEG picture is shown at its own
// resolution and colours, as large as fits. A missing or empty file gives
// the beep and the not-found screen in text mode instead, and no file is
// ever created; a PNG or JPEG file that does not decode, or whose size is
// above the limits, gives the same screen saying it cannot be shown.
// The reading program first checks the display adapter and acknowledges
// its messages with the space bar.
// `name` is the link word in capitals, shown in messages; `path` is the
// file its stored word was found as (resolveLinkFile), empty when no file
// alone answers.
PictureResult showPicture(Session& session, const std::string& name, const std::string& path);
// The same, for a name looked up as it is shown.
PictureResult showPicture(Session& session, const std::string& name);
