#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Language.h"
#include "model/SettingsFields.h"

// A fleet plan: a CSV file (the channel list's text form: UTF-8, byte-order mark optional,
// comma, semicolon or tab) with one row per radio. Column Serial (required) holds the radio's
// serial number in decimal; every other column is a settings field named as the configuration
// file names it, or File: a configuration file, relative to the plan's folder, that the radio
// gets instead of the template. An empty cell keeps the template's value.

inline constexpr const char* PLAN_SERIAL_COLUMN = "Serial";
inline constexpr const char* PLAN_FILE_COLUMN = "File";

// File dialogs of the plan (UTF-8, filter in "caption|pattern" form).
inline constexpr const char* FLEET_PLAN_FILTER = "План парка CSV (*.csv)|*.csv";

// One settings value of a row.
struct PlanSetting {
    const SettingField* field = nullptr;
    std::string text; // as the plan wrote it (trimmed)
    int32_t value = 0;
};

// The row of one radio.
struct FleetPlanRow {
    int row = 0; // row of the file as a spreadsheet numbers it (1 is the header)
    uint32_t serial = 0;
    std::string file;                // the File cell (UTF-8), empty: the template
    std::vector<PlanSetting> values; // the non-empty settings cells, in column order
};

enum class PlanProblemKind {
    NoHeader,          // the file holds no header row
    NoSeparator,       // the header row has no comma, semicolon or tab
    UnterminatedQuote, // a quoted value runs to the end of the file
    TextAfterQuote,    // characters between a closing quote and the next separator
    UnknownColumn,     // a header name that is neither Serial, File nor a settings field
    DuplicateColumn,   // a header name given twice
    MissingSerial,     // no Serial column
    NoRows,            // a header but no radio
    CellCount,         // a row with more cells than the header
    EmptySerial,       // a row without a serial number
    NotSerial,         // not a serial number in decimal
    DuplicateSerial,   // the serial of an earlier row (otherRow)
    NotANumber,        // not a whole number
    OutOfRange,        // a number the settings pages do not accept
    NotYesNo,          // a yes/no field given something else than 1 or 0
    NotAChoice,        // not one of the field's values
    BeepOrder,         // BeepMin above BeepMax in one row
    DuplicateId,       // the ID of an earlier row (otherRow), without --force
    FileMissing,       // the row's File is no file in the plan's folder
};

// One problem: where (row 1 is the header; column empty for a whole row or file), the value
// found there (UTF-8, as in the file) and why it is refused.
struct PlanProblem {
    int row = 0;
    std::string column;
    std::string value;
    PlanProblemKind kind = PlanProblemKind::NoHeader;
    int otherRow = 0;     // DuplicateSerial, DuplicateId: the row that gave it first
    std::string accepted; // OutOfRange, NotAChoice: the values accepted ("0 to 254")

    bool operator==(const PlanProblem&) const = default;
};

// One line for a problem: English (UTF-8) for the command-line tool, Russian (Windows-1251)
// for the desktop program.
std::string PlanProblemText(const PlanProblem& problem);
std::string PlanProblemTextRu(const PlanProblem& problem);
// The one of the two in the language given, Windows-1251 (for the desktop program).
std::string PlanProblemText(const PlanProblem& problem, Language language);

struct FleetPlan {
    std::filesystem::path path;       // the file read; File cells are relative to its folder
    std::vector<std::string> columns; // the header's names
    std::vector<FleetPlanRow> rows;
    std::vector<PlanProblem> problems; // all of them, in file order

    bool ok() const { return problems.empty(); }
    // The row of a serial number, or nullptr.
    const FleetPlanRow* Find(uint32_t serial) const;
    // The configuration file of a row with a File, as a path.
    std::filesystem::path FileOf(const FleetPlanRow& row) const;
};

// What the checks allow.
struct PlanCheck {
    bool sameIdAllowed = false; // --force: two radios may share an ID
};

// Reads and checks a whole plan: every problem is collected, in file order. Rows whose cells
// are all empty are skipped. File cells are checked against the folder of path when given.
FleetPlan ParseFleetPlan(std::string_view bytes, const std::filesystem::path& path,
                         PlanCheck check = {});

// ParseFleetPlan of the file at path. Throws FileError when it cannot be read.
FleetPlan ReadFleetPlan(const std::filesystem::path& path, PlanCheck check = {});

// The text of a plan: a header of Serial and the fields, one row per radio (serial and the
// field values, each row as many cells as fields), comma-separated with a byte-order mark.
struct PlanOutRow {
    uint32_t serial = 0;
    std::vector<std::string> values;
};
std::string FleetPlanText(const std::vector<std::string>& fields,
                          const std::vector<PlanOutRow>& rows);

// The fields of a --plan-fields list ("ID,Volume"): false with bad set to the first name
// that is not a settings field.
bool ParsePlanFields(std::string_view list, std::vector<std::string>& fields, std::string& bad);
