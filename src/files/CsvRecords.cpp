/*
 * Splits the bytes of a CSV file into records and writes rows back out. Reading picks the
 * separator from the header line alone, then splits every record at it in one pass, honouring
 * quoted fields. Broken quoting becomes a CsvQuoteProblem instead of an exception, and reading
 * stops at a quote that is never closed. Writing quotes only the fields that hold the separator, a
 * quote or a line break, and ends every row with CR LF.
 */
#include "files/CsvRecords.h"

#include <algorithm>

namespace {

// The separator of the header row: the most frequent of comma, semicolon and tab outside
// quotes on the first line; 0 when there is none.
char HeaderSeparator(std::string_view text) {
    // On a tie the earlier of comma, semicolon and tab wins, since max_element returns the first
    // greatest count: "a,b;c" gives ','.
    int counts[3] = {0, 0, 0};
    const char separators[3] = {',', ';', '\t'};
    bool quoted = false;
    // A quote toggles the state, so separators inside quotes are not counted and a line break
    // inside quotes does not end the header line.
    for (char ch : text) {
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted && (ch == '\r' || ch == '\n'))
            break;
        for (int k = 0; k < 3; ++k)
            counts[k] += !quoted && ch == separators[k] ? 1 : 0;
    }
    const int best = static_cast<int>(std::max_element(counts, counts + 3) - counts);
    return counts[best] > 0 ? separators[best] : '\0';
}

// The records of the text, split by the separator, with a problem where the quoting is broken
// (an unclosed quote ends the reading). Row numbers count records from 1.
void SplitRecords(std::string_view text, char separator, CsvRecords& records) {
    std::vector<std::string> row;
    std::string field;
    size_t i = 0;
    const size_t n = text.size();
    bool rowBroken = false;
    // Closes the current field into the row and the row into the records. So the line "a," yields
    // the two cells "a" and "".
    auto endRecord = [&] {
        row.push_back(field);
        field.clear();
        records.rows.push_back(std::move(row));
        row.clear();
        rowBroken = false;
    };
    while (i < n) {
        const char ch = text[i];
        // A quote opens a quoted field only when everything before it in the field is blank, and
        // those blanks are dropped. A quote later in an unquoted field, as in ab"c, stays an
        // ordinary character.
        if (ch == '"' && CsvTrimmed(field).empty()) {
            // A quoted field: up to the closing quote, doubled quotes standing for one.
            field.clear();
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    if (j + 1 < n && text[j + 1] == '"') {
                        field += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                field += text[j++];
            }
            // The records read so far are kept. The problem's row is the number the broken record
            // would have had.
            if (!closed) {
                records.problems.push_back(
                    {static_cast<int>(records.rows.size() + 1), std::string(), true});
                return; // the broken record is not taken
            }
            // Blanks may follow; anything else before the separator is an error.
            while (j < n && (text[j] == ' ' || text[j] == '\t') && text[j] != separator)
                ++j;
            if (j < n && text[j] != separator && text[j] != '\r' && text[j] != '\n') {
                // Only the first stray text in a record is reported. The field keeps its quoted
                // value, and the stray text up to the next separator or line end is dropped.
                if (!rowBroken) {
                    records.problems.push_back(
                        {static_cast<int>(records.rows.size() + 1), field, false});
                }
                rowBroken = true;
                while (j < n && text[j] != separator && text[j] != '\r' && text[j] != '\n')
                    ++j;
            }
            i = j;
            continue;
        }
        if (ch == separator) {
            row.push_back(field);
            field.clear();
            ++i;
        } else if (ch == '\r' || ch == '\n') {
            endRecord();
            // CR LF counts as one break, while a lone CR or LF counts as one each. So an empty
            // line between records yields a record with a single empty cell.
            i += (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        } else {
            field += ch;
            ++i;
        }
    }
    // A last record without a line break is still taken. A text that ends in a break adds no empty
    // record after it.
    if (!field.empty() || !row.empty())
        endRecord();
}

} // namespace

CsvRecords SplitCsvRecords(std::string_view bytes) {
    // The plain mark and then its Latin-1 form are tried in turn, so a file carrying both loses
    // both.
    if (bytes.substr(0, CSV_BOM.size()) == CSV_BOM)
        bytes.remove_prefix(CSV_BOM.size());
    if (bytes.substr(0, CSV_BOM_READ_AS_LATIN1.size()) == CSV_BOM_READ_AS_LATIN1)
        bytes.remove_prefix(CSV_BOM_READ_AS_LATIN1.size());
    CsvRecords records;
    records.separator = HeaderSeparator(bytes);
    // With no separator in the header, the rows are split at commas. records.separator stays 0 so
    // the caller can tell.
    SplitRecords(bytes, records.separator == '\0' ? ',' : records.separator, records);
    return records;
}

// Only spaces and tabs are removed; a CR or other whitespace stays.
std::string_view CsvTrimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool CsvRowEmpty(const std::vector<std::string>& cells) {
    // An empty cell list counts as empty as well.
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return CsvTrimmed(cell).empty(); });
}

std::string CsvQuoted(const std::string& field, char separator) {
    // Fields without these characters are written unchanged, blanks included. One with them is
    // wrapped in quotes with each quote doubled: say "hi" becomes "say ""hi""".
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char ch : field) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += separator;
        out += CsvQuoted(cells[i], separator);
    }
    // The last row also ends in CR LF, and an empty cell list writes only the line end.
    out += "\r\n";
}
