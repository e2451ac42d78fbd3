#pragma once

#include <string>

#include "document/document.h"
#include "document/text_encoding.h"
#include "screen/next_step.h"
#include "screen/session.h"

// The three kinds of link, decided each time a link is followed from its
// word and its destination; the link table records no kind.
enum class LinkKind { Picture, Program, Line };

// The link under the cursor: the first of entries 1 to `entries`, in table
// order, on the cursor's line whose span holds the cursor column; 0 when
// none.
int linkUnderCursor(const Session& session, int entries);

// The link word in columns first to last of a line as stored (the
// characters whose cells those columns reach), leading and trailing blanks
// removed; the part of the span that lies outside the line is not there.
std::string linkWordIn(std::string_view line, TextEncoding encoding, int first, int last);

// The link word of an entry as its line in the window holds it: letters a
// to z in capitals, leading and trailing blanks removed; the part of the
// span that lies outside the line is not there.
std::string linkWordText(const Document& document, int entry);

// The link word as its line in the window stores it, letters as written,
// leading and trailing blanks removed: the name files are looked up by.
std::string linkWordAsStored(const Document& document, int entry);

// The kind of an entry with this link word text: a picture when the text
// ends in ".PCX", ".PNG", ".JPG" or ".JPEG", a program when the link leads to its own line and the
// text names a .COM, .EXE or .BAT, otherwise a line.
LinkKind linkKind(const Document& document, int entry, const std::string& text);

// J or a left click: follows the link under the cursor (a picture, a
// program, or a line). Only a J reports a miss. `pendingLink` is the entry
// of a half-made link (0 when none): having no destination yet, it can only
// be followed as a picture.
NextStep followLink(Session& session, bool byKey, int pendingLink);

// B or a right click: back to the page left by the latest line jump, which
// is remembered for F.
NextStep goBack(Session& session);

// F: makes the jump that B last undid again, from the page shown: the page
// it led to on row 1, and a BackStack entry as for a jump. A beep when B
// has undone nothing since the last line jump or load.
NextStep goForward(Session& session);
