#pragma once

#include <string>

#include "authoring/authoring_state.h"
#include "screen/next_step.h"
#include "screen/session.h"

// Document selection and loading: the index named (leading blanks removed,
// upper-cased by the caller), or with an empty argument the new-file
// question, the lists and the prompts. Ends with the first page drawn or
// the end of the program.
NextStep chooseDocument(Session& session, AuthoringState& state, const std::string& argument);

// A new document over the text named, as if it had been typed at the
// file-name prompt, on a cleared screen: a text that is not found is
// reported and the prompt follows.
NextStep beginNewDocument(Session& session, AuthoringState& state, const std::string& textName);

// The file-name prompt for a new document's source text, on the next row.
// Esc leaves it: back to the page of the document loaded, or `end`.
NextStep newTextPrompt(Session& session, AuthoringState& state, const NextStep& end);

// The file-name prompt for a link index, at column 1 of the next row. Esc
// leaves it as the text prompt does.
NextStep indexPrompt(Session& session, AuthoringState& state, const NextStep& end);
