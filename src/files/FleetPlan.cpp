/*
 * Reads a fleet plan, a CSV file with one row per radio keyed by serial number, into a FleetPlan,
 * and writes one back. ParseFleetPlan hands the bytes to PlanReader, which splits them with
 * SplitCsvRecords. It maps each header column to Serial, File, a settings field or an ignored
 * column, then checks every data row cell by cell. Every problem is collected with its record
 * number instead of stopping at the first. A plan with problems keeps the problems but drops its
 * rows. Problem texts combine a reason pair per kind with shared details, in English (UTF-8) or
 * Russian (Windows-1251).
 */
#include "files/FleetPlan.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/CsvRecords.h"
#include "model/Cp1251.h"

namespace {

// Column kinds are negative so that they never clash with settings field indices, which kinds_
// holds as values of 0 and up.
constexpr int SERIAL_COLUMN = -1;
constexpr int FILE_COLUMN = -2;
constexpr int UNNAMED_COLUMN = -3;
constexpr int IGNORED_COLUMN = -4; // reported in the header; its cells are not read

// Text of a value for a message: malformed UTF-8 bytes (and characters outside Windows-1251,
// which the desktop program's messages carry) become '?'.
std::string ShownValue(std::string_view value) {
    // Text that fits is kept as it is; any other text makes a round trip through Windows-1251.
    return FitsCp1251(value) ? std::string(value) : Cp1251ToUtf8(Utf8ToCp1251(value));
}

std::filesystem::path Utf8Path(const std::string& text) {
    // Building the path from a u8string makes it read the text as UTF-8, whatever the system's
    // narrow encoding is.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// otherRow is the earlier row of a duplicate serial or ID, and 0 otherwise.
PlanProblem P(int row, std::string column, std::string value, PlanProblemKind kind,
              int otherRow = 0) {
    PlanProblem p;
    p.row = row;
    p.column = std::move(column);
    p.value = std::move(value);
    p.kind = kind;
    p.otherRow = otherRow;
    return p;
}

bool ParseSerial(std::string_view text, uint32_t& serial) {
    // Accepts only plain decimal digits, at most 10 of them, so the sum cannot overflow 64 bits
    // (9999999999 at most). Signs, blanks and other forms are refused.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    uint64_t v = 0;
    for (char ch : text)
        v = v * 10 + static_cast<uint64_t>(ch - '0');
    // The highest value stands for "no serial number" in the radio's information.
    if (v >= 0xFFFFFFFFull)
        return false;
    // So 4294967294 is the largest serial accepted; 4294967295 and larger ten-digit numbers return
    // false.
    serial = static_cast<uint32_t>(v);
    return true;
}

PlanProblemKind KindOf(SettingValueFault fault) {
    switch (fault) {
    case SettingValueFault::NotYesNo:
        return PlanProblemKind::NotYesNo;
    case SettingValueFault::NotAChoice:
        return PlanProblemKind::NotAChoice;
    case SettingValueFault::OutOfRange:
        return PlanProblemKind::OutOfRange;
    // Any other fault is reported as not a number.
    default:
        return PlanProblemKind::NotANumber;
    }
}

// notr: begin. Each problem in English and in Russian: the pairs are the translation.
struct ReasonText {
    const char* en;
    const char* ru; // UTF-8 here, Windows-1251 when handed out
};

ReasonText Reason(PlanProblemKind kind) {
    switch (kind) {
    case PlanProblemKind::NoHeader:
        return {"the file holds no header row", "в файле нет строки заголовков"};
    case PlanProblemKind::NoSeparator:
        return {"the header row has no comma, semicolon or tab between its columns",
                "в строке заголовков нет разделителя столбцов (запятой, точки с запятой или "
                "табуляции)"};
    case PlanProblemKind::UnterminatedQuote:
        return {"a quoted value is not closed", "не закрыта кавычка значения"};
    case PlanProblemKind::TextAfterQuote:
        return {"text after the closing quote of a value", "текст после закрывающей кавычки"};
    case PlanProblemKind::UnknownColumn:
        return {"not a column of a plan (Serial, File or a settings field as the configuration "
                "file names it)",
                "такого столбца в плане нет (Serial, File или поле настроек, как в файле "
                "конфигурации)"};
    case PlanProblemKind::DuplicateColumn:
        return {"the column is given twice", "столбец задан дважды"};
    case PlanProblemKind::MissingSerial:
        return {"the column Serial is required", "нет обязательного столбца Serial"};
    case PlanProblemKind::NoRows:
        return {"the plan names no radio", "в плане нет ни одной станции"};
    case PlanProblemKind::CellCount:
        return {"the row has more cells (found/expected) than the header",
                "в строке больше ячеек (есть/нужно), чем в заголовке"};
    case PlanProblemKind::EmptySerial:
        return {"a serial number is required", "нужен серийный номер"};
    case PlanProblemKind::NotSerial:
        return {"not a serial number in decimal", "не серийный номер (десятичное число)"};
    case PlanProblemKind::DuplicateSerial:
        return {"the serial number is given in an earlier row",
                "серийный номер уже задан в строке выше"};
    case PlanProblemKind::NotANumber:
        return {"not a whole number", "не целое число"};
    case PlanProblemKind::OutOfRange:
        return {"out of range", "вне допустимых значений"};
    case PlanProblemKind::NotYesNo:
        return {"must be 1 or 0", "должно быть 1 или 0"};
    case PlanProblemKind::NotAChoice:
        return {"not one of the values accepted", "недопустимое значение"};
    case PlanProblemKind::BeepOrder:
        return {"BeepMin is above BeepMax of the same row",
                "BeepMin больше, чем BeepMax той же строки"};
    case PlanProblemKind::DuplicateId:
        return {"the same ID as an earlier row (--force allows it)",
                "такой же ID, как в строке выше"};
    case PlanProblemKind::FileMissing:
        // FileMissing breaks to the final return, which also serves any kind without a case of its
        // own.
        break;
    }
    return {"no such file in the plan's folder", "такого файла в папке плана нет"};
}
// notr: end

class PlanReader {
public:
    PlanReader(FleetPlan& plan, PlanCheck check) : plan_(plan), check_(check) {}

    // Quote problems are recorded first, then the header is checked, and data rows are read only
    // after a usable header. Problems are sorted by row only at the end.
    void Read(std::string_view bytes) {
        CsvRecords records = SplitCsvRecords(bytes);
        for (const CsvQuoteProblem& p : records.problems) {
            Add(P(p.row, "", p.value,
                  p.unterminated ? PlanProblemKind::UnterminatedQuote
                                 : PlanProblemKind::TextAfterQuote));
        }
        // With no record taken, the problems can only come from a quote left open in the first
        // record. So no NoHeader is added on top of them.
        if (records.rows.empty() && !plan_.problems.empty())
            return; // a quote left open in the header row
        if (records.rows.empty() || CsvRowEmpty(records.rows.front())) {
            // Inserted first, since Read returns here before the sort below.
            plan_.problems.insert(plan_.problems.begin(), P(1, "", "", PlanProblemKind::NoHeader));
            return;
        }
        // A header of one name has no separator to find; a plan of serials alone is one.
        if (records.separator == '\0' && records.rows.front().size() > 1) {
            // Inserted first for the same reason: this return also skips the sort.
            plan_.problems.insert(plan_.problems.begin(),
                                  P(1, "", "", PlanProblemKind::NoSeparator));
            return;
        }
        // Without a Serial column, no data row is read and only the header's problems are
        // reported.
        if (!ReadHeader(records.rows.front()))
            return;
        for (size_t r = 1; r < records.rows.size(); ++r) {
            // Records count from 1 with the header as row 1, so data record r is row r + 1. A
            // quoted value spanning lines makes this differ from the file's line number. Rows of
            // blank cells only, such as an empty line, are skipped.
            if (!CsvRowEmpty(records.rows[r]))
                ReadRow(static_cast<int>(r + 1), records.rows[r]);
        }
        // NoRows is reported only when nothing else is wrong, so a plan with other errors shows
        // those alone.
        if (plan_.rows.empty() && plan_.problems.empty())
            Add(P(1, "", "", PlanProblemKind::NoRows));
        // The stable sort puts header problems (row 1) first. Problems of one row keep the order
        // in which they were found.
        std::stable_sort(plan_.problems.begin(), plan_.problems.end(),
                         [](const PlanProblem& a, const PlanProblem& b) { return a.row < b.row; });
    }

private:
    void Add(PlanProblem problem) { plan_.problems.push_back(std::move(problem)); }

    bool ReadHeader(const std::vector<std::string>& header) {
        bool serial = false;
        for (const std::string& cell : header) {
            // Names are trimmed of blanks, then compared exactly with PLAN_SERIAL_COLUMN and
            // PLAN_FILE_COLUMN before the settings fields are searched.
            const std::string name(CsvTrimmed(cell));
            plan_.columns.push_back(name);
            int kind = UNNAMED_COLUMN;
            const SettingField* field = nullptr;
            if (name.empty()) {
                kind = UNNAMED_COLUMN; // kept only while its cells are empty
            } else if (name == PLAN_SERIAL_COLUMN) {
                kind = SERIAL_COLUMN;
            } else if (name == PLAN_FILE_COLUMN) {
                kind = FILE_COLUMN;
            } else if ((field = FindSettingField(name)) != nullptr) {
                // The field's position in SettingFields() becomes the kind, so ReadRow can fetch
                // the field back by index.
                kind = static_cast<int>(field - SettingFields().data());
            } else {
                Add(P(1, ShownValue(name), "", PlanProblemKind::UnknownColumn));
                kind = IGNORED_COLUMN;
            }
            // The name was already pushed, so a count above 1 means an earlier column has it. The
            // earlier column keeps its kind and only this one is ignored: a header ID,ID reads the
            // first ID column. Repeated empty names are never reported.
            if (!name.empty() && std::count(plan_.columns.begin(), plan_.columns.end(), name) > 1) {
                Add(P(1, name, "", PlanProblemKind::DuplicateColumn));
                kind = IGNORED_COLUMN;
            }
            // A repeated Serial column is ignored, but the first one still sets serial.
            serial = serial || kind == SERIAL_COLUMN;
            kinds_.push_back(kind);
        }
        // Without serial numbers no row can be matched to a radio: the rows are not read. Other
        // header problems leave the rest of the plan to check.
        if (!serial) {
            Add(P(1, PLAN_SERIAL_COLUMN, "", PlanProblemKind::MissingSerial));
        }
        return serial;
    }

    void ReadRow(int row, const std::vector<std::string>& cells) {
        // Spreadsheets may pad a row with empty cells, or leave the last ones out.
        for (size_t k = kinds_.size(); k < cells.size(); ++k) {
            // Only non-blank cells past the header's width matter. A row of 5 cells under a
            // 3-column header, with text in cell 4, is reported as 5/3 and dropped without its
            // other cells being checked.
            if (!CsvTrimmed(cells[k]).empty()) {
                Add(P(row, "", std::to_string(cells.size()) + "/" + std::to_string(kinds_.size()),
                      PlanProblemKind::CellCount));
                return;
            }
        }
        FleetPlanRow result;
        result.row = row;
        bool ok = true;
        bool hasSerial = false;
        const PlanSetting* beepMin = nullptr;
        const PlanSetting* beepMax = nullptr;
        for (size_t k = 0; k < kinds_.size(); ++k) {
            // Missing trailing cells read as empty, and every cell is trimmed of blanks.
            const std::string_view text = k < cells.size() ? CsvTrimmed(cells[k]) : "";
            const int kind = kinds_[k];
            const std::string& column = plan_.columns[k];
            // Serial is checked even when its cell is empty. Every other column skips empty cells,
            // so a blank setting is simply left out of the row.
            if (kind == SERIAL_COLUMN) {
                if (text.empty()) {
                    Add(P(row, column, "", PlanProblemKind::EmptySerial));
                    ok = false;
                } else if (!ParseSerial(text, result.serial)) {
                    Add(P(row, column, ShownValue(text), PlanProblemKind::NotSerial));
                    ok = false;
                } else {
                    hasSerial = true;
                }
            } else if (text.empty() || kind == IGNORED_COLUMN) {
                continue;
            } else if (kind == UNNAMED_COLUMN) {
                Add(P(row, "", ShownValue(text), PlanProblemKind::UnknownColumn));
                ok = false;
            } else if (kind == FILE_COLUMN) {
                result.file = std::string(text);
                // The file is looked up only when the plan has a path, so text parsed without one
                // keeps the name unchecked.
                if (!plan_.path.empty() && !FileExists(result.file)) {
                    Add(P(row, column, ShownValue(text), PlanProblemKind::FileMissing));
                    ok = false;
                }
            } else {
                const SettingField& field = SettingFields()[static_cast<size_t>(kind)];
                PlanSetting setting{&field, std::string(text), 0};
                // On a fault, the continue below keeps the value out of result.values, and ok is
                // false.
                const SettingValueFault fault = ParseSettingValue(field, text, setting.value);
                if (fault != SettingValueFault::None) {
                    PlanProblem p = P(row, column, ShownValue(text), KindOf(fault));
                    // For these two faults, the accepted values are attached so that Detail can
                    // list them.
                    if (fault == SettingValueFault::OutOfRange ||
                        fault == SettingValueFault::NotAChoice)
                        p.accepted = SettingValuesText(field);
                    Add(std::move(p));
                    ok = false;
                    continue;
                }
                result.values.push_back(std::move(setting));
            }
        }
        // Scanning after all cells makes the order of the BeepMin and BeepMax columns irrelevant.
        // A repeated column is ignored in the header, so each occurs at most once.
        for (const PlanSetting& s : result.values) {
            beepMin = std::string_view(s.field->name) == "BeepMin" ? &s : beepMin;
            beepMax = std::string_view(s.field->name) == "BeepMax" ? &s : beepMax;
        }
        if (beepMin != nullptr && beepMax != nullptr && beepMin->value > beepMax->value) {
            Add(P(row, "BeepMin", beepMin->text, PlanProblemKind::BeepOrder));
            ok = false;
        }
        // The first row with a given serial keeps it in serialRows_ even when that row fails for
        // another reason, so a later row repeating it is reported against it. For example, serial
        // 1200 in rows 3 and 7 gives DuplicateSerial at row 7 with otherRow 3.
        if (hasSerial) {
            const auto [first, isNew] = serialRows_.emplace(result.serial, row);
            if (!isNew) {
                Add(P(row, PLAN_SERIAL_COLUMN, std::to_string(result.serial),
                      PlanProblemKind::DuplicateSerial, first->second));
                ok = false;
            }
        }
        for (const PlanSetting& s : result.values) {
            // With sameIdAllowed, repeated IDs pass. Otherwise IDs are matched like serials, by
            // their parsed value rather than their text.
            if (std::string_view(s.field->name) != "ID" || check_.sameIdAllowed)
                continue;
            const auto [first, isNew] = idRows_.emplace(s.value, row);
            if (!isNew) {
                Add(P(row, "ID", s.text, PlanProblemKind::DuplicateId, first->second));
                ok = false;
            }
        }
        // A row with any problem is never stored. ParseFleetPlan also drops the stored rows when
        // the plan as a whole is not ok.
        if (ok)
            plan_.rows.push_back(std::move(result));
    }

    bool FileExists(const std::string& file) const {
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as missing instead of
        // throwing.
        return std::filesystem::is_regular_file(plan_.path.parent_path() / Utf8Path(file), ec);
    }

    FleetPlan& plan_;
    PlanCheck check_;
    std::vector<int> kinds_; // per column: a settings field index, or one of the kinds above
    // Maps each serial number to the row that first gave it.
    std::map<uint32_t, int> serialRows_;
    // Maps each ID value to the row that first gave it; left empty when sameIdAllowed.
    std::map<int32_t, int> idRows_;
};

// notr: begin (the Russian half of the pair)
std::string Detail(const PlanProblem& p, bool russian) {
    std::string text;
    if (!p.accepted.empty() && !russian)
        text += " (accepted: " + p.accepted + ")";
    if (!p.accepted.empty() && russian) {
        // "0 to 254" -> "от 0 до 254", "0, 128 or 132" -> "0, 128 или 132"
        std::string accepted = p.accepted;
        // Only the first " to " and the first " or " are rewritten.
        const size_t to = accepted.find(" to ");
        if (to != std::string::npos)
            accepted = "от " + accepted.substr(0, to) + " до " + accepted.substr(to + 4);
        const size_t orAt = accepted.find(" or ");
        if (orAt != std::string::npos)
            accepted.replace(orAt, 4, " или ");
        text += " (допустимо: " + accepted + ")";
    }
    // otherRow is set only for duplicate serials and IDs, and names the earlier row.
    if (p.otherRow > 0)
        text += russian ? " (строка " + std::to_string(p.otherRow) + ")"
                        : " (row " + std::to_string(p.otherRow) + ")";
    return text;
}

} // namespace

std::string PlanProblemText(const PlanProblem& p) {
    std::string text = "row " + std::to_string(p.row);
    if (!p.column.empty())
        text += ", column \"" + p.column + "\"";
    // A value is shown when there is one, or for an empty cell of a data row with a column. For
    // example, an empty Serial in row 4 gives: row 4, column "Serial", value "": a serial number
    // is required. Header-row problems never show an empty value.
    if (!p.value.empty() || (p.row > 1 && !p.column.empty()))
        text += ", value \"" + p.value + "\"";
    return text + ": " + Reason(p.kind).en + Detail(p, false);
}

std::string PlanProblemTextRu(const PlanProblem& p) {
    std::string text = "строка " + std::to_string(p.row);
    if (!p.column.empty())
        text += ", столбец «" + p.column + "»";
    if (!p.value.empty() || (p.row > 1 && !p.column.empty()))
        text += ", значение «" + p.value + "»";
    // The sentence is built in UTF-8 and converted once, Reason's Russian text included.
    return Utf8ToCp1251(text + ": " + Reason(p.kind).ru + Detail(p, true));
}
// notr: end

std::string PlanProblemText(const PlanProblem& problem, Language language) {
    // PlanProblemText returns UTF-8 and the Russian function Windows-1251, so only the English
    // branch is converted here.
    return language == Language::Russian ? PlanProblemTextRu(problem)
                                         : Utf8ToCp1251(PlanProblemText(problem));
}

// A linear search that returns the first row with the serial. After a successful read, serials are
// unique.
const FleetPlanRow* FleetPlan::Find(uint32_t serial) const {
    for (const FleetPlanRow& row : rows) {
        if (row.serial == serial)
            return &row;
    }
    return nullptr;
}

std::filesystem::path FleetPlan::FileOf(const FleetPlanRow& row) const {
    // A File cell is taken relative to the folder holding the plan.
    return path.parent_path() / Utf8Path(row.file);
}

FleetPlan ParseFleetPlan(std::string_view bytes, const std::filesystem::path& path,
                         PlanCheck check) {
    FleetPlan plan;
    plan.path = path;
    PlanReader(plan, check).Read(bytes);
    // When ok() is false, the rows that passed their checks are dropped as well.
    if (!plan.ok())
        plan.rows.clear(); // a plan with problems is never used
    return plan;
}

FleetPlan ReadFleetPlan(const std::filesystem::path& path, PlanCheck check) {
    return ParseFleetPlan(ReadFileBytes(path), path, check);
}

std::string FleetPlanText(const std::vector<std::string>& fields,
                          const std::vector<PlanOutRow>& rows) {
    // The plan is written with the byte-order mark and commas; the header is Serial followed by
    // the fields in the order given.
    std::string out(CSV_BOM);
    std::vector<std::string> header{PLAN_SERIAL_COLUMN};
    header.insert(header.end(), fields.begin(), fields.end());
    AppendCsvRow(out, header, ',');
    for (const PlanOutRow& row : rows) {
        std::vector<std::string> cells{std::to_string(row.serial)};
        cells.insert(cells.end(), row.values.begin(), row.values.end());
        // Each row is cut to the header's width or padded with empty cells. With two fields and
        // one value, a row ends in an empty last cell.
        cells.resize(header.size());
        AppendCsvRow(out, cells, ',');
    }
    return out;
}

bool ParsePlanFields(std::string_view list, std::vector<std::string>& fields, std::string& bad) {
    fields.clear();
    size_t start = 0;
    // The loop runs while start is at most the size, so the piece after the last comma is read
    // too. An empty list or a trailing comma yields an empty name, checked like any other.
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string name(CsvTrimmed(list.substr(start, comma - start)));
        // Stops at the first name that is no settings field and stores it in bad. fields keeps the
        // names accepted before it.
        if (FindSettingField(name) == nullptr) {
            bad = name;
            return false;
        }
        // Repeated names are kept once, in first-seen order: "ID, BeepMin,ID" gives ID and
        // BeepMin.
        if (std::find(fields.begin(), fields.end(), name) == fields.end())
            fields.push_back(name);
        start = comma + 1;
    }
    return true;
}
