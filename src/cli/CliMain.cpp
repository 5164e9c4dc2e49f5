/*
 * Runs one command-line invocation and returns its exit status. It parses the arguments and
 * answers --version and --help at once. It then settles the log language and output conflicts and
 * dispatches by command name through a table to the command's runner. Every failure before
 * dispatch is a usage error.
 */
#include "cli/CliMain.h"

#include <optional>

#include "cli/BackupsCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CliCommands.h"
#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "cli/CliVersion.h"
#include "cli/DiffCommand.h"
#include "cli/ExitStatus.h"
#include "cli/HistoryCommand.h"
#include "cli/ImportCommand.h"
#include "cli/OutputClash.h"
#include "cli/ReportPainting.h"
#include "cli/RestoreCommand.h"
#include "model/InfoContext.h"

namespace {

struct CommandEntry {
    const char* name;
    int (*run)(const CliOptions& options, CliContext& context);
};

// Looked up by exact name; info, read and write share one runner. For check without --plan,
// operands[0] exists because CheckCombination then requires exactly one operand.
const CommandEntry COMMAND_ENTRIES[] = {
    {"ports", RunPortsCommand},
    {"info", RunRadioCommand},
    {"read", RunRadioCommand},
    {"write", RunRadioCommand},
    {"export", RunExportCommand},
    {"image", RunImageCommand},
    {"import", RunImportCommand},
    {"restore", RunRestoreCommand},
    {"backups", RunBackupsCommand},
    {"history", RunHistoryCommand},
    {"diff", RunDiffCommand},
    {"check",
     [](const CliOptions& o, CliContext& c) {
         if (!o.plan.empty()) {
             return RunPlanCheckCommand(o, c);
         }
         return RunCheckCommand(o.operands[0], c, o.json);
     }},
};

} // namespace

int RunCli(const std::vector<std::string>& args, CliContext& context) {
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(args, options, error)) {
        CliFail(context, EXIT_STATUS_USAGE, error); // the arguments as given, escaped
        context.err << "Try 'zorvex-cli --help'.\n";
        return EXIT_STATUS_USAGE;
    }
    if (options.version) {
        context.out << CliVersionText();
        return EXIT_STATUS_OK;
    }
    if (options.help) {
        context.out << CliHelpText(options.command, options.subcommand);
        return EXIT_STATUS_OK;
    }
    if (!TakeLanguageFromEnvironment(options, error)) {
        return CliFail(context, EXIT_STATUS_USAGE, error);
    }
    if (const std::string clash = FindOutputClash(options); !clash.empty()) {
        return CliFail(context, EXIT_STATUS_USAGE, clash);
    }
    if (options.secondType) {
        // Before any radio's thread starts: the switch is the process's, read by every worker.
        AcceptSecondType = true;
    }
    // The programming report is painted with Qt on its offscreen platform: the application
    // it needs is made only when a report is asked for.
    std::optional<ReportPainting> reports;
    // A copy, so the reports pointer set below, which points into this function's local, is not
    // stored in the caller's context.
    CliContext run = context;
    if (!options.report.empty()) {
        reports.emplace(options.language);
        run.reports = &*reports;
    }
    for (const CommandEntry& entry : COMMAND_ENTRIES) {
        if (options.command == entry.name) {
            return entry.run(options, run);
        }
    }
    // ParseCliOptions already refuses names outside its COMMANDS table, so this is reached only
    // when that table has a name this one lacks.
    return CliFail(context, EXIT_STATUS_USAGE, "unknown command '" + options.command + "'");
}
