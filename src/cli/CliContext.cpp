/*
 * Error and warning lines of the tool, each prefixed with its name and written through
 * WriteTerminalLine to the error stream.
 */
#include "cli/CliContext.h"

#include "cli/TerminalText.h"

int CliFail(CliContext& context, int status, const std::string& utf8Message) {
    WriteTerminalLine(context.err, "zorvex-cli: " + utf8Message);
    return status;
}

void CliWarn(CliContext& context, const std::string& utf8Message) {
    WriteTerminalLine(context.err, "zorvex-cli: warning: " + utf8Message);
}
