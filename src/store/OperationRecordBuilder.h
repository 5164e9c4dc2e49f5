#pragma once

#include <chrono>
#include <string>

#include "store/OperationRecord.h"

class OperationDriver;

// What the host of an operation knows beyond the driver.
struct OperationFacts {
    std::string program; // "zorvex-cli", "zorvex-prog"
    std::string programVersion;
    std::string port; // as the user named it: "COM3", a device path, "simulated"
    std::string file; // the configuration file written or saved; empty: none
    std::chrono::system_clock::time_point start;
    std::chrono::system_clock::time_point end;
    int exitStatus = 0;
    std::string error; // the first error line; empty when none
};

// The record of the operation the driver has just finished: the radio's identity from its
// information, the result, the tables written or skipped, the planned changes, the plan row
// and the backup kept in the store, with the bench, the user and the time.
OperationRecord BuildOperationRecord(const OperationDriver& driver, const OperationFacts& facts);

// The operation as the history names it: identify, read, write or restore.
std::string OperationName(int mode);

// SHA-256 of a regular file's bytes in hex; empty for anything else and when it cannot
// be read.
std::string FileSha256(const std::string& utf8Path);
