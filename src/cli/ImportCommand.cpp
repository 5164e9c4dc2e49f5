/*
 * Replaces the channel list of a configuration with the channels of a CSV file and saves the
 * result to --output. The CSV is fully checked first. If any row has a problem, every problem is
 * listed and nothing is written, so a partly imported list never reaches the output.
 */
#include "cli/ImportCommand.h"

#include "cli/ExitStatus.h"
#include "cli/TerminalText.h"
#include "cli/Workspace.h"
#include "files/ChannelCsv.h"
#include "files/FileError.h"

int RunImportCommand(const CliOptions& o, CliContext& c) {
    const std::string& configPath = o.operands[0];
    const std::string& csvPath = o.operands[1];
    // Every failure in this command exits with the file status.
    auto fail = [&](const std::string& message) { return CliFail(c, EXIT_STATUS_FILE, message); };

    // The configuration as the desktop program would hold it after opening the file.
    Workspace w(c);
    int status = EXIT_STATUS_OK;
    if (!OpenConfig(c, w, configPath, o.force, status)) {
        return status;
    }
    ChannelsContext& channels = w.channels;

    ChannelCsvImport list;
    try {
        list = ReadChannelCsv(csvPath, channels);
    } catch (const FileError& e) {
        return fail(csvPath + ": " + e.what());
    }
    if (!list.ok()) {
        if (list.problems.front().row == 0) // not a CSV file at all: its one problem says what
            return fail(csvPath + ": " + CsvProblemText(list.problems.front()));
        // Each problem gets its own line on the error stream, followed by one summary with the
        // count: three problems give "nothing written: 3 problems in" and the CSV path.
        WriteProblemLines(c.err, "zorvex-cli: ", list.problems.size(), [&](size_t i) {
            return csvPath + ": " + CsvProblemText(list.problems[i]);
        });
        return fail("nothing written: " + std::to_string(list.problems.size()) +
                    (list.problems.size() == 1 ? " problem" : " problems") + " in " + csvPath);
    }

    // The whole channel list is replaced, not merged.
    channels.channels = list.channels;
    // SaveConfig reports its own failure and sets status.
    if (!SaveConfig(c, w, o.output, status)) {
        return status;
    }
    WriteTerminalLine(c.out, "Imported " + std::to_string(list.channelCount) +
                                 (list.channelCount == 1 ? " channel" : " channels") + " from " +
                                 csvPath + " into " + o.output);
    return EXIT_STATUS_OK;
}
