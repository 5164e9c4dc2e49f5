#pragma once

#include <chrono>
#include <string>

#include "cli/CliContext.h"
#include "cli/CliOptions.h"
#include "store/HistoryRecorder.h"

class OperationDriver;

// The history of one radio operation run by zorvex-cli: the store it goes to, the backup
// hook of a write, and the record at the end.
class CliHistory {
public:
    explicit CliHistory(const CliOptions& options);

    // The store location could be read; otherwise the failure is printed and the status
    // (usage) returned through status.
    bool Usable(CliContext& c, int& status);

    // A write or restore keeps its backup in the store before the first write request.
    void KeepBackups(OperationDriver& driver);
    // Why the last backup could not be kept in the store (empty when it was).
    const std::string& KeepFailure() const { return keepFailure_; }

    // Records the finished operation; says so on the error stream when the record waits on
    // this bench, and when records that had waited went in. Returns the record as the store
    // keeps it, or as made when the store does not hold it.
    OperationRecord Record(CliContext& c, const OperationDriver& driver, const std::string& file,
                           int exitStatus, const std::string& error);

    HistoryRecorder& recorder() { return recorder_; }

private:
    std::string port_; // the radio as the user named it: COM3, a device path, simulated
    HistoryRecorder recorder_;
    std::chrono::system_clock::time_point start_;
    std::string keepFailure_;
};
