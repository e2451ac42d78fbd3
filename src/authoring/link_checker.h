#pragma once

#include <string>
#include <vector>

#include "document/document.h"

class FileSystem;

// The author's link checker (qvgen --check): reads a link index and its text
// and names every link that cannot work as meant. Needs no terminal.

// One problem of one link.
struct LinkProblem {
  int entry = 0;  // the link's number in the index, from 1
  std::string problem;
};

// The problems of the document's links over the text's lines as stored (line
// 1 first): a link outside the text or its line, a blank link word, a
// destination outside the text, a picture that is missing, empty or not a
// 640 x 350 picture of 4 planes of 1 bit and 80 bytes a line (a PNG or JPEG
// one: that does not decode or is too large), a program whose
// first word resolves to nothing, and links that overlap. In link order.
std::vector<LinkProblem> linkProblems(FileSystem& files, const Document& document,
                                      const std::vector<std::string>& lines);

// Checks the index named (normalised as qvgen opens it): one line appended to out
// per problem, "INDEX: link N (line L, columns A-B): problem". Gives 0 when
// nothing is wrong, 1 when a problem was found, 2 when the index or its text
// cannot be read (named in one line appended to err).
int checkLinks(FileSystem& files, const std::string& indexName, std::string& out, std::string& err);
