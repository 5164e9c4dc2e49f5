/*
 * Turns a finished OperationDriver and the host's OperationFacts into one OperationRecord. Uid,
 * bench, user and time come from this machine and the facts, the radio's details from the driver's
 * information, and the tables, planned changes, plan row and backup id from the driver's results.
 * FileSha256 hashes the configuration file named in the facts, and OperationName gives the
 * operation's text from the driver's mode.
 */
#include "store/OperationRecordBuilder.h"

#include <filesystem>
#include <fstream>

#include "model/Cp1251.h"
#include "model/InfoContext.h"
#include "operations/OperationDriver.h"
#include "operations/OutcomeName.h"
#include "store/BenchIdentity.h"
#include "store/Sha256.h"

namespace {

// Indexed like the driver's TableFates: positions 0, 1 and 2 name the same table in both.
const char* const TABLE_NAMES[3] = {"channels_0_99", "channels_100_199", "settings"};

// Appending "settings" to "channels_0_99" gives "channels_0_99,settings"; appending to an empty
// list gives just the name, with no leading comma.
void Append(std::string& list, const char* name) {
    list += list.empty() ? name : std::string(",") + name;
}

} // namespace

// Any mode other than read, write or restore is named identify.
std::string OperationName(int mode) {
    switch (mode) {
    case MODE_READ:
        return "read";
    case MODE_WRITE:
        return "write";
    case MODE_RESTORE:
        return "restore";
    default:
        return "identify";
    }
}

std::string FileSha256(const std::string& utf8Path) {
    if (utf8Path.empty() || utf8Path == "-") {
        return std::string();
    }
    // Only a regular file: a pipe or a device would be read from (and waited for), not
    // hashed.
    const std::filesystem::path path = std::filesystem::u8path(utf8Path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::string();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::string();
    }
    Sha256 sha;
    char chunk[65536];
    // read() fails on the last, short chunk, but gcount() still holds its bytes, so a 100000-byte
    // file is hashed as 65536 then 34464 bytes before the loop ends.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        sha.Add(chunk, static_cast<size_t>(in.gcount()));
    }
    // A read error, unlike end of file, gives the empty text rather than the hash of part of the
    // file.
    if (in.bad()) {
        return std::string();
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Each byte becomes two lower-case hex digits, high nibble first: 0x3f gives "3f", 64
    // characters in all.
    for (uint8_t b : sha.Finish()) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

OperationRecord BuildOperationRecord(const OperationDriver& driver, const OperationFacts& facts) {
    OperationRecord r;
    r.uid = NewRecordUid();
    const BenchIdentity bench = CurrentBench();
    r.timeUtc = StoreTime(facts.start);
    r.utcOffsetMinutes = UtcOffsetMinutes(std::chrono::system_clock::to_time_t(facts.start));
    r.bench = bench.bench;
    r.user = bench.user;
    r.program = facts.program;
    r.programVersion = facts.programVersion;
    r.port = facts.port;
    const TInfoContext& info = *driver.info;
    // Radio details are filled only when has_block0 is set; otherwise serial stays nullopt and
    // programmingCount -1.
    if (info.has_block0) {
        r.serial = info.serial_number;
        r.radioType = Cp1251ToUtf8(info.radio_type);
        r.firmware = Cp1251ToUtf8(info.firmware_version);
        r.programmingCount = info.programming_count;
    }
    r.operation = OperationName(driver.mode);
    const bool writes = driver.mode == MODE_WRITE || driver.mode == MODE_RESTORE;
    // Dry run and verify are recorded only for write and restore, and verify is false in a dry
    // run.
    r.dryRun = writes && driver.safety.dryRun;
    r.verify = writes && driver.safety.verify && !driver.safety.dryRun;
    r.result = OutcomeName(driver.Outcome());
    r.exitStatus = facts.exitStatus;
    r.error = facts.error;
    r.file = facts.file;
    r.fileSha256 = FileSha256(facts.file);

    if (writes) {
        const std::array<TableFate, 3>& fates = driver.TableFates();
        bool anyFate = false;
        for (int i = 0; i < 3; ++i) {
            if (fates[i] == TableFate::Written) {
                Append(r.tablesWritten, TABLE_NAMES[i]);
            } else if (fates[i] == TableFate::Unchanged) {
                Append(r.tablesSkipped, TABLE_NAMES[i]);
            }
            // Any table whose fate is not NotInvolved shows the driver reports fates, which turns
            // off the fallback below.
            anyFate = anyFate || fates[i] != TableFate::NotInvolved;
        }
        // A driver that does not tell each table's fate wrote every table it listed.
        if (!anyFate && driver.RadioTouched() &&
            (driver.Outcome() == OperationOutcome::Succeeded ||
             driver.Outcome() == OperationOutcome::VerifyFailed)) {
            // The fallback lists the second channel table only when SecondTable() is true, so
            // otherwise it gives "channels_0_99,settings".
            Append(r.tablesWritten, TABLE_NAMES[0]);
            if (driver.SecondTable()) {
                Append(r.tablesWritten, TABLE_NAMES[1]);
            }
            Append(r.tablesWritten, TABLE_NAMES[2]);
        }
        // The changes were counted when the radio's tables were read before writing.
        if (driver.RadioTouched() ||
            (r.dryRun && driver.Outcome() == OperationOutcome::Succeeded)) {
            // Otherwise both counts stay -1, which the store keeps as NULL.
            r.changedChannels = driver.PlannedChanges().ChangedChannels();
            r.changedSettings = driver.PlannedChanges().ChangedSettings();
        }
    }
    const PlanApplied& plan = driver.AppliedPlan();
    if (!plan.Empty()) {
        r.planRow = plan.row;
        r.planFile = plan.planFile;
    }
    int64_t backup = 0;
    // backupId stays 0 unless the driver's backup id has the "store:N" form with N above 0.
    if (ParseStoredBackupId(driver.BackupId(), backup)) {
        r.backupId = backup;
    }
    r.durationMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(facts.end - facts.start).count();
    return r;
}
