#pragma once

#include <string>

// How one typed or listed name gives the other names of a document.

// The index name of a new document begun over the text typed: the answer up
// to its first full stop (the whole answer when it has none) and ".QVF",
// in the case typed. STORY.TXT gives STORY.QVF, story gives story.QVF.
std::string newIndexName(const std::string& textName);

// A link index name as it is opened: upper case, with ".QVF" appended
// unless it already ends so. story gives STORY.QVF, STORY.TXT gives
// STORY.TXT.QVF.
std::string normalIndexName(const std::string& name);

// A listed name up to its first full stop, as the list of link indexes
// shows it.
std::string nameBeforeFirstStop(const std::string& name);

// A link index name as the reading program opens it: upper case, trailing
// blanks removed, cut at its first full stop, ".QVF" appended. story,
// STORY.QVF and STORY.TXT all give STORY.QVF.
std::string readingIndexName(const std::string& name);
