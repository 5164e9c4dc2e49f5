#pragma once

#include "operations/OperationDriver.h"

// How an operation ended as the JSON documents and the history name it: "succeeded",
// "port_not_opened", "link_error", "table_error", "refused", "cancelled", "backup_failed",
// "verify_failed" or "not_run".
const char* OutcomeName(OperationOutcome outcome);
