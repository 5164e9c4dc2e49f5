/*
 * Turns the argument list into a CliOptions in two passes. The first pass walks the arguments in
 * order, classifying each as an operand (command, subcommand, then positional) or as an option
 * looked up in the OPTIONS table; the option's apply function stores its value at once. Once the
 * command is known, FindCommand picks its COMMANDS row and each option given is checked against
 * the commands its row names. CheckCombination then enforces the rules that span several options,
 * and the operand count. Parsing stops at the first problem, which comes back as a message in
 * error.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "link/ComPorts.h"

#include "files/FleetPlan.h"

namespace {

// ---- The commands

struct CommandRow {
    // The command as typed; a command with subcommands has one row per subcommand, as image build
    // and image parse do.
    const char* name;
    const char* subcommand; // "" for a command without subcommands
    size_t operands;        // exactly this many positional arguments
    const char* form;       // what they are, for the error message
    bool radio;             // talks to a radio: needs exactly one of --port, --device, --simulate
};

const CommandRow COMMANDS[] = {
    {"ports", "", 0, "", false},
    {"info", "", 0, "", true},
    {"read", "", 0, "", true},
    {"write", "", 1, "FILE.xml", true},
    {"export", "", 2, "FILE.xml OUT.xlsx|OUT.csv", false},
    {"import", "", 2, "FILE.xml IN.csv -o NEW.xml", false},
    {"image", "build", 2, "FILE.xml DIR", false},
    {"image", "parse", 2, "DIR FILE.xml", false},
    {"check", "", 1, "FILE.xml", false},
    {"restore", "", 1, "BACKUP_DIR or store:N", true},
    {"backups", "", 0, "", false},
    {"history", "", 0, "", false},
    {"diff", "", 2, "A B (each a FILE.xml, an image directory or radio)", false},
};

// diff talks to a radio only when one of its sides is the word radio.
bool DiffNeedsRadio(const CliOptions& o) {
    return o.command == "diff" &&
           std::find(o.operands.begin(), o.operands.end(), "radio") != o.operands.end();
}

// True only for a name that has a row with a non-empty subcommand; in this table that is image.
// AddOperand uses it to take the second bare word as the subcommand.
bool HasSubcommands(const std::string& command) {
    return std::any_of(std::begin(COMMANDS), std::end(COMMANDS), [&](const CommandRow& c) {
        return command == c.name && c.subcommand[0] != '\0';
    });
}

// Both names must match exactly; a command without subcommands has subcommand "".
const CommandRow* FindCommand(const std::string& command, const std::string& subcommand) {
    for (const CommandRow& c : COMMANDS) {
        if (command == c.name && subcommand == c.subcommand) {
            return &c;
        }
    }
    return nullptr;
}

// Checks the name alone, so 'image' with any subcommand or none passes here.
bool KnownCommand(const std::string& command) {
    return std::any_of(std::begin(COMMANDS), std::end(COMMANDS),
                       [&](const CommandRow& c) { return command == c.name; });
}

// ---- The options

bool ParsePortNumber(const std::string& text, int& port) {
    // Three digits at most keep atoi in range. Leading zeros pass ('007' is port 7), signs and
    // spaces do not, and 0 or 256..999 fail the range test.
    if (text.empty() || text.size() > 3) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    port = std::atoi(text.c_str());
    return port >= 1 && port <= 255;
}

bool ApplyPort(CliOptions& o, const std::string& v, std::string& error) {
    if (!ParsePortNumber(v, o.port)) {
        error = "--port: '" + v + "' is not a COM port number 1..255";
        return false;
    }
    // port keeps the last value given; ports keeps every one, in order, for runs with several
    // radios.
    o.ports.push_back(o.port);
    return true;
}

bool ApplyDevice(CliOptions& o, const std::string& v, std::string& error) {
    if (v.empty()) {
        error = "--device: empty path";
        return false;
    }
    // As for ports: device holds the last path, devices all of them in order.
    o.device = v;
    o.devices.push_back(v);
    return true;
}

// ok is the option's own predicate on the parsed version; into is written only when both parsing
// and ok succeed.
bool ApplyVersion(const char* option, const std::string& v, uint16_t& into, bool ok(uint16_t),
                  std::string& error) {
    uint16_t version = 0;
    if (!ParseVersionText(v, version) || !ok(version)) {
        error = std::string(option) + ": unsupported version '" + v + "'";
        return false;
    }
    into = version;
    return true;
}

// One row per option. commands: the command names (with subcommand, "image build") it is
// for, separated by '|'; nullptr for every command. valueName: nullptr for a switch.
struct OptionRow {
    const char* longName;
    char shortName;
    const char* valueName;
    // Matched by OptionFitsCommand against CommandName(), so an entry for an image subcommand must
    // be spelled 'image build'.
    const char* commands;
    // Stores the value into the options, or returns false with error set. The switch lambdas
    // return the result of assigning true.
    bool (*apply)(CliOptions& options, const std::string& value, std::string& error);
};

// diff is included so a side named radio can use these; CheckCombination refuses them when neither
// side is radio.
const char* const RADIO = "info|read|write|restore|diff";

// FindLong and FindShort return the first matching row, so each long and each short name must stay
// unique.
const OptionRow OPTIONS[] = {
    {"--help", 'h', nullptr, nullptr,
     [](CliOptions& o, const std::string&, std::string&) { return o.help = true; }},
    {"--version", 'V', nullptr, nullptr,
     [](CliOptions& o, const std::string&, std::string&) { return o.version = true; }},
    {"--quiet", 'q', nullptr, nullptr,
     [](CliOptions& o, const std::string&, std::string&) { return o.quiet = true; }},
    {"--verbose", 'v', nullptr, RADIO,
     [](CliOptions& o, const std::string&, std::string&) { return o.verbose = true; }},
    {"--trace", 0, nullptr, RADIO,
     [](CliOptions& o, const std::string&, std::string&) { return o.trace = true; }},
    {"--json", 0, nullptr, "ports|info|read|write|check|diff|backups|history",
     [](CliOptions& o, const std::string&, std::string&) { return o.json = true; }},
    {"--port", 'p', "N", RADIO, ApplyPort},
    {"--device", 'd', "PATH", RADIO, ApplyDevice},
    {"--simulate", 0, nullptr, RADIO,
     [](CliOptions& o, const std::string&, std::string&) { return o.simulate = true; }},
    {"--sim-state", 0, "FILE", RADIO,
     [](CliOptions& o, const std::string& v, std::string&) {
         o.simState = v;
         return true;
     }},
    {"--second-type", 0, nullptr, RADIO,
     [](CliOptions& o, const std::string&, std::string&) { return o.secondType = true; }},
    {"--no-backup", 0, nullptr, "write|restore",
     [](CliOptions& o, const std::string&, std::string&) { return o.noBackup = true; }},
    {"--no-verify", 0, nullptr, "write|restore",
     [](CliOptions& o, const std::string&, std::string&) { return o.noVerify = true; }},
    {"--backup-dir", 0, "DIR", "write|restore|backups",
     [](CliOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) {
             e = "--backup-dir: empty path";
             return false;
         }
         o.backupDir = v;
         return true;
     }},
    {"--dry-run", 0, nullptr, "write",
     [](CliOptions& o, const std::string&, std::string&) { return o.dryRun = true; }},
    {"--serial", 0, "N", "backups|history",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // no-serial is stored as 0xFFFFFFFF. A number must be one to ten digits and below that
         // value, so 4294967295 itself is refused; the ten-digit limit keeps strtoull within
         // range.
         if (v == "no-serial") {
             o.serial = 0xFFFFFFFFu;
         } else if (v.empty() || v.size() > 10 ||
                    v.find_first_not_of("0123456789") != std::string::npos ||
                    std::strtoull(v.c_str(), nullptr, 10) >= 0xFFFFFFFFull) {
             e = "--serial: '" + v + "' is not a serial number";
             return false;
         } else {
             o.serial = static_cast<uint32_t>(std::strtoull(v.c_str(), nullptr, 10));
         }
         return true;
     }},
    {"--store", 0, "URL", nullptr,
     [](CliOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) {
             e = "--store: empty location";
             return false;
         }
         o.store = v;
         return true;
     }},
    {"--lang", 0, "LANG", nullptr,
     [](CliOptions& o, const std::string& v, std::string& e) {
         if (!ParseLanguage(v, o.language)) {
             e = "--lang: unknown language '" + v + "' (ru or en)";
             return false;
         }
         return true;
     }},
    {"--since", 0, "YYYY-MM-DD", "history",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // Only the shape is checked: ten characters, dashes at positions 4 and 7, otherwise
         // digits.
         if (v.size() != 10 || v[4] != '-' || v[7] != '-' ||
             v.find_first_not_of("0123456789-") != std::string::npos) {
             e = "--since: '" + v + "' is not a date YYYY-MM-DD";
             return false;
         }
         o.since = v;
         return true;
     }},
    {"--limit", 0, "N", "history",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // Nine digits at most keep the value below 10^9, well inside strtoll's range; 0 is
         // accepted.
         if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) {
             e = "--limit: '" + v + "' is not a number of records";
             return false;
         }
         o.limit = std::strtoll(v.c_str(), nullptr, 10);
         return true;
     }},
    {"--import-folders", 0, nullptr, "backups",
     [](CliOptions& o, const std::string&, std::string&) { return o.importFolders = true; }},
    {"--plan", 0, "PLAN.csv", "write|check",
     [](CliOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) {
             e = "--plan: empty path";
             return false;
         }
         o.plan = v;
         return true;
     }},
    {"--plan-out", 0, "PLAN.csv", "read",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // '-' is refused with the empty name: the plan must go to a named file.
         if (v.empty() || v == "-") {
             e = "--plan-out: give a file name";
             return false;
         }
         o.planOut = v;
         return true;
     }},
    {"--plan-fields", 0, "LIST", "read",
     [](CliOptions& o, const std::string& v, std::string& e) {
         std::string bad;
         // ParsePlanFields fills planFields and reports in bad the first name it refuses.
         if (!ParsePlanFields(v, o.planFields, bad)) {
             e = "--plan-fields: '" + bad +
                 "' is not a settings field (names as in the "
                 "configuration file: ID, Volume, ...)";
             return false;
         }
         return true;
     }},
    {"--all-tables", 0, nullptr, "write|restore",
     [](CliOptions& o, const std::string&, std::string&) { return o.allTables = true; }},
    {"--force", 0, nullptr, "write|export|import|image build|restore|check",
     [](CliOptions& o, const std::string&, std::string&) { return o.force = true; }},
    {"--csv-locale", 0, "en|ru", "export",
     [](CliOptions& o, const std::string& v, std::string& e) {
         if (v != "ru" && v != "en") {
             e = "--csv-locale: '" + v + "' is not en or ru";
             return false;
         }
         o.csvRussian = v == "ru";
         return true;
     }},
    {"--output", 'o', "FILE", "read|import",
     [](CliOptions& o, const std::string& v, std::string&) {
         o.output = v;
         return true;
     }},
    {"--images", 0, "DIR", "read|write",
     [](CliOptions& o, const std::string& v, std::string&) {
         o.images = v;
         return true;
     }},
    {"--channels-version", 0, "VERSION", "image build",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // Only 1.0 and 2.0, that is 0x0100 and 0x0200.
         return ApplyVersion(
             "--channels-version", v, o.channelsVersion,
             [](uint16_t x) { return x == 0x0100 || x == 0x0200; }, e);
     }},
    {"--channels2-version", 0, "VERSION", "image build",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // Also 0, which ParseVersionText returns for the text '0'.
         return ApplyVersion(
             "--channels2-version", v, o.channels2Version,
             [](uint16_t x) { return x == 0 || x == 0x0100 || x == 0x0200; }, e);
     }},
    {"--settings-version", 0, "VERSION", "image build",
     [](CliOptions& o, const std::string& v, std::string& e) {
         // 1.0 to 1.3, that is 0x0100 through 0x0103.
         return ApplyVersion(
             "--settings-version", v, o.settingsVersion,
             [](uint16_t x) { return x >= 0x0100 && x <= 0x0103; }, e);
     }},
};

// Exact match on the text before any '='; abbreviations are not recognised.
const OptionRow* FindLong(const std::string& name) {
    for (const OptionRow& row : OPTIONS) {
        if (name == row.longName) {
            return &row;
        }
    }
    return nullptr;
}

// Rows without a short letter hold 0 and are skipped.
const OptionRow* FindShort(char name) {
    for (const OptionRow& row : OPTIONS) {
        if (row.shortName != 0 && row.shortName == name) {
            return &row;
        }
    }
    return nullptr;
}

// Splits only on '|', so 'image build' stays one entry.
std::vector<std::string> SplitCommands(const char* commands) {
    std::vector<std::string> names;
    std::istringstream in(commands);
    std::string name;
    while (std::getline(in, name, '|')) {
        names.push_back(name);
    }
    return names;
}

// "info, read and write"
std::string ReadableList(const std::vector<std::string>& names, const char* last = " and ") {
    // last goes before the final name and ', ' between the others: {info, read, write} gives
    // 'info, read and write', and {build, parse} with ' or ' gives 'build or parse'.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? last : ", ";
        }
        text += names[i];
    }
    return text;
}

// Options whose row has no command list fit every command; the others must list CommandName(),
// including the subcommand.
bool OptionFitsCommand(const OptionRow& row, const CliOptions& o, std::string& error) {
    if (row.commands == nullptr) {
        return true;
    }
    const std::vector<std::string> names = SplitCommands(row.commands);
    const std::string name = o.CommandName();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        return true;
    }
    // The error names the short form when there is one, so a misplaced --port reads 'export: -p is
    // for info, read, write, restore and diff'.
    std::string option = row.longName;
    if (row.shortName != 0) {
        option = std::string("-") + row.shortName;
    }
    error = name + ": " + option + " is for " + ReadableList(names);
    return false;
}

// The first bare word is the command. The second becomes the subcommand only for a command that
// has subcommands. All others are operands, in order.
void AddOperand(CliOptions& o, const std::string& a) {
    if (o.command.empty()) {
        o.command = a;
    } else if (o.subcommand.empty() && HasSubcommands(o.command)) {
        o.subcommand = a;
    } else {
        o.operands.push_back(a);
    }
}

// The device a --port or --device names as the system finds it: a link (a by-id name)
// followed, "." and ".." resolved.
std::string DeviceIdentity(const std::string& device) {
    // weakly_canonical resolves the existing part of the path and keeps the rest. If it fails, the
    // lexical form is used, so '/dev/../dev/ttyS0' still compares equal to '/dev/ttyS0'.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(device, error);
    return (error ? std::filesystem::path(device).lexically_normal() : resolved).string();
}

// The first radio given twice among the --port and --device options ("--port 33 and --device
// /dev/ttyUSB0"), or "" when every one names a device of its own.
std::string RadioGivenTwice(const CliOptions& o) {
    std::vector<std::pair<std::string, std::string>> given; // identity, as written
    for (const int port : o.ports) {
        // ComPortDevice gives the port's device. When it gives none, the port is compared as
        // 'COM<n>', so '--port 5 --port 5' still collides.
        const std::string device = ComPortDevice(port);
        given.emplace_back(device.empty() ? "COM" + std::to_string(port) : DeviceIdentity(device),
                           "--port " + std::to_string(port));
    }
    for (const std::string& device : o.devices) {
        given.emplace_back(DeviceIdentity(device), "--device " + device);
    }
    // Pairs are compared in order, ports before devices, and the first equal pair is reported.
    for (size_t i = 0; i < given.size(); ++i) {
        for (size_t k = i + 1; k < given.size(); ++k) {
            if (given[i].first == given[k].first) {
                return given[i].second + " and " + given[k].second;
            }
        }
    }
    return {};
}

// The checks that concern more than one option.
bool CheckCombination(CliOptions& o, const CommandRow& command, std::string& error) {
    const std::string name = o.CommandName();
    // Counts kinds of source, not options: given lists each long name once, so two --port options
    // count as one.
    const int sources = (o.Given("--port") ? 1 : 0) + (o.Given("--device") ? 1 : 0) +
                        (o.Given("--simulate") ? 1 : 0);
    if (o.command == "diff" && !DiffNeedsRadio(o) && sources > 0) {
        error = "diff: --port, --device and --simulate are for a side named radio";
        return false;
    }
    if (command.radio || DiffNeedsRadio(o)) {
        const bool several = o.RadioCount() > 1;
        if (sources == 0) {
            error = name + ": give --port N, --device PATH or --simulate";
            return false;
        }
        // --simulate tolerates no other source; --port and --device may be mixed only with several
        // radios. With '--port 3 --device /dev/ttyUSB0' sources is 2, accepted only when
        // RadioCount() is above 1.
        if (o.simulate ? sources > 1 : (sources > 1 && !several)) {
            error = name + ": give only one of --port, --device and --simulate";
            return false;
        }
        // diff and restore reach this point with several radios too, and are refused.
        if (several && o.command != "info" && o.command != "read" && o.command != "write") {
            error = name + ": one radio at a time (several --port and --device are for info, "
                           "read and write)";
            return false;
        }
        // Checked only with several radios, since a single source cannot repeat itself.
        if (const std::string twice = several ? RadioGivenTwice(o) : std::string();
            !twice.empty()) {
            error = name + ": the same radio is given twice (" + twice + ")";
            return false;
        }
        const auto placeholder = [](const std::string& pattern) {
            return pattern.find("{serial}") != std::string::npos ||
                   pattern.find("{port}") != std::string::npos;
        };
        // Each radio needs its own output file; '-' would send every configuration to standard
        // output.
        if (several && o.command == "read" && (o.output == "-" || !placeholder(o.output))) {
            error = "read: with several radios -o needs {serial} or {port} in the file name "
                    "(e.g. -o 'radio-{serial}.xml')";
            return false;
        }
        // Reached only for read and write, since OptionFitsCommand has already refused --images
        // for the other commands.
        if (several && !o.images.empty() && !placeholder(o.images)) {
            error = name + ": with several radios --images needs {serial} or {port} in the "
                           "folder name";
            return false;
        }
    }
    // These checks apply to every command once the radio rules are passed.
    if (o.quiet && (o.verbose || o.trace)) {
        error = name + ": --quiet excludes --verbose and --trace";
        return false;
    }
    if (o.json && o.output == "-") {
        error = name + ": --json and -o - would both write to standard output";
        return false;
    }
    if (o.Given("--sim-state") && !o.simulate) {
        error = name + ": --sim-state needs --simulate";
        return false;
    }
    if (o.command == "read" && !o.Given("--output")) {
        error = "read: -o FILE.xml is required";
        return false;
    }
    if (o.command == "import" && !o.Given("--output")) {
        error = "import: -o NEW.xml is required";
        return false;
    }
    // Both options are open only to read, so the message names read.
    if (o.Given("--plan-fields") && !o.Given("--plan-out")) {
        error = "read: --plan-fields needs --plan-out PLAN.csv";
        return false;
    }
    // Set after the --plan-fields check and in planFields, not in given, so the default does not
    // count as --plan-fields having been given.
    if (o.command == "read" && o.planFields.empty()) {
        o.planFields = {"ID"};
    }
    if (o.command == "check" && o.Given("--force") && !o.Given("--plan")) {
        error = "check: --force is for --plan (two radios may then share an ID)";
        return false;
    }
    // This early return skips the operand count below, so check --plan takes zero or one operand.
    // With two or more it falls through, and check's count of one reports the extra operand.
    if (o.command == "check" && o.Given("--plan") && o.operands.size() <= 1) {
        return true; // check --plan PLAN.csv [TEMPLATE.xml]
    }
    // So '--channels-version 1.0' alone builds both tables as version 1.0 (0x0100).
    if (name == "image build" && !o.Given("--channels2-version")) {
        o.channels2Version = o.channelsVersion;
    }
    // backups --import-folders takes the folder of backups as an operand, when given.
    const size_t operands =
        o.importFolders && o.operands.size() == 1 ? size_t{1} : command.operands;
    // With --import-folders and one operand the count is 1 instead of the row's 0, so 'backups
    // --import-folders' with or without DIR passes.
    if (o.operands.size() == operands) {
        return true;
    }
    // operands[operands] is the first argument past the expected count, e.g. 'ports extra' names
    // 'extra'.
    if (o.operands.size() > operands) {
        error = name + ": unexpected argument '" + o.operands[operands] + "'";
    } else {
        error = name + ": expected " + command.form;
    }
    return false;
}

} // namespace

// given holds each long name once, in order of first use, so this tells whether an option was
// given, not how often.
bool CliOptions::Given(const std::string& longName) const {
    return std::find(given.begin(), given.end(), longName) != given.end();
}

std::string CliOptions::CommandName() const {
    return subcommand.empty() ? command : command + " " + subcommand;
}

// '0' is its own case. Otherwise the text must be exactly a digit, a dot and a digit, packed as
// major << 8 | minor: '2.0' gives 0x0200 and '1.3' gives 0x0103, while '10.0' and '1.10' fail the
// length check.
bool ParseVersionText(const std::string& text, uint16_t& version) {
    if (text == "0") {
        version = 0;
        return true;
    }
    if (text.size() != 3 || text[1] != '.' || text[0] < '0' || text[0] > '9' || text[2] < '0' ||
        text[2] > '9') {
        return false;
    }
    version = static_cast<uint16_t>(((text[0] - '0') << 8) | (text[2] - '0'));
    return true;
}

// o is reset first, so nothing from an earlier call survives. Option values are applied as they
// are met, before the command is known; only after the loop are options matched against the
// command, in the order first given.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& o, std::string& error) {
    o = CliOptions();
    std::vector<const OptionRow*> rows; // in the order given, checked once the command is known
    bool endOfOptions = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word not starting with '-', a lone '-' and everything after '--' are operands, so a
        // file name beginning with '-' can follow '--'.
        if (endOfOptions || a.size() < 2 || a[0] != '-') {
            AddOperand(o, a);
            continue;
        }
        if (a == "--") {
            endOfOptions = true;
            continue;
        }
        const OptionRow* row = nullptr;
        std::string value;
        bool valueAttached = false;
        // Long form: the name ends at the first '='. '--port=5' gives row --port and value 5.
        // '--port=' gives an empty attached value for the apply function to judge.
        if (a[1] == '-') {
            const size_t eq = a.find('=');
            row = FindLong(a.substr(0, eq));
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                valueAttached = true;
            }
        } else {
            // Short form: only the second character names the option; for a value option the rest
            // is the value, so '-p5' is --port 5.
            row = FindShort(a[1]);
            if (row != nullptr && a.size() > 2) {
                if (row->valueName == nullptr) {
                    row = nullptr; // "-hx": switches do not take a value
                } else {
                    value = a.substr(2);
                    valueAttached = true;
                }
            }
        }
        if (row == nullptr) {
            error = "unknown option " + a;
            return false;
        }
        if (row->valueName == nullptr && valueAttached) {
            error = "option " + std::string(row->longName) + " takes no value";
            return false;
        }
        // The next argument is taken whatever it looks like, so '-o -' reads '-' as the value.
        if (row->valueName != nullptr && !valueAttached) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            value = args[++i];
        }
        // Applied at once: a repeated option applies again, so a later value replaces an earlier
        // scalar while --port and --device add to their lists.
        if (!row->apply(o, value, error)) {
            return false;
        }
        // Each option is recorded once, so OptionFitsCommand checks it once however often it was
        // given.
        if (!o.Given(row->longName)) {
            o.given.push_back(row->longName);
            rows.push_back(row);
        }
    }

    if (o.version) {
        return true; // the version whatever else was given
    }
    if (o.help) {
        // Help for whatever was named; only the name itself is checked.
        if (!o.command.empty() && !KnownCommand(o.command)) {
            error = "unknown command '" + o.command + "'";
            return false;
        }
        return true;
    }
    if (o.command.empty()) {
        error = "no command given";
        return false;
    }
    if (!KnownCommand(o.command)) {
        error = "unknown command '" + o.command + "'";
        return false;
    }
    // KnownCommand passed, so a null row means the subcommand is missing or unknown, as for
    // 'image' alone.
    const CommandRow* command = FindCommand(o.command, o.subcommand);
    if (command == nullptr) {
        if (o.subcommand.empty()) {
            std::vector<std::string> names;
            for (const CommandRow& c : COMMANDS) {
                if (o.command == c.name) {
                    names.push_back(c.subcommand);
                }
            }
            // With the present table, 'image' alone gives 'image: expected build or parse'.
            error = o.command + ": expected " + ReadableList(names, " or ");
        } else {
            error = o.command + ": unknown subcommand '" + o.subcommand + "'";
        }
        return false;
    }
    // Only now, with command and subcommand fixed, can each option's command list be checked; the
    // first option that does not fit is reported.
    for (const OptionRow* row : rows) {
        if (!OptionFitsCommand(*row, o, error)) {
            return false;
        }
    }
    return CheckCombination(o, *command, error);
}

// The environment applies only when --lang was not given, and an unset or empty ZORVEX_LANG keeps
// the parsed language. RunCli calls this after answering --version and --help, so a bad value does
// not block them.
bool TakeLanguageFromEnvironment(CliOptions& options, std::string& error) {
    const char* value = std::getenv("ZORVEX_LANG");
    if (options.Given("--lang") || value == nullptr || *value == '\0') {
        return true;
    }
    if (!ParseLanguage(value, options.language)) {
        error = std::string("ZORVEX_LANG: unknown language '") + value + "' (ru or en)";
        return false;
    }
    return true;
}
