#pragma once

#include <optional>

#include "screen/command_loop.h"
#include "screen/next_step.h"
#include "screen/session.h"

// Runs the steps both programs take the same way: the page, the rows, the
// two loop entries and a program's operation step. Nothing for a step that
// belongs to the program (selection, its prompts, the end).
std::optional<NextStep> runSharedStep(Session& session, CommandTable& commands,
                                      const NextStep& current);
