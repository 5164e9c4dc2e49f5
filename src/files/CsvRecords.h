#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text form shared by the program's CSV files (the channel list, the fleet plan): UTF-8
// with an optional byte-order mark, one header row, the separator (comma, semicolon or tab)
// taken from the header row, RFC 4180 quoting, CR LF or LF line ends.

inline constexpr std::string_view CSV_BOM = "\xEF\xBB\xBF";

// The byte-order mark as a spreadsheet saves it after reading the file as Latin-1: the three
// characters "ï»¿" in UTF-8. A header row is ASCII, so nothing else can begin with them.
inline constexpr std::string_view CSV_BOM_READ_AS_LATIN1 = "\xC3\xAF\xC2\xBB\xC2\xBF";

// Where the quoting of a record is broken.
struct CsvQuoteProblem {
    int row = 0;               // record number, 1 for the header row
    std::string value;         // the quoted value, for text after its closing quote
    bool unterminated = false; // a quoted value runs to the end of the file (reading stopped)
};

// The records of a CSV text, split at the header row's separator.
struct CsvRecords {
    char separator = '\0'; // 0: the header row has none (the rows are split at commas)
    std::vector<std::vector<std::string>> rows;
    std::vector<CsvQuoteProblem> problems;
};

// The records of the bytes of a file (the byte-order mark, if any, skipped, also in its
// Latin-1 form).
CsvRecords SplitCsvRecords(std::string_view bytes);

// Blanks and tabs at both ends removed.
std::string_view CsvTrimmed(std::string_view text);

// True when every cell is empty or blank.
bool CsvRowEmpty(const std::vector<std::string>& cells);

// A field as written: quoted (its quotes doubled) when it holds the separator, a quote or a
// line break.
std::string CsvQuoted(const std::string& field, char separator);

// A row of quoted fields ended by CR LF, appended to out.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator);
