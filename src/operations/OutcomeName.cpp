/*
 * Turns an operation outcome into the fixed lowercase token that the JSON documents and the
 * history use.
 */
#include "operations/OutcomeName.h"

const char* OutcomeName(OperationOutcome outcome) {
    switch (outcome) {
    case OperationOutcome::Succeeded:
        return "succeeded";
    case OperationOutcome::PortNotOpened:
        return "port_not_opened";
    case OperationOutcome::LinkError:
        return "link_error";
    case OperationOutcome::TableError:
        return "table_error";
    case OperationOutcome::Refused:
        return "refused";
    case OperationOutcome::Cancelled:
        return "cancelled";
    case OperationOutcome::BackupFailed:
        return "backup_failed";
    case OperationOutcome::VerifyFailed:
        return "verify_failed";
    // Any outcome not listed above, including a value cast from an out-of-range integer, falls
    // here; every branch returns a string literal, so the result is never null.
    default:
        return "not_run";
    }
}
