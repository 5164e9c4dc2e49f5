/*
 * Builds the model a command works on, and opens and saves configuration files. A FileError
 * becomes a reported failure with the file exit status. The constructor ties the range-list
 * session to the channels' range sets and turns its events into warnings. OpenConfig and
 * SaveConfig pass the workspace's channels, settings and captions to the file layer.
 */
#include "cli/Workspace.h"

#include "cli/CheckCommand.h"
#include "cli/ExitStatus.h"
#include "cli/RangeListText.h"
#include "cli/TerminalText.h"
#include "files/ConfigFile.h"
#include "files/FileError.h"

// rangeList is built from channels.ranges, which is declared earlier in Workspace and so already
// exists here.
Workspace::Workspace(CliContext& context) : rangeList(channels.ranges, context.exeDir) {
    channels.ranges.Select(0);
    // context is captured by reference, so the observer must not outlive it. Events whose text is
    // empty produce no warning.
    rangeList.SetObserver([&context](const RangeListEvent& event) {
        const std::string text = RangeListEventText(event);
        if (!text.empty()) {
            CliWarn(context, text);
        }
    });
}

bool OpenConfig(CliContext& c, Workspace& w, const std::string& file, bool force, int& status,
                std::string* failure) {
    // Overwrites any message already in failure, unlike SaveConfig. It returns false so that
    // "return fail(...)" ends the call.
    const auto fail = [&](const std::string& message) {
        if (failure != nullptr) {
            *failure = message;
        }
        status = CliFail(c, EXIT_STATUS_FILE, message);
        return false;
    };
    try {
        const ConfigOpenResult result = OpenConfigFile(file, w.channels, w.settings, w.captions);
        // Problems are listed in both modes, capped at LISTED_PROBLEMS; force only changes the
        // prefix so they read as warnings.
        WriteProblemLines(c.err,
                          force ? "zorvex-cli: warning: " : "zorvex-cli: ", result.problems.size(),
                          [&](size_t i) { return ConfigProblemLine(file, result.problems[i]); });
        if (!result.problems.empty() && !force) {
            return fail(file + ": " + std::to_string(result.problems.size()) +
                        " problem(s) in the file; correct them (see 'zorvex-cli check') "
                        "or give --force to use it as read");
        }
        // Reached only when there are no problems or force is given; each removed channel is only
        // warned about.
        for (const RemovedChannel& removed : result.removed) {
            CliWarn(c, file + ": channel " + std::to_string(removed.slot) +
                           " removed, outside the range set (rx " +
                           std::to_string(removed.freq_rx) + " Hz, tx " +
                           std::to_string(removed.freq_tx) + " Hz)");
        }
        return true;
    } catch (const FileError& e) {
        return fail(file + ": " + e.what());
    }
}

bool SaveConfig(CliContext& c, Workspace& w, const std::string& file, int& status,
                std::string* failure) {
    try {
        SaveConfigFile(file, w.channels, w.settings, w.captions);
        return true;
    } catch (const FileError& e) {
        const std::string message = file + ": " + e.what();
        // Keeps a failure already recorded rather than replacing it with the save's.
        if (failure != nullptr && failure->empty()) {
            *failure = message;
        }
        status = CliFail(c, EXIT_STATUS_FILE, message);
        return false;
    }
}
