/*
 * Implements the history store over any SqlConnection, with SQL written with '?' placeholders and
 * one schema for PostgreSQL and SQLite that differs only in id and blob column types. The
 * constructor builds or upgrades the schema first, and the version_ it leaves decides later
 * statements: a version 1 store has no uid columns, so inserts there skip deduplication and reads
 * leave uid empty. Records and backups become rows through fixed column lists whose order
 * RecordValues, RecordFrom and BackupFrom must keep in step, with empty texts and "not known"
 * numbers stored as NULL. Waiting records live in their own table, keyed by uid and tagged with
 * their target.
 */
#include "store/SqlHistoryStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// The columns of a record, in the order of RecordValues and RecordFrom.
const char* const RECORD_COLUMNS =
    "time_utc, utc_offset_min, bench, login, program, program_version, port, serial, "
    "radio_type, firmware, programming_count, operation, dry_run, verify, result, exit_status, "
    "error, file, file_sha256, tables_written, tables_skipped, changed_channels, "
    "changed_settings, plan_row, plan_file, backup_id, duration_ms";
// Must equal the number of names in RECORD_COLUMNS and of values RecordValues gives, since the
// INSERTs size their placeholders by it.
constexpr int RECORD_COLUMN_COUNT = 27;

// Empty text goes in as NULL, so nullable columns such as error or file hold NULL rather than ""
// when nothing was known.
SqlValue Text(const std::string& text) {
    return text.empty() ? SqlValue{} : SqlValue{text};
}

// Maps the field's "not known" value to NULL: a programmingCount of -1 or a planRow of 0 is stored
// as NULL, and RecordFrom passes the same value to SqlInt when reading it back.
SqlValue Number(int64_t n, int64_t none) {
    return n == none ? SqlValue{} : SqlValue{n};
}

// The serial widens to int64 so every uint32 value fits the BIGINT column; SerialFrom narrows it
// back.
SqlValue Serial(const std::optional<uint32_t>& serial) {
    return serial ? SqlValue{static_cast<int64_t>(*serial)} : SqlValue{};
}

std::optional<uint32_t> SerialFrom(const SqlValue& v) {
    if (SqlIsNull(v)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(SqlInt(v));
}

// Values in RECORD_COLUMNS order; NOT NULL columns such as time_utc and operation take their text
// as it is, even when empty.
std::vector<SqlValue> RecordValues(const OperationRecord& r) {
    return {r.timeUtc,
            int64_t{r.utcOffsetMinutes},
            r.bench,
            r.user,
            r.program,
            r.programVersion,
            r.port,
            Serial(r.serial),
            Text(r.radioType),
            Text(r.firmware),
            Number(r.programmingCount, -1),
            r.operation,
            int64_t{r.dryRun ? 1 : 0},
            int64_t{r.verify ? 1 : 0},
            r.result,
            int64_t{r.exitStatus},
            Text(r.error),
            Text(r.file),
            Text(r.fileSha256),
            Text(r.tablesWritten),
            Text(r.tablesSkipped),
            Number(r.changedChannels, -1),
            Number(r.changedSettings, -1),
            Number(r.planRow, 0),
            Text(r.planFile),
            Number(r.backupId, 0),
            r.durationMs};
}

// From a row of "id, <RECORD_COLUMNS>, uid".
OperationRecord RecordFrom(const SqlRow& row) {
    // Reads by position: id first, then the 27 record columns, then uid when the query selected
    // it.
    OperationRecord r;
    size_t i = 0;
    r.id = SqlInt(row[i++]);
    r.timeUtc = SqlText(row[i++]);
    r.utcOffsetMinutes = static_cast<int>(SqlInt(row[i++]));
    r.bench = SqlText(row[i++]);
    r.user = SqlText(row[i++]);
    r.program = SqlText(row[i++]);
    r.programVersion = SqlText(row[i++]);
    r.port = SqlText(row[i++]);
    r.serial = SerialFrom(row[i++]);
    r.radioType = SqlText(row[i++]);
    r.firmware = SqlText(row[i++]);
    r.programmingCount = SqlInt(row[i++], -1);
    r.operation = SqlText(row[i++]);
    r.dryRun = SqlInt(row[i++]) != 0;
    r.verify = SqlInt(row[i++]) != 0;
    r.result = SqlText(row[i++]);
    r.exitStatus = static_cast<int>(SqlInt(row[i++]));
    r.error = SqlText(row[i++]);
    r.file = SqlText(row[i++]);
    r.fileSha256 = SqlText(row[i++]);
    r.tablesWritten = SqlText(row[i++]);
    r.tablesSkipped = SqlText(row[i++]);
    r.changedChannels = static_cast<int>(SqlInt(row[i++], -1));
    r.changedSettings = static_cast<int>(SqlInt(row[i++], -1));
    r.planRow = static_cast<int>(SqlInt(row[i++], 0));
    r.planFile = SqlText(row[i++]);
    r.backupId = SqlInt(row[i++], 0);
    r.durationMs = SqlInt(row[i++]);
    // A version 1 store's query has no uid column, so uid stays empty.
    if (i < row.size()) {
        r.uid = SqlText(row[i]);
    }
    return r;
}

const char* const BACKUP_COLUMNS = "serial, time_utc, bench, login, channels0_99, "
                                   "channels100_199, settings, info_text, config_xml, source";

SqlValue Image(const ImageBuffer& image) {
    return SqlBlob{std::vector<uint8_t>(image.begin(), image.end())};
}

void ImageFrom(const SqlValue& v, ImageBuffer& image) {
    // The image is filled first, then as many bytes as both hold are copied: a NULL or short blob
    // leaves the rest at the fill value, and a longer one is cut to the image's size.
    image.fill(0xFF);
    const std::vector<uint8_t> bytes = SqlBytes(v);
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
}

// From a row of "id, <BACKUP_COLUMNS>, uid".
StoredBackup BackupFrom(const SqlRow& row) {
    StoredBackup b;
    size_t i = 0;
    b.id = SqlInt(row[i++]);
    b.serial = SerialFrom(row[i++]);
    b.timeUtc = SqlText(row[i++]);
    b.bench = SqlText(row[i++]);
    b.user = SqlText(row[i++]);
    ImageFrom(row[i++], b.images.channels0_99);
    // Checked before ImageFrom consumes this column, since i moves on only in the next line; a
    // NULL second channel table marks the backup as having none.
    b.images.hasChannels100_199 = !SqlIsNull(row[i]);
    ImageFrom(row[i++], b.images.channels100_199);
    ImageFrom(row[i++], b.images.settings);
    b.infoText = SqlText(row[i++]);
    b.configXml = SqlText(row[i++]);
    b.source = SqlText(row[i++]);
    if (i < row.size()) {
        b.uid = SqlText(row[i]);
    }
    return b;
}

// The uid comes last, after the listed columns: version 1 gives "id, serial, ..., source", version
// 2 appends ", uid".
std::string Columns(const char* columns, int version) {
    return std::string("id, ") + columns + (version >= 2 ? ", uid" : "");
}

// The record table's columns as SQL, for records and the bench's waiting records.
std::string RecordTableBody(bool postgres) {
    // SQLite's INTEGER PRIMARY KEY and PostgreSQL's BIGSERIAL both give each inserted row a new id
    // when none is supplied.
    const std::string id = postgres ? "id BIGSERIAL PRIMARY KEY" : "id INTEGER PRIMARY KEY";
    return id + ", time_utc TEXT NOT NULL, utc_offset_min INTEGER NOT NULL, "
                "bench TEXT NOT NULL, login TEXT NOT NULL, program TEXT NOT NULL, "
                "program_version TEXT NOT NULL, port TEXT NOT NULL, serial BIGINT, "
                "radio_type TEXT, firmware TEXT, programming_count BIGINT, "
                "operation TEXT NOT NULL, dry_run INTEGER NOT NULL, verify INTEGER NOT NULL, "
                "result TEXT NOT NULL, exit_status INTEGER NOT NULL, error TEXT, file TEXT, "
                "file_sha256 TEXT, tables_written TEXT, tables_skipped TEXT, "
                "changed_channels INTEGER, changed_settings INTEGER, plan_row INTEGER, "
                "plan_file TEXT, backup_id BIGINT, duration_ms BIGINT NOT NULL";
}

// Placeholders(3) gives "?, ?, ?"; 0 gives the empty text.
std::string Placeholders(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "?" : ", ?";
    }
    return text;
}

} // namespace

std::string StoredBackupId(int64_t id) {
    return "store:" + std::to_string(id);
}

bool ParseStoredBackupId(const std::string& text, int64_t& id) {
    // Accepts "store:" followed by 1 to 18 digits, which stoll cannot overflow; "store:42" gives
    // 42, while "store:", "store:-1" and "store:4a" fail.
    if (text.compare(0, 6, "store:") != 0 || text.size() == 6 || text.size() > 24 ||
        text.find_first_not_of("0123456789", 6) != std::string::npos) {
        return false;
    }
    id = std::stoll(text.substr(6));
    // "store:0" parses but is refused, since ids start above 0.
    return id > 0;
}

std::string StoreTimeText(std::time_t seconds, int milliseconds) {
    std::tm utc{};
#ifdef _WIN32
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below; the fixed-width,
    // zero-padded UTC form sorts as text in time order.
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
    return text;
}

SqlHistoryStore::SqlHistoryStore(std::unique_ptr<SqlConnection> connection, std::string shown,
                                 int schemaVersion)
    : db_(std::move(connection)), shown_(std::move(shown)) {
    // The schema is built before any other call, so version_ is set for every method after
    // construction.
    BuildSchema(schemaVersion);
}

void SqlHistoryStore::BuildSchema(int target) {
    // A first check without the lock returns at once for a store already at or above the target.
    if (db_->HasTable("schema_version")) {
        version_ = static_cast<int>(
            SqlInt(db_->Query("SELECT MAX(version) FROM schema_version", {}).at(0).at(0)));
        if (version_ >= target) {
            return;
        }
    }
    // One transaction holds every upgrade step, so a failure rolls the store back to its old
    // version.
    db_->BeginSchemaChange();
    try {
        // Another program may have built it while this one waited for the lock.
        version_ = 0;
        if (db_->HasTable("schema_version")) {
            version_ = static_cast<int>(
                SqlInt(db_->Query("SELECT MAX(version) FROM schema_version", {}).at(0).at(0)));
        }
        // Steps run in order: a new store with target 2 runs Upgrade(1) then Upgrade(2).
        while (version_ < target) {
            Upgrade(version_ + 1);
            version_ += 1;
        }
        db_->Execute("COMMIT");
    } catch (...) {
        try {
            db_->Execute("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

void SqlHistoryStore::Upgrade(int to) {
    const bool pg = db_->IsPostgres();
    if (to == 1) {
        // The first schema: the records, the backups, and the bench's waiting records.
        db_->Execute("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        db_->Execute("CREATE TABLE records (" + RecordTableBody(pg) + ")");
        db_->Execute("CREATE INDEX records_serial ON records (serial, time_utc)");
        db_->Execute("CREATE INDEX records_time ON records (time_utc)");
        const std::string blob = pg ? "BYTEA" : "BLOB";
        db_->Execute(std::string("CREATE TABLE backups (") +
                     (pg ? "id BIGSERIAL PRIMARY KEY" : "id INTEGER PRIMARY KEY") +
                     ", serial BIGINT, time_utc TEXT NOT NULL, bench TEXT NOT NULL, "
                     "login TEXT NOT NULL, channels0_99 " +
                     blob + " NOT NULL, channels100_199 " + blob + ", settings " + blob +
                     " NOT NULL, info_text TEXT, config_xml " + blob + ", source TEXT)");
        db_->Execute("CREATE INDEX backups_serial ON backups (serial, time_utc)");
        // Each step adds its own version row; BuildSchema reads MAX(version), so the newest row
        // counts.
        db_->Query("INSERT INTO schema_version (version) VALUES (?)", {int64_t{1}});
    } else if (to == 2) {
        // Version 2: every record and backup carries a unique id made where it arose, so a
        // record delivered twice (a bench that lost its connection after the store took it)
        // or a folder taken in twice is kept once; records wait on the bench in a table of
        // their own until their store can be reached.
        db_->Execute("ALTER TABLE records ADD COLUMN uid TEXT");
        // A unique index on a nullable column: rows added before version 2 hold NULL uids, which
        // the index lets stand side by side in both engines.
        db_->Execute("CREATE UNIQUE INDEX records_uid ON records (uid)");
        db_->Execute("ALTER TABLE backups ADD COLUMN uid TEXT");
        db_->Execute("CREATE UNIQUE INDEX backups_uid ON backups (uid)");
        // The same record columns as records, plus a required uid and the target store's shown
        // form.
        db_->Execute("CREATE TABLE waiting (" + RecordTableBody(pg) +
                     ", uid TEXT NOT NULL UNIQUE, target TEXT NOT NULL)");
        db_->Query("INSERT INTO schema_version (version) VALUES (?)", {int64_t{2}});
    }
}

int64_t SqlHistoryStore::InsertReturningId(const std::string& sql,
                                           const std::vector<SqlValue>& params,
                                           const std::string& table, const std::string& uid) {
    // With ON CONFLICT DO NOTHING, RETURNING gives a row only when the insert happened.
    const std::vector<SqlRow> rows = db_->Query(sql, params);
    if (!rows.empty()) {
        return SqlInt(rows[0][0]);
    }
    // The uid was there already: the record arrived before.
    const std::vector<SqlRow> found =
        db_->Query("SELECT id FROM " + table + " WHERE uid = ?", {uid});
    if (found.empty()) {
        throw StoreError(shown_ + ": the " + table + " row was neither added nor found");
    }
    return SqlInt(found[0][0]);
}

int64_t SqlHistoryStore::AddRecord(const OperationRecord& record) {
    std::vector<SqlValue> values = RecordValues(record);
    // A version 1 store has no uid column, so the record goes in without one and a repeated
    // delivery adds a second row.
    if (version_ < 2) {
        return SqlInt(db_->Query(std::string("INSERT INTO records (") + RECORD_COLUMNS +
                                     ") VALUES (" + Placeholders(RECORD_COLUMN_COUNT) +
                                     ") RETURNING id",
                                 values)
                          .at(0)
                          .at(0));
    }
    // The uid goes last, matching the ", uid" after RECORD_COLUMNS and the extra placeholder.
    values.push_back(Text(record.uid));
    return InsertReturningId(std::string("INSERT INTO records (") + RECORD_COLUMNS +
                                 ", uid) VALUES (" + Placeholders(RECORD_COLUMN_COUNT + 1) +
                                 ") ON CONFLICT (uid) DO NOTHING RETURNING id",
                             values, "records", record.uid);
}

void SqlHistoryStore::AddRecords(const std::vector<OperationRecord>& records) {
    // One transaction around all the inserts: any failure rolls back those already made, while a
    // record whose uid is already in the store is skipped rather than failing.
    db_->Execute("BEGIN");
    try {
        for (const OperationRecord& record : records) {
            AddRecord(record);
        }
        db_->Execute("COMMIT");
    } catch (...) {
        try {
            db_->Execute("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

std::vector<OperationRecord> SqlHistoryStore::Records(const HistoryQuery& query) {
    // WHERE 1 = 1 lets each filter below be appended with AND whichever others are present.
    std::string sql = "SELECT " + Columns(RECORD_COLUMNS, version_) + " FROM records WHERE 1 = 1";
    std::vector<SqlValue> params;
    if (query.serial) {
        sql += " AND serial = ?";
        params.push_back(static_cast<int64_t>(*query.serial));
    }
    if (!query.sinceUtc.empty()) {
        sql += " AND time_utc >= ?";
        params.push_back(query.sinceUtc);
    }
    // LIMIT always takes a value; a limit of -1 becomes the largest int64, which returns every
    // row.
    sql += " ORDER BY time_utc DESC, id DESC LIMIT ?";
    params.push_back(query.limit >= 0 ? query.limit : std::numeric_limits<int64_t>::max());
    std::vector<OperationRecord> records;
    for (const SqlRow& row : db_->Query(sql, params)) {
        records.push_back(RecordFrom(row));
    }
    return records;
}

int64_t SqlHistoryStore::AddBackup(const StoredBackup& b) {
    std::vector<SqlValue> values = {
        Serial(b.serial), b.timeUtc, b.bench, b.user, Image(b.images.channels0_99),
        b.images.hasChannels100_199 ? Image(b.images.channels100_199) : SqlValue{},
        Image(b.images.settings), Text(b.infoText),
        // radio.xml is kept as its bytes: the file declares its own encoding.
        b.configXml.empty() ? SqlValue{}
                            : SqlValue{SqlBlob{{b.configXml.begin(), b.configXml.end()}}},
        Text(b.source)};
    // Ten values in BACKUP_COLUMNS order; the uid becomes the eleventh in version 2.
    if (version_ < 2) {
        return SqlInt(db_->Query(std::string("INSERT INTO backups (") + BACKUP_COLUMNS +
                                     ") VALUES (" + Placeholders(10) + ") RETURNING id",
                                 values)
                          .at(0)
                          .at(0));
    }
    values.push_back(Text(b.uid));
    return InsertReturningId(std::string("INSERT INTO backups (") + BACKUP_COLUMNS +
                                 ", uid) VALUES (" + Placeholders(11) +
                                 ") ON CONFLICT (uid) DO NOTHING RETURNING id",
                             values, "backups", b.uid);
}

std::vector<StoredBackup> SqlHistoryStore::Backups(std::optional<uint32_t> serial) {
    // Unlike Records, there is no limit: every backup of the serial, or every backup at all, is
    // read.
    std::string sql = "SELECT " + Columns(BACKUP_COLUMNS, version_) + " FROM backups";
    std::vector<SqlValue> params;
    if (serial) {
        sql += " WHERE serial = ?";
        params.push_back(static_cast<int64_t>(*serial));
    }
    sql += " ORDER BY time_utc DESC, id DESC";
    std::vector<StoredBackup> backups;
    for (const SqlRow& row : db_->Query(sql, params)) {
        backups.push_back(BackupFrom(row));
    }
    return backups;
}

bool SqlHistoryStore::HasBackup(const std::string& uid) {
    // A version 1 store has no uid column, so no backup is found there by uid.
    return version_ >= 2 && !db_->Query("SELECT 1 FROM backups WHERE uid = ?", {uid}).empty();
}

bool SqlHistoryStore::Backup(int64_t id, StoredBackup& backup) {
    const std::vector<SqlRow> rows = db_->Query(
        "SELECT " + Columns(BACKUP_COLUMNS, version_) + " FROM backups WHERE id = ?", {id});
    if (rows.empty()) {
        return false;
    }
    backup = BackupFrom(rows[0]);
    return true;
}

void SqlHistoryStore::AddWaiting(const std::string& target, const OperationRecord& record) {
    std::vector<SqlValue> values = RecordValues(record);
    // The uid goes in as it is, not through Text, because the waiting table's uid is NOT NULL; the
    // target follows it.
    values.push_back(record.uid);
    values.push_back(target);
    // A record already waiting with the same uid is left as it is, so adding it twice keeps one
    // row.
    db_->Query(std::string("INSERT INTO waiting (") + RECORD_COLUMNS + ", uid, target) VALUES (" +
                   Placeholders(RECORD_COLUMN_COUNT + 2) + ") ON CONFLICT (uid) DO NOTHING",
               values);
}

std::vector<OperationRecord> SqlHistoryStore::Waiting(const std::string& target) {
    std::vector<OperationRecord> records;
    // Columns(..., 2): the waiting table always has uid, whatever this store's version is.
    for (const SqlRow& row : db_->Query("SELECT " + Columns(RECORD_COLUMNS, 2) +
                                            " FROM waiting WHERE target = ? ORDER BY time_utc, id",
                                        {target})) {
        records.push_back(RecordFrom(row));
        // The id is the waiting table's own, not the target store's, so it is cleared; waiting
        // marks the record for listings.
        records.back().id = 0;
        records.back().waiting = true;
    }
    return records;
}

void SqlHistoryStore::RemoveWaiting(const std::string& uid) {
    // Removes by uid alone, whatever the target.
    db_->Query("DELETE FROM waiting WHERE uid = ?", {uid});
}
