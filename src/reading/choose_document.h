#pragma once

#include <string>

#include "screen/next_step.h"
#include "screen/session.h"

// The reader's document selection and loading: the index named (leading
// blanks removed, letters as typed), or with an empty argument the list of
// link indexes and the prompt. A name that is not there, or an index that
// cannot be read whole, is reported and the flow starts again with the
// list. Ends with the first page drawn or the end of the program.
NextStep chooseReadingDocument(Session& session, const std::string& argument);

// The file-name prompt under the list, at column 1 of the next row and
// again until a name is typed; then that index is loaded. Esc leaves it:
// back to the page of the document loaded, or `end`.
NextStep readingIndexPrompt(Session& session, const NextStep& end);

