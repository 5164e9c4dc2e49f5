/*
 * Turns command-line options into the driver's write-safety settings. After a failed write, it
 * tells the user what the radio may now hold. When a recovery folder exists, it prints a restore
 * command to paste into a shell. ShellQuoted and RadioArguments rebuild the radio-selection
 * options so that command addresses the same radio.
 */
#include "cli/WriteSafetyReport.h"

void ApplyWriteSafety(const CliOptions& o, OperationDriver& driver) {
    // A dry run switches off both backup and verify, whatever noBackup and noVerify say.
    driver.safety.backup = !o.noBackup && !o.dryRun;
    driver.safety.verify = !o.noVerify && !o.dryRun;
    driver.safety.dryRun = o.dryRun;
    driver.safety.backupRoot = o.backupDir;
    driver.safety.allTables = o.allTables;
}

std::string ShellQuoted(const std::string& text) {
    // Text made only of these characters is returned bare. Empty text is quoted, giving ''.
    // Example: my dir becomes 'my dir'.
    if (!text.empty() &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789/._-+=:,@") == std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (char c : text) {
        // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string RadioArguments(const CliOptions& o) {
    std::string args;
    // device wins over simulate, which wins over port. --sim-state goes only with --simulate, and
    // --second-type is added in every case.
    if (!o.device.empty()) {
        args = "--device " + ShellQuoted(o.device);
    } else if (o.simulate) {
        args = "--simulate";
        if (!o.simState.empty()) {
            args += " --sim-state " + ShellQuoted(o.simState);
        }
    } else {
        args = "--port " + std::to_string(o.port);
    }
    if (o.secondType) {
        args += " --second-type";
    }
    return args;
}

namespace {

// Every table number other than 0 and 3 is reported as the settings table.
const char* TableText(int table) {
    switch (table) {
    case 0:
        return "channel table 0-99";
    case 3:
        return "channel table 100-199";
    default:
        return "settings table";
    }
}

} // namespace

void ReportWriteFailure(const CliOptions& o, const OperationDriver& driver, std::ostream& err) {
    // The error line has said why; here: what the radio now holds and how to go back.
    if (driver.Outcome() == OperationOutcome::VerifyFailed) {
        err << "zorvex-cli: the radio does not keep what is written: its "
            << TableText(driver.VerifyTable()) << " differs from the image sent at byte "
            << driver.VerifyOffset() << "; its memory may be faulty\n";
    } else if (driver.Outcome() == OperationOutcome::Succeeded ||
               driver.Outcome() == OperationOutcome::BackupFailed || !driver.RadioTouched()) {
        return;
    } else {
        err << "zorvex-cli: the write was cut off: the radio may hold partly written tables\n";
    }
    const std::string& folder = driver.RecoveryFolder();
    // Without a recovery folder, only the reason line is printed.
    if (folder.empty()) {
        return;
    }
    // The wording depends on whether the recovery folder is the backup folder itself.
    if (folder != driver.BackupFolder()) {
        err << "zorvex-cli: the radio's tables before the first write it did not keep are in "
            << folder;
    } else {
        err << "zorvex-cli: the radio's previous tables are in " << folder;
    }
    err << "; to write them back, run:\n"
        << "  zorvex-cli restore " << ShellQuoted(folder) << ' ' << RadioArguments(o) << '\n';
}
