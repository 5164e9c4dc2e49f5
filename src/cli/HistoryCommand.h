#pragma once

#include "cli/CliContext.h"
#include "cli/CliOptions.h"

// zorvex-cli history [--serial N] [--since YYYY-MM-DD] [--limit N] [--json]: the records of
// the history store, newest first, with the records still waiting on this bench.
int RunHistoryCommand(const CliOptions& options, CliContext& context);
