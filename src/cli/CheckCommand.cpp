/*
 * Implements the check command for a configuration file and for a fleet plan. RunCheckCommand
 * opens the file with the same loader and range list the other commands use. It reports each parse
 * problem and each channel dropped for lying outside the selected range, as lines or JSON, with
 * exit status 1 when there is any. RunPlanCheckCommand reads the plan, then runs RunCheckCommand
 * on each file the rows name and on the template, buffering their lines so they follow the plan's
 * own. Enum kinds map to fixed snake_case names for JSON.
 */
#include "cli/CheckCommand.h"

#include "cli/ExitStatus.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalText.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "files/FileError.h"
#include "files/FleetPlan.h"
#include "files/RangeListFile.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"
#include <set>
#include <sstream>

// For example, "radio.xml:12: text"; a problem with no line (0 or less) gives "radio.xml: text".
std::string ConfigProblemLine(const std::string& file, const ConfigProblem& problem) {
    std::string line = file + ":";
    if (problem.line > 0) {
        line += std::to_string(problem.line) + ":";
    }
    return line + " " + ConfigProblemText(problem);
}

namespace {

const char* ProblemKindName(ConfigProblemKind kind) {
    // Values outside the listed kinds fall through to "other".
    switch (kind) {
    case ConfigProblemKind::NotANumber:
        return "not_a_number";
    case ConfigProblemKind::UnknownElement:
        return "unknown_element";
    case ConfigProblemKind::RepeatedElement:
        return "repeated_element";
    case ConfigProblemKind::ChannelWithoutSlot:
        return "channel_without_slot";
    case ConfigProblemKind::SlotOutOfRange:
        return "slot_out_of_range";
    case ConfigProblemKind::SlotRepeated:
        return "slot_repeated";
    case ConfigProblemKind::Utf8DeclaredAs1251:
        return "utf8_declared_as_windows_1251";
    }
    return "other";
}

void WriteCheckJson(std::ostream& out, const std::string& file, const ConfigOpenResult& result) {
    JsonWriter json;
    json.BeginObject().Key("file").String(file).Key("problems").BeginArray();
    for (const ConfigProblem& p : result.problems) {
        json.BeginObject();
        json.Key("line");
        // A line of 0 or less and a negative channel become null, meaning the problem has none.
        p.line > 0 ? json.Number(p.line) : json.Null();
        json.Key("kind").String(ProblemKindName(p.kind));
        json.Key("channel");
        p.channel >= 0 ? json.Number(p.channel) : json.Null();
        json.Key("element").String(p.element);
        json.Key("field").String(p.field);
        json.Key("text").String(p.text);
        json.Key("read_as").String(p.readAs);
        json.Key("message").String(ConfigProblemText(p));
        json.EndObject();
    }
    json.EndArray().Key("removed").BeginArray();
    for (const RemovedChannel& c : result.removed) {
        json.BeginObject().Key("slot").Number(c.slot).Key("freq_rx").Number(c.freq_rx);
        json.Key("freq_tx").Number(c.freq_tx).EndObject();
    }
    json.EndArray().EndObject();
    out << json.Text();
}

} // namespace

int RunCheckCommand(const std::string& file, CliContext& context, bool json) {
    // The same range list as the other commands, read only.
    ChannelsContext channels;
    // The list is only loaded, never saved. Range 0 is selected so OpenConfigFile judges each
    // channel against it; channels outside it come back in result.removed.
    LoadRangeListFile(channels.ranges, LocateRangeList(context.exeDir).readFrom);
    channels.ranges.Select(0);
    SettingsContext settings;
    FlagCaptions captions = DefaultFlagCaptions();
    ConfigOpenResult result;
    // A file that cannot be opened returns exit status 3 before anything goes to out.
    try {
        result = OpenConfigFile(file, channels, settings, captions);
    } catch (const FileError& e) {
        return CliFail(context, EXIT_STATUS_FILE, file + ": " + e.what());
    }
    // Removed channels count as problems too: either list non-empty gives 1.
    const int status =
        result.problems.empty() && result.removed.empty() ? EXIT_STATUS_OK : EXIT_STATUS_FAILED;
    if (json) {
        WriteCheckJson(context.out, file, result);
        return status;
    }
    WriteProblemLines(context.out, "", result.problems.size(),
                      [&](size_t i) { return ConfigProblemLine(file, result.problems[i]); });
    WriteProblemLines(context.out, "", result.removed.size(), [&](size_t i) {
        const RemovedChannel& c = result.removed[i];
        return file + ": channel " + std::to_string(c.slot) + ": outside the range set (rx " +
               std::to_string(c.freq_rx) + " Hz, tx " + std::to_string(c.freq_tx) + " Hz), removed";
    });
    return status;
}

namespace {

const char* PlanProblemKindName(PlanProblemKind kind) {
    switch (kind) {
    case PlanProblemKind::NoHeader:
        return "no_header";
    case PlanProblemKind::NoSeparator:
        return "no_separator";
    case PlanProblemKind::UnterminatedQuote:
        return "unterminated_quote";
    case PlanProblemKind::TextAfterQuote:
        return "text_after_quote";
    case PlanProblemKind::UnknownColumn:
        return "unknown_column";
    case PlanProblemKind::DuplicateColumn:
        return "duplicate_column";
    case PlanProblemKind::MissingSerial:
        return "missing_serial_column";
    case PlanProblemKind::NoRows:
        return "no_rows";
    case PlanProblemKind::CellCount:
        return "cell_count";
    case PlanProblemKind::EmptySerial:
        return "empty_serial";
    case PlanProblemKind::NotSerial:
        return "not_a_serial";
    case PlanProblemKind::DuplicateSerial:
        return "duplicate_serial";
    case PlanProblemKind::NotANumber:
        return "not_a_number";
    case PlanProblemKind::OutOfRange:
        return "out_of_range";
    case PlanProblemKind::NotYesNo:
        return "not_yes_no";
    case PlanProblemKind::NotAChoice:
        return "not_a_choice";
    case PlanProblemKind::BeepOrder:
        return "beep_order";
    case PlanProblemKind::DuplicateId:
        return "duplicate_id";
    case PlanProblemKind::FileMissing:
        return "file_missing";
    }
    return "other";
}

} // namespace

int RunPlanCheckCommand(const CliOptions& o, CliContext& c) {
    FleetPlan plan;
    try {
        // With --force the plan check lets two radios share an ID.
        plan = ReadFleetPlan(o.plan, PlanCheck{o.force});
    } catch (const FileError& e) {
        return CliFail(c, EXIT_STATUS_FILE, o.plan + ": " + e.what());
    }
    // The configuration files: each row's File once, then the template.
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const FleetPlanRow& row : plan.rows) {
        // seen keeps the first row naming each File text, so a file named by many rows is checked
        // once; FileOf resolves the name as the plan sees it.
        if (!row.file.empty() && seen.insert(row.file).second) {
            files.push_back(PathText(plan.FileOf(row)));
        }
    }
    // The template operand, when given, is checked last.
    if (!o.operands.empty()) {
        files.push_back(o.operands[0]);
    }
    int fileStatus = EXIT_STATUS_OK;
    std::ostringstream fileLines;
    for (const std::string& file : files) {
        // Each file's lines go into the buffer, while open failures still reach the real error
        // stream; the remaining context fields keep their defaults.
        CliContext quiet{fileLines, c.err, c.exeDir};
        // max keeps the worst status, since 0 < 1 < 3: files giving 0, 1 and 3 leave 3.
        fileStatus = std::max(fileStatus, RunCheckCommand(file, quiet, false));
    }
    // Plan problems give 3 even when every file is fine; otherwise the files' worst status stands.
    const int status = !plan.ok() ? EXIT_STATUS_FILE : fileStatus;
    if (o.json) {
        JsonWriter json;
        json.BeginObject().Key("plan").String(o.plan).Key("radios").Number(
            static_cast<int64_t>(plan.rows.size()));
        json.Key("problems").BeginArray();
        for (const PlanProblem& p : plan.problems) {
            json.BeginObject().Key("row").Number(p.row).Key("column").String(p.column);
            json.Key("value").String(p.value).Key("kind").String(PlanProblemKindName(p.kind));
            json.Key("message").String(PlanProblemText(p)).EndObject();
        }
        json.EndArray().Key("file_problems").BeginArray();
        // Each buffered line of the file checks becomes one JSON string.
        std::istringstream lines(fileLines.str());
        for (std::string line; std::getline(lines, line);) {
            json.String(line);
        }
        json.EndArray().EndObject();
        c.out << json.Text();
        return status;
    }
    WriteProblemLines(c.out, "", plan.problems.size(),
                      [&](size_t i) { return o.plan + ": " + PlanProblemText(plan.problems[i]); });
    // The summary comes only when the plan has no problems. It names every column but the serial
    // one: Serial,ID,Power gives "values: ID, Power".
    if (plan.ok()) {
        std::string columns;
        for (const std::string& column : plan.columns) {
            if (column != PLAN_SERIAL_COLUMN && !column.empty()) {
                columns += (columns.empty() ? "" : ", ") + column;
            }
        }
        WriteTerminalLine(c.out, o.plan + ": " + std::to_string(plan.rows.size()) + " radio(s)" +
                                     (columns.empty() ? std::string() : "; values: " + columns));
    }
    // The file checks' lines follow the plan's, in the order the files were collected.
    c.out << fileLines.str();
    return status;
}
