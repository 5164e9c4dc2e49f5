/*
 * Connects a zorvex-cli radio operation to the history store. CliHistory is built at the start of
 * the run, which fixes the port text and the start time. Usable must succeed before the operation
 * runs, KeepBackups installs the driver's backup hook, and Record, called at the end, builds the
 * OperationRecord from the driver and the run's facts and hands it to the recorder. keepFailure_
 * is the state the hook shares with KeepFailure.
 */
#include "cli/HistoryWiring.h"

#include "cli/CliVersion.h"
#include "cli/ExitStatus.h"
#include "operations/OperationDriver.h"
#include "store/OperationRecordBuilder.h"

namespace {

// --simulate takes precedence over --device, and --device over --port: --port 3 gives "COM3".
std::string PortText(const CliOptions& o) {
    if (o.simulate) {
        return "simulated";
    }
    if (!o.device.empty()) {
        return o.device;
    }
    return "COM" + std::to_string(o.port);
}

} // namespace

// start_ is taken here, so the record spans from construction to the call to Record.
CliHistory::CliHistory(const CliOptions& options)
    : port_(PortText(options)), recorder_(ChooseStoreUrl(options.store)),
      start_(std::chrono::system_clock::now()) {}

bool CliHistory::Usable(CliContext& c, int& status) {
    std::string error;
    if (recorder_.Usable(error)) {
        return true;
    }
    status = CliFail(c, EXIT_STATUS_USAGE, error);
    return false;
}

void CliHistory::KeepBackups(OperationDriver& driver) {
    // The hook runs inside the driver. Each call overwrites keepFailure_, so it reflects only the
    // latest backup, and the BackupKeeping is passed back to the driver unchanged.
    driver.keepBackup = [this](const BackupContent& content, uint32_t serial, std::time_t when) {
        BackupKeeping kept = recorder_.KeepBackup(content, serial, when);
        keepFailure_ = kept.kept ? std::string() : kept.error;
        return kept;
    };
}

OperationRecord CliHistory::Record(CliContext& c, const OperationDriver& driver,
                                   const std::string& file, int exitStatus,
                                   const std::string& error) {
    OperationFacts facts;
    facts.program = "zorvex-cli";
    facts.programVersion = CliVersionNumber();
    facts.port = port_;
    facts.file = file;
    facts.start = start_;
    facts.end = std::chrono::system_clock::now();
    facts.exitStatus = exitStatus;
    // Only the first line of a multi-line error goes into the record.
    facts.error = error.substr(0, error.find('\n'));
    const OperationRecord made = BuildOperationRecord(driver, facts);
    const HistoryRecorder::Delivery d = recorder_.Record(made);
    if (d.delivered > 0) {
        c.err << "zorvex-cli: " << d.delivered
              << (d.delivered == 1 ? " record that had waited on this bench was"
                                   : " records that had waited on this bench were")
              << " delivered to the history store " << recorder_.Shown() << '\n';
    }
    if (d.waiting) {
        CliWarn(c, "the history store cannot be reached (" + d.problem +
                       "); the record waits on this bench and goes in at the next run that "
                       "reaches the store");
    } else if (!d.stored) {
        CliWarn(c, "the operation was not recorded: " + d.problem);
    }
    // When the store holds the record and can give it back, its stored form is returned; otherwise
    // the record as built here is returned.
    OperationRecord stored;
    return d.stored && recorder_.StoredRecord(made, stored) ? stored : made;
}
