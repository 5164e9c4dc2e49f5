#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "files/ImageFolder.h"

// One radio operation as the history keeps it. Texts are UTF-8; a number that was not known
// is -1 (the serial number: std::nullopt).
struct OperationRecord {
    int64_t id = 0;           // in the store; 0 before it is there
    std::string uid;          // unique across benches: a record delivered twice is kept once
    std::string timeUtc;      // "YYYY-MM-DDTHH:MM:SS.mmmZ", when the operation began
    int utcOffsetMinutes = 0; // the bench's offset from UTC then
    std::string bench;        // host name
    std::string user;         // login
    std::string program;      // "zorvex-cli" or "zorvex-prog"
    std::string programVersion;
    std::string port;               // "COM3", a device path, "simulated"
    std::optional<uint32_t> serial; // the radio's serial number
    std::string radioType;          // as the radio reports it
    std::string firmware;           // firmware version
    int64_t programmingCount = -1;  // the radio's programming-attempt count
    std::string operation;          // identify, read, write, restore
    bool dryRun = false;            // write --dry-run
    bool verify = false;            // the write read back what it wrote
    std::string result;             // as the JSON documents give it: succeeded, refused, ...
    int exitStatus = 0;             // the command-line tool's exit status for the run
    std::string error;              // the first error line; empty when none
    std::string file;               // configuration file (name as given)
    std::string fileSha256;         // of its bytes; empty when there was none to read
    std::string tablesWritten;      // e.g. "channels_0_99,settings"
    std::string tablesSkipped;      // tables the radio already held byte for byte
    int changedChannels = -1;       // the write's planned changes
    int changedSettings = -1;
    int planRow = 0; // the fleet-plan row applied; 0: none
    std::string planFile;
    int64_t backupId = 0; // the backup kept in the store before the write; 0: none
    int64_t durationMs = 0;
    bool waiting = false; // not in the store yet: kept on this bench (listings only)
};

// A backup kept in the store: the tables as read from the radio before a write, its
// information report and radio.xml.
struct StoredBackup {
    int64_t id = 0;
    std::string uid;
    std::optional<uint32_t> serial;
    std::string timeUtc; // "YYYY-MM-DDTHH:MM:SS.mmmZ"
    std::string bench;
    std::string user;
    ImageSet images;
    std::string infoText;  // UTF-8
    std::string configXml; // empty when a table did not parse
    std::string source;    // the folder it was taken in from; empty for a backup made by a write
};

// Which records a listing gives, newest first.
struct HistoryQuery {
    std::optional<uint32_t> serial;
    std::string sinceUtc; // records at or after this "YYYY-MM-DD..." time; empty: all
    int64_t limit = -1;   // -1: all
};

// "store:N" for a backup kept in the store.
std::string StoredBackupId(int64_t id);
// The N of "store:N"; false when the text is not such an id.
bool ParseStoredBackupId(const std::string& text, int64_t& id);

// A time as the store keeps it ("YYYY-MM-DDTHH:MM:SS.mmmZ", UTC).
std::string StoreTimeText(std::time_t seconds, int milliseconds);
