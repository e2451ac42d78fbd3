#pragma once

#include <string>

// How one typed or listed name gives the other names of a document. A name
// may carry a drive and directories; the rules that look at full stops look
// only at its last component, since a full stop in a directory is not an
// extension.

// The drive and directories of a name, up to and including its last `/`,
// `\` or drive colon ("C:"); empty when it has none. ../notes/STORY.TXT
// gives ../notes/.
std::string directoryPart(const std::string& name);

// The last component of a name: what follows its directory part.
// ../notes/STORY.TXT gives STORY.TXT.
std::string lastComponent(const std::string& name);

// The index name of a new document begun over the text typed: the answer up
// to the first full stop of its last component (the whole answer when that
// has none) and ".QVF", in the case typed. STORY.TXT gives STORY.QVF, story
// gives story.QVF, ../notes/STORY.TXT gives ../notes/STORY.QVF.
std::string newIndexName(const std::string& textName);

// A link index name as it is opened: upper case, with ".QVF" appended
// unless it already ends so. story gives STORY.QVF, STORY.TXT gives
// STORY.TXT.QVF.
std::string normalIndexName(const std::string& name);

// A listed name up to its first full stop, as the list of link indexes
// shows it.
std::string nameBeforeFirstStop(const std::string& name);

// A link index name as the reading program opens it: upper case, trailing
// blanks removed, cut at the first full stop of its last component, ".QVF"
// appended. story, STORY.QVF and STORY.TXT all give STORY.QVF; ../x/TOUR
// gives ../X/TOUR.QVF.
std::string readingIndexName(const std::string& name);
