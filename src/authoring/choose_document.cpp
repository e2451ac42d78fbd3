#include "authoring/choose_document.h"

// Placeholder until document selection lands.
NextStep chooseDocument(Session&, AuthoringState&, const std::string&) { return NextStep::end(1); }
NextStep newTextPrompt(Session&, AuthoringState&) { return NextStep::end(1); }
NextStep indexPrompt(Session&, AuthoringState&) { return NextStep::end(1); }
