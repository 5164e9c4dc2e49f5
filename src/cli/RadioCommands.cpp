/*
 * Runs the identify, read and write commands on one radio or on several, and turns each run into
 * an exit status, saved files, a history record and, with --json, a document on standard output.
 * RunRadioCommand loads a write plan first when one is given, then hands the options to RunFleet
 * for several radios or to RunOneRadio for one. Each radio gets its own RadioCommand, whose Run
 * prepares the workspace and port, drives a RadioSession, keeps images and the configuration,
 * records history and writes JSON. Report then copies what the run came to into a RadioRunReport,
 * and WritePlanOut builds the --plan-out file from all the reports once every radio is done. The
 * error line in failure_ is shared by the history record, the JSON document and the report.
 */
#include <algorithm>
#include <utility>

#include "cli/CliCommands.h"
#include "cli/ExitStatus.h"
#include "cli/FailureText.h"
#include "cli/Fleet.h"
#include "cli/HistoryWiring.h"
#include "cli/JsonWriter.h"
#include "cli/RadioJson.h"
#include "cli/RadioSession.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalOutput.h"
#include "cli/TerminalText.h"
#include "cli/Workspace.h"
#include "cli/WriteSafetyReport.h"
#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "files/ConfigFile.h"
#include "files/FileError.h"
#include "files/FleetPlan.h"
#include "files/ImageFiles.h"
#include "files/ImageFolder.h"
#include "files/OutputClaims.h"
#include "model/SettingsFields.h"
#include "operations/OutcomeName.h"
#include "operations/PlanRowApply.h"

namespace {

// True when any channel from index TABLE_CHANNELS up to CHANNEL_COUNT is in use, i.e. when the
// configuration needs the radio's second table; after a write it decides the warning about
// unwritten channels.
bool UsesSecondTable(const ChannelsContext& channels) {
    for (int i = TABLE_CHANNELS; i < CHANNEL_COUNT; ++i) {
        if (channels.channels[i].IsUsed()) {
            return true;
        }
    }
    return false;
}

// After a read the radio's own range set becomes current (added to the list when new).
void SelectRangeFromRadio(Workspace& w) {
    // An invalid range set from the radio leaves the current selection as it was.
    if (w.info.ranges.IsValid()) {
        const int index = w.channels.ranges.Add(w.info.ranges);
        w.channels.ranges.Select(index);
    }
}

// One radio's command. It keeps references to the options and the context, so it must not outlive
// them; Run fills the members that Report later copies out.
class RadioCommand {
public:
    RadioCommand(const CliOptions& options, CliContext& context)
        : o_(options), c_(context), history_(options) {}

    int Run() {
        Workspace w(c_);
        int status = EXIT_STATUS_OK;
        // The history store is checked before anything else, so an unusable store stops the
        // command before any port is opened; NotRun still writes the JSON document.
        if (!history_.Usable(c_, status)) {
            return NotRun(status);
        }
        // Any command other than read or write identifies the radio.
        int32_t mode = MODE_IDENTIFY;
        if (o_.command == "read") {
            mode = MODE_READ;
            // A read fills a new configuration; NewConfig also supplies the captions that go with
            // it.
            w.captions = NewConfig(w.channels, w.settings);
        } else if (o_.command == "write") {
            mode = MODE_WRITE;
            // The file named by the first operand is the configuration to send; when it cannot be
            // used, OpenConfig sets status and failure_.
            if (!OpenConfig(c_, w, o_.operands[0], o_.force, status, &failure_)) {
                return NotRun(status);
            }
        }

        RadioTarget target;
        std::string error;
        // A failing state file counts as a file error (the file exit status), and any other setup
        // failure counts as a failed operation.
        if (!target.Setup(o_.port, o_.device, o_.simulate, o_.simState, error)) {
            if (target.stateFileFailed()) {
                return NotRun(FileFailed(error));
            }
            failure_ = error;
            return NotRun(CliFail(c_, EXIT_STATUS_FAILED, error));
        }
        // The log goes to stderr when stdout carries the result (a JSON document, the
        // configuration itself), nowhere with --quiet.
        std::ostream* log = &c_.out;
        if (o_.json || o_.output == "-") {
            log = &c_.err;
        }
        if (o_.quiet) {
            log = nullptr;
        }
        TerminalOutput output(log, c_.err, c_.progressBar && !o_.quiet,
                              o_.quiet ? nullptr : c_.progress);
        // Verbose or trace shows the exchanges, and only trace adds the traffic lines.
        RadioSession session(w.channels, w.settings, w.info, output, o_.verbose || o_.trace,
                             o_.trace);
        session.driver().language = o_.language;
        if (mode == MODE_WRITE) {
            ApplyWriteSafety(o_, session.driver());
            history_.KeepBackups(session.driver());
            if (c_.plan != nullptr) {
                const FleetPlan& plan = *c_.plan;
                // With write --plan, the driver calls this with the identified radio's info, and
                // the plan row for its serial is applied to the workspace. The lambda holds
                // references to plan and w, which stay alive until Run returns.
                session.driver().planHook = [&plan, &w, this](const TInfoContext& info) {
                    return ApplyPlanRow(plan, info.serial_number, w.channels, w.settings,
                                        w.captions, o_.language);
                };
            }
        }
        // Blocks until the driver finishes or c_.cancel is set.
        session.Run(mode, target.port(), c_.cancel);
        const OperationDriver& driver = std::as_const(session).driver();
        outcome_ = driver.Outcome();
        plan_ = driver.AppliedPlan();
        // serial_ is set only once block 0 was read; otherwise Named uses "unknown".
        if (w.info.has_block0) {
            serial_ = SerialFolderName(w.info.serial_number);
        }

        // Identify prints the radio's report on stdout unless the JSON document carries it.
        if (mode == MODE_IDENTIFY && w.info.has_block0 && !o_.json) {
            c_.out << TerminalText(w.info.BuildReport(o_.language));
        }
        // OutcomeStatus prints the failure and sets failure_ for every outcome but Succeeded. File
        // errors go into fileStatus on their own, so an operation failure takes priority over
        // them.
        status = OutcomeStatus(driver, w);
        int fileStatus = EXIT_STATUS_OK;
        if (mode == MODE_READ) {
            // A TableError read still yields the raw tables, so its images are kept, but the
            // configuration is saved only after a full success.
            const bool tables = driver.Outcome() == OperationOutcome::Succeeded ||
                                driver.Outcome() == OperationOutcome::TableError;
            // Claimed comes first: a name clash with another radio skips the images and the
            // configuration alike.
            if (tables && Claimed(fileStatus)) {
                KeepImages(driver, fileStatus);
                if (driver.Outcome() == OperationOutcome::Succeeded) {
                    TakePlanRow(w);
                    SelectRangeFromRadio(w);
                    // The captions are rebuilt for the options this radio reports.
                    w.captions = FlagCaptionsForOptions(w.info.options);
                    if (o_.output == "-") {
                        WriteConfigToOutput(w, fileStatus);
                    } else {
                        SaveConfig(c_, w, Named(o_.output), fileStatus, &failure_);
                    }
                }
            }
        } else if (mode == MODE_WRITE) {
            ReportWriteFailure(o_, driver, c_.err);
            // A successful dry run lists each planned change on stdout, one line each, unless JSON
            // is wanted.
            if (o_.dryRun && driver.Outcome() == OperationOutcome::Succeeded && !o_.json) {
                for (const ConfigDifference& d : driver.PlannedChanges().items) {
                    WriteTerminalLine(c_.out, TerminalText(DifferenceLine(d)));
                }
            }
            if (!o_.images.empty() && driver.TablesListed() && Claimed(fileStatus)) {
                KeepImages(driver, fileStatus);
            }
            // The file uses channels from the second table's range, but the radio has no second
            // table, so those channels were not sent.
            if (driver.TablesListed() && !driver.SecondTable() && UsesSecondTable(w.channels)) {
                CliWarn(c_,
                        "the radio has no table for channels 100-199; the channels 100-199 of " +
                            o_.operands[0] + " were not written");
            }
        }
        // Closing the target can still fail after a successful operation; that failure counts as a
        // file error.
        if (!target.Finish(error)) {
            fileStatus = FileFailed(error);
        }
        // The first failure wins. For example, a failed operation plus a failed finish gives
        // EXIT_STATUS_FAILED, not the file status.
        status = status != EXIT_STATUS_OK ? status : fileStatus;
        // The file the history names: the input file for a write, the expanded -o name for a read
        // to a file, and nothing for identify or -o -.
        std::string file;
        if (mode == MODE_WRITE) {
            file = o_.operands[0];
        } else if (mode == MODE_READ && o_.output != "-") {
            file = Named(o_.output);
        }
        history_.Record(c_, driver, file, status, failure_);
        if (o_.json) {
            // Written after the history record, so exit_status includes file failures;
            // output.Lines() is the log collected during the run.
            WriteJson(SummaryOf(driver), &w.info, output.Lines(), status);
        }
        return status;
    }

    // What the run came to, for the summary of several radios.
    void Report(RadioRunReport& report, int status) const {
        report.status = status;
        report.result = OutcomeName(outcome_);
        report.serial = serial_;
        report.reason = failure_;
        report.plan = plan_;
        report.planRow = planRow_;
        report.serialNumber = serialNumber_;
        report.planValues = planValues_;
    }

private:
    // read --plan-out: the radio's row of the plan to write.
    void TakePlanRow(const Workspace& w) {
        // Without --plan-out or an identified radio, planRow_ stays false and WritePlanOut leaves
        // this radio out.
        if (o_.planOut.empty() || !w.info.has_block0) {
            return;
        }
        planRow_ = true;
        serialNumber_ = w.info.serial_number;
        for (const std::string& name : o_.planFields) {
            // One decimal value per field, in the order of o_.planFields, the same list
            // WritePlanOut passes to FleetPlanText.
            planValues_.push_back(
                std::to_string(GetSettingValue(w.settings, *FindSettingField(name))));
        }
    }

    // A file or folder name with {serial} and {port} put in. Radios without a serial number
    // are told apart by their port.
    std::string Named(const std::string& pattern) const {
        // For example, with the port label COM33 and no serial reported, the serial part becomes
        // SerialFolderName(NO_SERIAL) + "-COM33", so two such radios get different names.
        std::string serial = serial_.empty() ? "unknown" : serial_;
        if (serial_ == SerialFolderName(NO_SERIAL)) {
            serial += "-" + RadioLabel(o_);
        }
        return ExpandRadioName(pattern, RadioLabel(o_), serial);
    }

    // Among several radios at once: whether this radio may write its files (the -o file and
    // the --images folder), which no other radio of the run has written. A clash fails this
    // radio's outputs, all of them, and never replaces the other radio's.
    bool Claimed(int& status) {
        // An unset -o or "-" (stdout) claims no path.
        std::vector<std::filesystem::path> outputs;
        if (!o_.output.empty() && o_.output != "-") {
            outputs.emplace_back(Named(o_.output));
        }
        if (!o_.images.empty()) {
            outputs.emplace_back(Named(o_.images));
        }
        std::filesystem::path clash;
        std::string heldBy;
        // Without a claims registry everything is claimed. On a clash, Claim fills clash and
        // heldBy for the message.
        if (c_.claims == nullptr || c_.claims->Claim(outputs, RadioLabel(o_), clash, heldBy)) {
            return true;
        }
        status = FileFailed("'" + PathText(clash) + "' is the name of an output of " + heldBy +
                            " as well (the same serial number?): nothing of this radio was "
                            "saved, so as not to replace what that radio saved; name the "
                            "outputs with {port}");
        return false;
    }

    // Writes the images of the last read or write into the --images directory.
    void KeepImages(const OperationDriver& driver, int& status) {
        if (o_.images.empty() || !driver.TablesListed()) {
            return;
        }
        // The folder is written as a whole: never some images of this run beside older ones.
        ImageSet images;
        // Each array is copied at its full fixed size. The second table is copied even when the
        // radio has none, and hasChannels100_199 records whether it is real.
        std::copy_n(driver.Buffer(BUFFER_CHANNELS_0_99), images.channels0_99.size(),
                    images.channels0_99.begin());
        std::copy_n(driver.Buffer(BUFFER_CHANNELS_100_199), images.channels100_199.size(),
                    images.channels100_199.begin());
        std::copy_n(driver.Buffer(BUFFER_SETTINGS), images.settings.size(),
                    images.settings.begin());
        images.hasChannels100_199 = driver.SecondTable();
        // A folder write error becomes this radio's file failure instead of leaving Run as an
        // exception.
        try {
            WriteImageFolder(Named(o_.images), images);
        } catch (const FileError& e) {
            status = FileFailed(e.what());
        }
    }

    // A file that could not be read or written; the first such error is the document's.
    int FileFailed(const std::string& message) {
        // Later file errors are still printed by CliFail, but only the first becomes failure_.
        if (failure_.empty()) {
            failure_ = message;
        }
        return CliFail(c_, EXIT_STATUS_FILE, message);
    }

    // The configuration file's text on standard output (-o -).
    void WriteConfigToOutput(Workspace& w, int& status) {
        try {
            // Building the text can throw FileError, which is turned into a file failure here.
            c_.out << ConfigDocumentText(w.channels, w.settings, w.captions);
        } catch (const FileError& e) {
            status = FileFailed(std::string("standard output: ") + e.what());
            return;
        }
        // A write error on stdout, such as a closed pipe, may show only at the flush, so the
        // stream state is checked after it.
        c_.out.flush();
        if (!c_.out) {
            status = FileFailed("standard output: the configuration could not be written");
        }
    }

    // A command that ended before its operation began: with --json its document still says
    // what went wrong.
    int NotRun(int status) {
        if (o_.json) {
            // Summary{} has outcome NotRun, so the document reports "not run" with no radio and an
            // empty log.
            WriteJson(Summary{}, nullptr, {}, status);
        }
        return status;
    }

    // What the document says of the operation.
    struct Summary {
        OperationOutcome outcome = OperationOutcome::NotRun;
        int linkError = 0;
        int port = 0;
        bool secondTable = false;
    };

    static Summary SummaryOf(const OperationDriver& driver) {
        return Summary{driver.Outcome(), driver.LinkError(), driver.port_number,
                       driver.SecondTable()};
    }

    // status is a reference: a failed stdout write turns EXIT_STATUS_OK into the file status, but
    // never replaces an earlier failure.
    void WriteJson(const Summary& summary, const TInfoContext* info,
                   const std::vector<std::string>& log, int& status) {
        JsonWriter json;
        json.BeginObject();
        json.Key("command").String(o_.command);
        json.Key("result").String(OutcomeName(summary.outcome));
        json.Key("exit_status").Number(status);
        json.Key("error");
        if (failure_.empty()) {
            json.Null();
        } else {
            json.String(failure_);
        }
        json.Key("link_error");
        // Link error 0 means none and is written as null.
        if (summary.linkError != 0) {
            json.Number(summary.linkError);
        } else {
            json.Null();
        }
        json.Key("port").Number(summary.port);
        // "file" and "second_table" are written only for read and write.
        if (o_.command == "read" || o_.command == "write") {
            json.Key("file").String(o_.command == "read" ? Named(o_.output) : o_.operands[0]);
            json.Key("second_table").Bool(summary.secondTable);
        }
        if (!o_.plan.empty()) {
            json.Key("plan");
            WritePlanJson(json, plan_);
        }
        json.Key("radio");
        // The radio object appears only once block 0 was identified; otherwise it is null.
        if (info != nullptr && info->has_block0) {
            WriteRadioJson(json, *info);
        } else {
            json.Null();
        }
        json.Key("log").BeginArray();
        for (const std::string& line : log) {
            json.String(line);
        }
        json.EndArray();
        json.EndObject();
        c_.out << json.Text();
        c_.out.flush();
        if (!c_.out && status == EXIT_STATUS_OK) {
            status =
                CliFail(c_, EXIT_STATUS_FILE, "standard output: the document could not be written");
        }
    }

    // Why a write was refused, from what the identification found.
    std::string RefusalText(const Workspace& w, const OperationDriver& driver) {
        // A plan refusal has three causes: the radio reports no serial, its serial has no row, or
        // that row's file could not be used.
        if (driver.Refusal() == WriteRefusal::Plan && c_.plan != nullptr) {
            const std::string plan = PathText(c_.plan->path);
            if (w.info.serial_number == NO_SERIAL) {
                return "write refused: the radio reports no serial number, so the plan " + plan +
                       " has no row for it; nothing was sent";
            }
            const FleetPlanRow* row = c_.plan->Find(w.info.serial_number);
            if (row == nullptr) {
                return "write refused: serial " + std::to_string(w.info.serial_number) +
                       " is not in the plan " + plan + "; nothing was sent";
            }
            return "write refused: the file " + row->file + " of row " + std::to_string(row->row) +
                   " of " + plan + " could not be used (see the log above); nothing was sent";
        }
        // For any other refusal, every reason found is collected and joined by "; and ", e.g.
        // "write refused: A; and B".
        std::vector<std::string> reasons;
        const FreqRange* current = w.channels.ranges.current();
        // No current range set counts as a mismatch and is shown as "none".
        if (current == nullptr || !w.info.ranges.Equals(*current)) {
            reasons.push_back("the radio's frequency ranges (" + RangeSetMhzText(w.info.ranges) +
                              ") differ from those of " + o_.operands[0] + " (" +
                              (current != nullptr ? RangeSetMhzText(*current) : "none") +
                              "); write a configuration made for the radio's ranges");
        }
        if (!w.info.IsProgrammerAccepted(w.info.programmer_id)) {
            std::string reason = "the radio requires another programmer [" +
                                 TerminalText(w.info.programmer_id) + "]";
            if (!o_.secondType) {
                reason += "; --second-type also accepts the alternative identifier";
            }
            reasons.push_back(reason);
        }
        // When no identification reason applies, the image build failed. The channels' error is
        // shown first, then the settings' error, whichever is set.
        if (reasons.empty()) {
            std::string reason = "a table image could not be built";
            const std::string& detail =
                !w.channels.lastError.empty() ? w.channels.lastError : w.settings.lastError;
            if (!detail.empty()) {
                reason += ": " + TerminalText(detail);
            }
            reasons.push_back(reason);
        }
        std::string text = "write refused: ";
        for (size_t i = 0; i < reasons.size(); ++i) {
            text += (i > 0 ? "; and " : "") + reasons[i];
        }
        return text;
    }

    // Unlike FileFailed, this overwrites failure_. In Run it is reached through OutcomeStatus
    // before any file error of the operation, so the operation's line is what stays.
    int Failed(const std::string& message) {
        failure_ = message;
        return CliFail(c_, EXIT_STATUS_FAILED, message);
    }

    int OutcomeStatus(const OperationDriver& driver, const Workspace& w) {
        if (driver.Outcome() == OperationOutcome::Succeeded) {
            return EXIT_STATUS_OK;
        }
        if (driver.Outcome() == OperationOutcome::Refused) {
            return Failed(RefusalText(w, driver));
        }
        // Any outcome that is neither a success nor a refusal gets the generic failure text for
        // the command.
        return Failed(OperationFailureText(o_.command, driver));
    }

    const CliOptions& o_;
    CliContext& c_;
    std::string failure_; // the error line of a failed operation
    OperationOutcome outcome_ = OperationOutcome::NotRun;
    std::string serial_; // of the identified radio, as backups name it
    CliHistory history_;
    // plan_ holds what the plan applied. The next three fields hold this radio's --plan-out row,
    // which exists only when planRow_ is true.
    PlanApplied plan_;
    bool planRow_ = false;
    uint32_t serialNumber_ = 0;
    std::vector<std::string> planValues_;
};

} // namespace

// report is optional. Report reads the members that Run has just filled, so it must come after
// Run.
int RunOneRadio(const CliOptions& o, CliContext& c, RadioRunReport* report) {
    RadioCommand command(o, c);
    const int status = command.Run();
    if (report != nullptr) {
        command.Report(*report, status);
    }
    return status;
}

namespace {

// write --plan: the plan read and checked before any radio is touched; false with status set
// when it cannot be used.
bool LoadPlan(const CliOptions& o, CliContext& c, FleetPlan& plan, int& status) {
    try {
        // PlanCheck{o.force} passes --force to the plan check. An unreadable file throws and gives
        // the file status; a read plan with problems is handled below.
        plan = ReadFleetPlan(o.plan, PlanCheck{o.force});
    } catch (const FileError& e) {
        status = CliFail(c, EXIT_STATUS_FILE, o.plan + ": " + e.what());
        return false;
    }
    if (plan.ok()) {
        return true;
    }
    // Each problem is printed with the tool's prefix, followed by a summary line that counts them;
    // no radio is touched.
    WriteProblemLines(c.err, "zorvex-cli: ", plan.problems.size(),
                      [&](size_t i) { return o.plan + ": " + PlanProblemText(plan.problems[i]); });
    const std::string summary = o.plan + ": " + std::to_string(plan.problems.size()) +
                                " problem(s) in the plan; nothing was sent to any radio";
    status = CliFail(c, EXIT_STATUS_FILE, summary);
    if (o.json) {
        // The document still says why no radio ran.
        JsonWriter json;
        // The document has the same shape as a fleet run's, with an empty radios array.
        json.BeginObject().Key("command").String(o.command).Key("exit_status").Number(status);
        json.Key("error").String(summary).Key("plan_problems").BeginArray();
        for (const PlanProblem& problem : plan.problems) {
            json.String(PlanProblemText(problem));
        }
        json.EndArray().Key("radios").BeginArray().EndArray().EndObject();
        c.out << json.Text();
    }
    return false;
}

// read --plan-out: the plan of the radios read.
int WritePlanOut(const CliOptions& o, CliContext& c, const std::vector<RadioRunReport>& reports) {
    std::vector<PlanOutRow> rows;
    for (const RadioRunReport& r : reports) {
        // Only radios with a row taken by TakePlanRow contribute; a radio that reports no serial
        // is warned about and skipped.
        if (!r.planRow) {
            continue;
        }
        if (r.serialNumber == NO_SERIAL) {
            CliWarn(c, r.label + ": the radio reports no serial number; it is left out of " +
                           o.planOut);
            continue;
        }
        rows.push_back({r.serialNumber, r.planValues});
    }
    try {
        // The file is replaced as a whole, even when no row remains.
        WriteFileAtomically(o.planOut, FleetPlanText(o.planFields, rows));
    } catch (const FileError& e) {
        return CliFail(c, EXIT_STATUS_FILE, o.planOut + ": " + e.what());
    }
    return EXIT_STATUS_OK;
}

} // namespace

int RunRadioCommand(const CliOptions& o, CliContext& c) {
    FleetPlan plan;
    // The plan pointer goes into a copy of the context, so the caller's context never points at
    // this local plan, which lives until the whole run ends.
    CliContext context = c;
    if (o.command == "write" && !o.plan.empty()) {
        int status = EXIT_STATUS_OK;
        if (!LoadPlan(o, c, plan, status)) {
            return status;
        }
        context.plan = &plan;
    }
    std::vector<RadioRunReport> reports;
    int status = EXIT_STATUS_OK;
    // Several radios run through RunFleet, which fills the reports; a single radio gets one report
    // labelled with its port.
    if (o.RadioCount() > 1) {
        status = RunFleet(o, context, &reports);
    } else {
        reports.emplace_back();
        reports.back().label = RadioLabel(o);
        status = RunOneRadio(o, context, &reports.back());
    }
    // The plan file is written even when a radio failed; its own failure counts only when
    // everything else succeeded.
    if (!o.planOut.empty()) {
        const int planStatus = WritePlanOut(o, c, reports);
        status = status != EXIT_STATUS_OK ? status : planStatus;
    }
    return status;
}
