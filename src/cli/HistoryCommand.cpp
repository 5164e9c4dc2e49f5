/*
 * Answers the history command: it checks the store through CliHistory, builds a HistoryQuery from
 * --serial, --since and --limit, asks the recorder for the matching records, and prints them
 * either as one JSON document or as one tab-separated line per record. The helpers in the
 * anonymous namespace turn one OperationRecord into JSON or text, writing empty strings and
 * sentinel numbers as JSON null. Records are printed before any store problem is reported, so
 * whatever could be read still reaches the output even when the run ends with the failed status.
 */
#include "cli/HistoryCommand.h"

#include <algorithm>

#include "cli/ExitStatus.h"
#include "cli/HistoryWiring.h"
#include "cli/JsonWriter.h"
#include "store/BenchIdentity.h"

namespace {

// Empty text is written as null, so an empty error or file reads as absent rather than as "".
void OptionalText(JsonWriter& json, const char* key, const std::string& text) {
    json.Key(key);
    text.empty() ? json.Null() : json.String(text);
}

// none is the value that means absent: 0 for id and plan_row, -1 for the counts, so a real zero
// count still prints as 0.
void OptionalNumber(JsonWriter& json, const char* key, int64_t value, int64_t none) {
    json.Key(key);
    value == none ? json.Null() : json.Number(value);
}

// Splits a comma-separated list into a JSON array of strings, and an empty list gives []. Trace:
// "a,,b" gives "a", "", "b"; "a," gives only "a", because from then equals the size and the loop
// stops.
void TableList(JsonWriter& json, const char* key, const std::string& list) {
    json.Key(key).BeginArray();
    size_t from = 0;
    while (from < list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) {
            comma = list.size();
        }
        json.String(list.substr(from, comma - from));
        from = comma + 1;
    }
    json.EndArray();
}

void WriteRecordJson(JsonWriter& json, const OperationRecord& r) {
    json.BeginObject();
    OptionalNumber(json, "id", r.id, 0);
    json.Key("time").String(r.timeUtc);
    json.Key("utc_offset_minutes").Number(r.utcOffsetMinutes);
    json.Key("bench").String(r.bench);
    json.Key("user").String(r.user);
    json.Key("program").String(r.program);
    json.Key("program_version").String(r.programVersion);
    json.Key("port").String(r.port);
    json.Key("serial");
    // A record without a serial prints null here.
    r.serial ? json.Number(*r.serial) : json.Null();
    OptionalText(json, "radio_type", r.radioType);
    OptionalText(json, "firmware_version", r.firmware);
    OptionalNumber(json, "programming_count", r.programmingCount, -1);
    json.Key("operation").String(r.operation);
    json.Key("dry_run").Bool(r.dryRun);
    json.Key("verify").Bool(r.verify);
    json.Key("result").String(r.result);
    json.Key("exit_status").Number(r.exitStatus);
    OptionalText(json, "error", r.error);
    OptionalText(json, "file", r.file);
    OptionalText(json, "file_sha256", r.fileSha256);
    TableList(json, "tables_written", r.tablesWritten);
    TableList(json, "tables_skipped", r.tablesSkipped);
    OptionalNumber(json, "changed_channels", r.changedChannels, -1);
    OptionalNumber(json, "changed_settings", r.changedSettings, -1);
    OptionalNumber(json, "plan_row", r.planRow, 0);
    OptionalText(json, "plan_file", r.planFile);
    // A zero backup id means no backup was kept; the empty string then becomes null through
    // OptionalText.
    OptionalText(json, "backup", r.backupId != 0 ? StoredBackupId(r.backupId) : "");
    json.Key("duration_ms").Number(r.durationMs);
    json.Key("waiting").Bool(r.waiting);
    json.EndObject();
}

// Formats a UTC offset as sign, hours and minutes: -330 gives "-05:30", 60 gives "+01:00", 0 gives
// "+00:00".
std::string OffsetText(int minutes) {
    char text[16];
    const int a = minutes < 0 ? -minutes : minutes;
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
    return text;
}

// Time with offset, bench, user, operation, serial ("-" when missing), result, exit status and
// port are always present; file, backup, the waiting note and the error are appended only when
// set, so lines can differ in column count.
std::string RecordLine(const OperationRecord& r) {
    std::string line = r.timeUtc + " (" + OffsetText(r.utcOffsetMinutes) + ")\t" + r.bench + "\t" +
                       r.user + "\t" + r.operation + (r.dryRun ? " (dry run)" : "") + "\t" +
                       (r.serial ? std::to_string(*r.serial) : std::string("-")) + "\t" + r.result +
                       "\texit " + std::to_string(r.exitStatus) + "\t" + r.port;
    if (!r.file.empty()) {
        line += "\t" + r.file;
    }
    if (r.backupId != 0) {
        line += "\tbackup " + StoredBackupId(r.backupId);
    }
    if (r.waiting) {
        line += "\t(waiting on this bench)";
    }
    if (!r.error.empty()) {
        line += "\t" + r.error;
    }
    return line;
}

} // namespace

int RunHistoryCommand(const CliOptions& o, CliContext& c) {
    CliHistory history(o);
    int status = EXIT_STATUS_OK;
    if (!history.Usable(c, status)) {
        return status;
    }
    HistoryQuery query;
    // A --serial of 0xFFFFFFFF leaves the query without a serial filter.
    if (o.Given("--serial") && o.serial != 0xFFFFFFFFu) {
        query.serial = o.serial;
    }
    // LocalDayStartUtc fills query.sinceUtc from the --since text; text it cannot read is a usage
    // error, raised before the store is queried.
    if (!o.since.empty() && !LocalDayStartUtc(o.since, query.sinceUtc)) {
        return CliFail(c, EXIT_STATUS_USAGE, "--since: '" + o.since + "' is not a date");
    }
    query.limit = o.limit;

    // The store's records and those still waiting on this bench for it.
    std::string storeProblem;
    const std::vector<OperationRecord> records = history.recorder().History(query, storeProblem);

    if (o.json) {
        JsonWriter json;
        json.BeginObject().Key("store").String(history.recorder().Shown());
        json.Key("records").BeginArray();
        for (const OperationRecord& r : records) {
            WriteRecordJson(json, r);
        }
        json.EndArray().EndObject();
        c.out << json.Text();
    } else {
        for (const OperationRecord& r : records) {
            c.out << RecordLine(r) << '\n';
        }
    }
    // The store problem is reported after the records are printed, and it turns the exit status to
    // failed even though some records were shown.
    if (!storeProblem.empty()) {
        return CliFail(c, EXIT_STATUS_FAILED, storeProblem);
    }
    return EXIT_STATUS_OK;
}
