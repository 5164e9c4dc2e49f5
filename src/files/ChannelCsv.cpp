/*
 * Converts the radio's channel table to and from CSV text. Writing builds the row of each used
 * slot with RowCells and AppendRow, using the locale's separator and decimal mark, or tabs for
 * ChannelRowsText. Reading first refuses foreign formats through NotCsv, splits records with
 * SplitCsvRecords and maps header names to fields. A single RowReader then checks every data row,
 * collecting each fault as a CsvProblem and filling a slot only from a row with none. Reason holds
 * each problem kind's English and Russian wording, which CsvProblemText and CsvProblemTextRu wrap
 * with the row, column and value.
 */
#include "files/ChannelCsv.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "files/AtomicFile.h"
#include "files/CsvRecords.h"
#include "files/ForeignFileKind.h"
#include "model/ChannelCheck.h"
#include "model/Cp1251.h"

namespace {

// Frequencies are held in hertz and written in MHz, so six decimals keep every hertz exact.
constexpr int64_t HZ_PER_MHZ = 1000000;
constexpr int FREQ_DECIMALS = 6;
// Band widths are held in tenths of a kilohertz so that 12.5 is an integer.
constexpr int64_t BAND_NARROW_TENTHS = 125; // 12.5 kHz
constexpr int64_t BAND_WIDE_TENTHS = 250;   // 25 kHz
// Subtone codes 1..LAST_CTCSS_CODE are CTCSS tones and FIRST_DCS_CODE..MAX_SUBTONE_CODE are DCS
// codes; DCS_CODES is indexed by code minus LAST_CTCSS_CODE, so code 51 is entry 1.
constexpr int FIRST_DCS_CODE = 51;
constexpr int LAST_CTCSS_CODE = 50;

// One value per field, in the order of CHANNEL_CSV_COLUMNS, which the static_assert ties to the
// count; eight flag columns follow COL_F0, so COL_COUNT is 26.
enum Column {
    COL_SLOT,
    COL_NUMBER,
    COL_RX,
    COL_TX,
    COL_BAND_RX,
    COL_BAND_TX,
    COL_SUBTONE_RX,
    COL_SUBTONE_TX,
    COL_TONE_RX,
    COL_TONE_TX,
    COL_POWER_LOW,
    COL_POWER_HIGH,
    COL_SQUELCH,
    COL_ACTIVE,
    COL_SCAN,
    COL_SCRAMBLER,
    COL_TX_LIMIT,
    COL_TX_BUSY,
    COL_F0,
    COL_COUNT = COL_F0 + 8,
};
static_assert(COL_COUNT == CHANNEL_CSV_COLUMNS.size());
// A header cell without a name: a padding column, refused only where it holds a value.
constexpr int UNNAMED_COLUMN = -1;

// The yes/no fields in column order from COL_ACTIVE on.
bool* YesNoField(Channel& c, int column) {
    // The array order must match the Column enum from COL_ACTIVE to the last flag: thirteen fields
    // for thirteen columns. The returned pointer points into c, and column must lie in that range.
    bool* const fields[] = {&c.active, &c.scan,  &c.scrambler, &c.tx_limit, &c.tx_busy,
                            &c.flag0,  &c.flag1, &c.flag2,     &c.flag3,    &c.flag4,
                            &c.flag5,  &c.flag6, &c.flag7};
    return fields[column - COL_ACTIVE];
}

// ------------------------------------------------------------------------------- writing

// Value with up to decimals places, trailing zeros dropped, with the locale's decimal mark.
std::string FixedText(int64_t scaled, int decimals, char mark) {
    // Integer division splits the whole part from the fraction: 145500000 with six decimals gives
    // 145 and 500000, trimmed to "5", so the text is 145.5. Every caller passes a positive value.
    int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    std::string text = std::to_string(scaled / unit);
    std::string fraction = std::to_string(scaled % unit);
    // Left zero padding keeps small fractions in place: 1000005 gives the fraction "5", padded to
    // "000005".
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += mark + fraction;
    return text;
}

// Tenths of hertz of CTCSS tone code 1..50 (" 67,0" gives 670).
int64_t CtcssTenths(int code) {
    int64_t tenths = 0;
    // Every non-digit is skipped, so padding and the decimal mark in the table entry drop out.
    for (const char* p = CTCSS_TONES[static_cast<size_t>(code)]; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            tenths = tenths * 10 + (*p - '0');
    }
    return tenths;
}

std::string SubtoneText(int32_t code, char mark) {
    // A CTCSS tone keeps its single decimal even when that digit is 0.
    if (code >= 1 && code <= LAST_CTCSS_CODE) {
        const int64_t tenths = CtcssTenths(code); // always one decimal: "67.0"
        return std::to_string(tenths / 10) + mark + static_cast<char>('0' + tenths % 10);
    }
    // A DCS code is written as D plus the table entry, which ParseSubtone compares exactly.
    if (code >= FIRST_DCS_CODE && code <= MAX_SUBTONE_CODE)
        return std::string("D") + DCS_CODES[static_cast<size_t>(code - LAST_CTCSS_CODE)];
    // Code 0 and any code outside both ranges give an empty cell, which ParseSubtone reads back as
    // 0.
    return std::string();
}

std::string FrequencyText(int32_t hz, char mark) {
    // A frequency of 0 or below is written as an empty cell, and RowReader::Frequency leaves the
    // field unset for an empty cell.
    return hz > 0 ? FixedText(hz, FREQ_DECIMALS, mark) : std::string();
}

std::string BandText(bool wide, char mark) {
    // BAND_NARROW_TENTHS gives 12.5 (or 12,5), and BAND_WIDE_TENTHS gives 25 because the trailing
    // zero is dropped.
    return FixedText(wide ? BAND_WIDE_TENTHS : BAND_NARROW_TENTHS, 1, mark);
}

std::array<std::string, COL_COUNT> RowCells(int slot, const Channel& c, char mark) {
    std::array<std::string, COL_COUNT> cells;
    cells[COL_SLOT] = std::to_string(slot);
    cells[COL_NUMBER] = std::to_string(c.number);
    cells[COL_RX] = FrequencyText(c.freq_rx, mark);
    cells[COL_TX] = FrequencyText(c.freq_tx, mark);
    cells[COL_BAND_RX] = BandText(c.band_rx, mark);
    cells[COL_BAND_TX] = BandText(c.band_tx, mark);
    cells[COL_SUBTONE_RX] = SubtoneText(c.subtone_rx, mark);
    cells[COL_SUBTONE_TX] = SubtoneText(c.subtone_tx, mark);
    // A tone of 0 means none and is written empty; RowReader::Tone skips empty cells.
    cells[COL_TONE_RX] = c.tone_rx > 0 ? std::to_string(c.tone_rx) : std::string();
    cells[COL_TONE_TX] = c.tone_tx > 0 ? std::to_string(c.tone_tx) : std::string();
    cells[COL_POWER_LOW] = std::to_string(c.tx_power_low);
    cells[COL_POWER_HIGH] = std::to_string(c.tx_power_high);
    cells[COL_SQUELCH] = std::to_string(c.squelch);
    // YesNoField needs a non-const Channel, so the flags are read from a copy.
    Channel copy = c;
    for (int column = COL_ACTIVE; column < COL_COUNT; ++column)
        cells[static_cast<size_t>(column)] = *YesNoField(copy, column) ? "1" : "0";
    return cells;
}

// Every cell goes through CsvQuoted with the separator in use, and each row ends in CRLF whatever
// the separator.
void AppendRow(std::string& out, const std::array<std::string, COL_COUNT>& cells, char separator) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += separator;
        out += CsvQuoted(cells[i], separator);
    }
    out += "\r\n";
}

// ------------------------------------------------------------------------------- reading

std::string_view Trimmed(std::string_view text) {
    return CsvTrimmed(text);
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A whole number without sign ("-" allowed in front); values beyond the 32-bit range are
// clamped, so the range checks refuse them.
std::optional<int32_t> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char ch : text) {
        if (!IsDigit(ch))
            return std::nullopt;
        // Capping at 2^40 keeps a long run of digits from overflowing int64; the clamp below then
        // turns such a value into INT32_MIN or INT32_MAX. A lone '-' is empty after the prefix and
        // gives none, and '+' is not accepted.
        value = std::min<int64_t>(value * 10 + (ch - '0'), INT64_C(1) << 40);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A non-negative decimal with a point or a comma, as a multiple of 10^-decimals; digits past
// decimals must be zeros. Clamped like ParseInteger.
std::optional<int64_t> ParseDecimal(std::string_view text, int decimals) {
    // Either '.' or ',' is taken as the mark whatever the locale, so both spellings import.
    // "145.5" with six decimals gives 145*10^6 + 500000; ".5" is accepted, while "145." and the
    // empty text are not, and a sign fails the digit check.
    const size_t mark = text.find_first_of(".,");
    std::string_view whole = text.substr(0, mark);
    std::string_view fraction =
        mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    if (mark != std::string_view::npos && fraction.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char ch : whole) {
        if (!IsDigit(ch))
            return std::nullopt;
        value = std::min<int64_t>(value * 10 + (ch - '0'), INT64_C(1) << 40);
    }
    // Missing fraction digits count as zeros up to decimals places.
    for (int i = 0; i < decimals; ++i) {
        const char ch =
            static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0';
        if (!IsDigit(ch))
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    // Digits past decimals may only be zeros, so "1.1234560" passes and "1.1234567" does not; no
    // value is ever rounded.
    for (size_t i = static_cast<size_t>(decimals); i < fraction.size(); ++i) {
        if (fraction[i] != '0')
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseSubtone(std::string_view text) {
    // An empty cell means no subtone, code 0.
    if (text.empty())
        return 0;
    // After D or d the text must equal the table entry exactly, so a code written with fewer
    // leading zeros does not match.
    if (text.front() == 'D' || text.front() == 'd') {
        const std::string_view digits = text.substr(1);
        for (int code = FIRST_DCS_CODE; code <= MAX_SUBTONE_CODE; ++code) {
            if (digits == DCS_CODES[static_cast<size_t>(code - LAST_CTCSS_CODE)])
                return code;
        }
        return std::nullopt;
    }
    // A tone matches with or without its decimal: "67" and "67,0" both give 670 tenths.
    const std::optional<int64_t> tenths = ParseDecimal(text, 1);
    if (!tenths)
        return std::nullopt;
    for (int code = 1; code <= LAST_CTCSS_CODE; ++code) {
        if (CtcssTenths(code) == *tenths)
            return code;
    }
    return std::nullopt;
}

// Text of a value for a message: malformed UTF-8 bytes (and characters outside Windows-1251,
// which the desktop program's messages carry) become '?'.
std::string ShownValue(std::string_view value) {
    // Text that already fits Windows-1251 is returned as it is; other text makes the round trip
    // through that code page.
    return FitsCp1251(value) ? std::string(value) : Cp1251ToUtf8(Utf8ToCp1251(value));
}

bool AllEmpty(const std::vector<std::string>& cells) {
    return CsvRowEmpty(cells);
}

// Both tone faults share CallTone, both subtone faults share Subtone and both power faults share
// PowerLevel; SquelchInvalid breaks out to the shared return at the end.
CsvProblemKind FaultKind(ChannelFault fault) {
    switch (fault) {
    case ChannelFault::NoFrequency:
        return CsvProblemKind::NoFrequency;
    case ChannelFault::RxOutOfRange:
        return CsvProblemKind::RxOutOfRange;
    case ChannelFault::RxOffRaster:
        return CsvProblemKind::RxOffRaster;
    case ChannelFault::TxOutOfRange:
        return CsvProblemKind::TxOutOfRange;
    case ChannelFault::TxOffRaster:
        return CsvProblemKind::TxOffRaster;
    case ChannelFault::RxToneInvalid:
    case ChannelFault::TxToneInvalid:
        return CsvProblemKind::CallTone;
    case ChannelFault::RxSubtoneInvalid:
    case ChannelFault::TxSubtoneInvalid:
        return CsvProblemKind::Subtone;
    case ChannelFault::NumberInvalid:
        return CsvProblemKind::Number;
    case ChannelFault::PowerLowInvalid:
    case ChannelFault::PowerHighInvalid:
        return CsvProblemKind::PowerLevel;
    case ChannelFault::SquelchInvalid:
        break;
    }
    return CsvProblemKind::Squelch;
}

// NoFrequency is reported on the receive column, which the header requires.
int FaultColumn(ChannelFault fault) {
    switch (fault) {
    case ChannelFault::NoFrequency:
    case ChannelFault::RxOutOfRange:
    case ChannelFault::RxOffRaster:
        return COL_RX;
    case ChannelFault::TxOutOfRange:
    case ChannelFault::TxOffRaster:
        return COL_TX;
    case ChannelFault::RxToneInvalid:
        return COL_TONE_RX;
    case ChannelFault::TxToneInvalid:
        return COL_TONE_TX;
    case ChannelFault::RxSubtoneInvalid:
        return COL_SUBTONE_RX;
    case ChannelFault::TxSubtoneInvalid:
        return COL_SUBTONE_TX;
    case ChannelFault::NumberInvalid:
        return COL_NUMBER;
    case ChannelFault::PowerLowInvalid:
        return COL_POWER_LOW;
    case ChannelFault::PowerHighInvalid:
        return COL_POWER_HIGH;
    case ChannelFault::SquelchInvalid:
        break;
    }
    return COL_SQUELCH;
}

// Reads the data rows into the import, given which file column holds which field.
class RowReader {
public:
    // Keeps references to the result, the table and fieldOfColumn, so all three must outlive the
    // reader. columnOfField_ is the inverse map, with -1 for fields the file lacks.
    // ParseChannelCsv builds a reader only when the header had no unknown or repeated name, so
    // each named entry is a distinct field below COL_COUNT.
    RowReader(ChannelCsvImport& result, const ChannelsContext& table,
              const std::vector<int>& fieldOfColumn)
        : result_(result), table_(table), fieldOfColumn_(fieldOfColumn) {
        columnOfField_.fill(-1);
        for (size_t k = 0; k < fieldOfColumn.size(); ++k) {
            if (fieldOfColumn[k] != UNNAMED_COLUMN)
                columnOfField_[static_cast<size_t>(fieldOfColumn[k])] = static_cast<int>(k);
        }
        // slotRow_ holds the row that took each slot; 0 means free, because data rows are numbered
        // from 2.
        slotRow_.fill(0);
    }

    // Checks one data row: every problem in it is reported, and any problem at all keeps the row
    // out of result_.channels. bad_ starts fresh for each row.
    void Read(int row, const std::vector<std::string>& cells) {
        row_ = row;
        cells_ = &cells;
        bad_.fill(false);
        unnamedBad_ = false;
        // Spreadsheets may pad a row with empty cells; they carry nothing.
        const bool padded =
            cells.size() > fieldOfColumn_.size() &&
            std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(fieldOfColumn_.size()),
                        cells.end(), [](const std::string& cell) { return Trimmed(cell).empty(); });
        // A row with fewer cells than the header, or with a non-empty cell past the header, is
        // reported once with found/expected counts, such as 25/26, and is checked no further.
        if (cells.size() < fieldOfColumn_.size() ||
            (cells.size() > fieldOfColumn_.size() && !padded)) {
            result_.problems.push_back(
                {row, "",
                 std::to_string(cells.size()) + "/" + std::to_string(fieldOfColumn_.size()),
                 CsvProblemKind::CellCount});
            return;
        }
        for (size_t k = 0; k < fieldOfColumn_.size(); ++k) {
            // A value under an unnamed header cell is reported with the row's other problems and
            // marks the whole row bad through unnamedBad_.
            if (fieldOfColumn_[k] == UNNAMED_COLUMN && !Trimmed(cells[k]).empty()) {
                result_.problems.push_back(
                    {row, "", ShownValue(Trimmed(cells[k])), CsvProblemKind::UnknownColumn});
                unnamedBad_ = true;
            }
        }
        const std::optional<int32_t> slot = Integer(COL_SLOT);
        Channel c;
        // A valid, unused slot is claimed even when the row fails later, so a later row that
        // reuses it is still a duplicate. The default number is the slot modulo TABLE_CHANNELS,
        // replaced by the number column when the file has one.
        if (slot && (*slot < 0 || *slot >= CHANNEL_COUNT)) {
            Report(COL_SLOT, CsvProblemKind::SlotRange);
        } else if (slot && slotRow_[static_cast<size_t>(*slot)] != 0) {
            Report(COL_SLOT, CsvProblemKind::DuplicateSlot, slotRow_[static_cast<size_t>(*slot)]);
        } else if (slot) {
            slotRow_[static_cast<size_t>(*slot)] = row;
            c.number = *slot % TABLE_CHANNELS;
        }
        // A field whose column the file lacks keeps the value of a fresh Channel.
        Take(COL_NUMBER, c.number);
        Frequency(COL_RX, c.freq_rx);
        Frequency(COL_TX, c.freq_tx);
        Band(COL_BAND_RX, c.band_rx);
        Band(COL_BAND_TX, c.band_tx);
        Subtone(COL_SUBTONE_RX, c.subtone_rx);
        Subtone(COL_SUBTONE_TX, c.subtone_tx);
        Tone(COL_TONE_RX, c.tone_rx);
        Tone(COL_TONE_TX, c.tone_tx);
        Take(COL_POWER_LOW, c.tx_power_low);
        Take(COL_POWER_HIGH, c.tx_power_high);
        Take(COL_SQUELCH, c.squelch);
        for (int field = COL_ACTIVE; field < COL_COUNT; ++field)
            YesNo(field, *YesNoField(c, field));

        // Cross-field checks against the table run after parsing. A field already reported is not
        // reported twice, and NoFrequency is not added when a frequency cell failed to parse,
        // because that failure left the frequency unset.
        for (ChannelFault fault : ChannelFaults(c, table_)) {
            const int field = FaultColumn(fault);
            if (fault == ChannelFault::NoFrequency && (bad_[COL_RX] || bad_[COL_TX]))
                continue;
            if (!bad_[static_cast<size_t>(field)])
                Report(field, FaultKind(fault));
        }
        // Only a row with a slot and no problem at all is stored and counted.
        if (!bad_[COL_SLOT] && slot && !AnyBad()) {
            // The editor keeps the power levels in order.
            if (c.tx_power_high < c.tx_power_low)
                std::swap(c.tx_power_low, c.tx_power_high);
            result_.channels[static_cast<size_t>(*slot)] = c;
            ++result_.channelCount;
        }
    }

private:
    // True when any field of the current row, or any of its unnamed cells, was reported.
    bool AnyBad() const {
        return unnamedBad_ || std::any_of(bad_.begin(), bad_.end(), [](bool b) { return b; });
    }

    // The trimmed cell of a field, or none when the file has no such column.
    std::optional<std::string_view> Cell(int field) const {
        const int column = columnOfField_[static_cast<size_t>(field)];
        if (column < 0)
            return std::nullopt;
        // cells_ points at the row Read is checking, and Read has already made sure that row has a
        // cell for every header column.
        return Trimmed((*cells_)[static_cast<size_t>(column)]);
    }

    // Marks the field bad and records the row, the column's header name and the shown value; only
    // DuplicateSlot passes otherRow.
    void Report(int field, CsvProblemKind kind, int otherRow = 0) {
        bad_[static_cast<size_t>(field)] = true;
        const std::optional<std::string_view> cell = Cell(field);
        result_.problems.push_back({row_, CHANNEL_CSV_COLUMNS[static_cast<size_t>(field)],
                                    cell ? ShownValue(*cell) : std::string(), kind, otherRow});
    }

    // A required whole number; none (reported) when empty or not a number.
    std::optional<int32_t> Integer(int field) {
        const std::optional<std::string_view> cell = Cell(field);
        // A column the file lacks gives none without a report, so Take leaves the field as it was.
        if (!cell)
            return std::nullopt;
        if (cell->empty()) {
            Report(field, CsvProblemKind::EmptyCell);
            return std::nullopt;
        }
        const std::optional<int32_t> value = ParseInteger(*cell);
        if (!value)
            Report(field, CsvProblemKind::NotInteger);
        return value;
    }

    void Take(int field, int32_t& into) {
        if (const std::optional<int32_t> value = Integer(field))
            into = *value;
    }

    void Frequency(int field, int32_t& into) {
        const std::optional<std::string_view> cell = Cell(field);
        // Unlike Integer, an empty frequency cell is allowed and leaves the field unset;
        // ChannelFaults then judges whether the row has any frequency.
        if (!cell || cell->empty())
            return;
        const std::optional<int64_t> hz = ParseDecimal(*cell, FREQ_DECIMALS);
        if (!hz || *hz <= 0) {
            Report(field, CsvProblemKind::NotFrequency);
            return;
        }
        // Very large values are clamped to INT32_MAX instead of wrapping.
        into = static_cast<int32_t>(std::min<int64_t>(*hz, INT32_MAX));
    }

    void Band(int field, bool& into) {
        const std::optional<std::string_view> cell = Cell(field);
        if (!cell)
            return;
        const std::optional<int64_t> tenths = ParseDecimal(*cell, 1);
        // The cell must read as exactly 12.5 or 25, with either decimal mark; an empty band cell
        // is reported as empty rather than as a bad band.
        if (cell->empty() || !tenths ||
            (*tenths != BAND_NARROW_TENTHS && *tenths != BAND_WIDE_TENTHS)) {
            Report(field, cell->empty() ? CsvProblemKind::EmptyCell : CsvProblemKind::Band);
            return;
        }
        // true means the wide band, as BandText writes it.
        into = *tenths == BAND_WIDE_TENTHS;
    }

    void Subtone(int field, int32_t& into) {
        const std::optional<std::string_view> cell = Cell(field);
        if (!cell)
            return;
        // An empty cell gives code 0, so a blank subtone cell is valid.
        const std::optional<int32_t> code = ParseSubtone(*cell);
        if (!code) {
            Report(field, CsvProblemKind::Subtone);
            return;
        }
        into = *code;
    }

    void Tone(int field, int32_t& into) {
        const std::optional<std::string_view> cell = Cell(field);
        if (!cell || cell->empty())
            return;
        // An empty tone cell leaves the tone at none; ChannelFaults checks the range of any other
        // value.
        const std::optional<int32_t> tone = ParseInteger(*cell);
        if (!tone) {
            Report(field, CsvProblemKind::NotInteger);
            return;
        }
        into = *tone;
        if (into == 0) // 0 would read as "no tone": a given tone must be one
            Report(field, CsvProblemKind::CallTone);
    }

    void YesNo(int field, bool& into) {
        const std::optional<std::string_view> cell = Cell(field);
        if (!cell)
            return;
        // Only an exact 1 or 0 after trimming is accepted; any other spelling is refused.
        if (*cell == "1" || *cell == "0") {
            into = *cell == "1";
            return;
        }
        Report(field, cell->empty() ? CsvProblemKind::EmptyCell : CsvProblemKind::YesNo);
    }

    ChannelCsvImport& result_;
    const ChannelsContext& table_;
    const std::vector<int>& fieldOfColumn_;
    std::array<int, COL_COUNT> columnOfField_{};
    std::array<int, CHANNEL_COUNT> slotRow_{};
    // Reset at the start of every row.
    std::array<bool, COL_COUNT> bad_{};
    int row_ = 0;
    // Set by each Read and used only during that call; the caller owns the row.
    const std::vector<std::string>* cells_ = nullptr;
    bool unnamedBad_ = false;
};

// notr: begin. Each problem in English and in Russian: the pairs are the translation.
struct ReasonText {
    const char* en;
    const char* ru; // UTF-8 here, Windows-1251 when handed out
};

// Every kind has a pair of texts; YesNo breaks out of the switch to the shared return, which gives
// its text.
ReasonText Reason(CsvProblemKind kind) {
    switch (kind) {
    case CsvProblemKind::NoHeader:
        return {"the file holds no header row", "в файле нет строки заголовков"};
    case CsvProblemKind::NoSeparator:
        return {"the header row has no comma, semicolon or tab between its columns",
                "в строке заголовков нет разделителя столбцов (запятой, точки с запятой или "
                "табуляции)"};
    case CsvProblemKind::UnterminatedQuote:
        return {"a quoted value is not closed", "не закрыта кавычка значения"};
    case CsvProblemKind::TextAfterQuote:
        return {"text after the closing quote of a value", "текст после закрывающей кавычки"};
    case CsvProblemKind::UnknownColumn:
        return {"not a column of a channel list", "такого столбца в списке каналов нет"};
    case CsvProblemKind::DuplicateColumn:
        return {"the column is given twice", "столбец задан дважды"};
    case CsvProblemKind::MissingColumn:
        return {"a required column is missing", "нет обязательного столбца"};
    case CsvProblemKind::CellCount:
        return {"the row's cells (found/expected) do not match the header",
                "число ячеек строки (есть/нужно) не совпадает с заголовком"};
    case CsvProblemKind::EmptyCell:
        return {"a value is required", "нужно значение"};
    case CsvProblemKind::NotInteger:
        return {"not a whole number", "не целое число"};
    case CsvProblemKind::SlotRange:
        return {"the slot must be 0 to 199", "номер ячейки должен быть от 0 до 199"};
    case CsvProblemKind::DuplicateSlot:
        return {"the slot is given in an earlier row", "ячейка уже задана в строке выше"};
    case CsvProblemKind::NotFrequency:
        return {"not a frequency in MHz above 0 with at most 6 decimals",
                "не частота в МГц (больше 0, не более 6 знаков после запятой)"};
    case CsvProblemKind::NoFrequency:
        return {"neither a receive nor a transmit frequency",
                "нет ни частоты приема, ни частоты передачи"};
    case CsvProblemKind::RxOutOfRange:
        return {"outside the receive ranges of the range set", "частота вне диапазонов приема"};
    case CsvProblemKind::RxOffRaster:
        return {"not on the channel raster (12.5 kHz steps, 5 kHz steps in 26-30 MHz)",
                "частота не на сетке каналов (шаг 12,5 кГц, в диапазоне 26-30 МГц шаг 5 кГц)"};
    case CsvProblemKind::TxOutOfRange:
        return {"outside the transmit ranges of the range set", "частота вне диапазонов передачи"};
    case CsvProblemKind::TxOffRaster:
        return {"not on the channel raster (12.5 kHz steps)",
                "частота не на сетке каналов (шаг 12,5 кГц)"};
    case CsvProblemKind::Band:
        return {"the band must be 12.5 or 25", "полоса должна быть 12,5 или 25"};
    case CsvProblemKind::Subtone:
        return {"not a CTCSS tone (67.0 to 254.1) or a DCS code (D023 to D754)",
                "не тон CTCSS (от 67,0 до 254,1) и не код DCS (от D023 до D754)"};
    case CsvProblemKind::CallTone:
        return {"the call tone must be 400 to 3000 Hz",
                "вызывной тон должен быть от 400 до 3000 Гц"};
    case CsvProblemKind::Number:
        return {"the channel number must be 0 to 99", "номер канала должен быть от 0 до 99"};
    case CsvProblemKind::PowerLevel:
        return {"the power level must be 0 to 3", "уровень мощности должен быть от 0 до 3"};
    case CsvProblemKind::Squelch:
        return {"the squelch level must be 1 to 8", "порог ШП должен быть от 1 до 8"};
    case CsvProblemKind::XlsxWorkbook:
        return {"an .xlsx workbook, not a CSV file: save it as CSV, UTF-8",
                "книга .xlsx, а не файл CSV: сохраните её как CSV в кодировке UTF-8"};
    case CsvProblemKind::OpenDocumentSheet:
        return {"an OpenDocument spreadsheet, not a CSV file: save it as CSV, UTF-8",
                "таблица OpenDocument, а не файл CSV: сохраните её как CSV в кодировке UTF-8"};
    case CsvProblemKind::XlsWorkbook:
        return {"an .xls workbook, not a CSV file: save it as CSV, UTF-8",
                "книга .xls, а не файл CSV: сохраните её как CSV в кодировке UTF-8"};
    case CsvProblemKind::ZipArchive:
        return {"a ZIP archive, not a CSV file: save the channel list as CSV, UTF-8",
                "архив ZIP, а не файл CSV: сохраните список каналов как CSV в кодировке UTF-8"};
    case CsvProblemKind::Utf16Text:
        return {"UTF-16 text, not a CSV file: save it as CSV, UTF-8",
                "текст UTF-16, а не файл CSV: сохраните его как CSV в кодировке UTF-8"};
    case CsvProblemKind::BinaryFile:
        return {"a binary file, not a CSV file: save the channel list as CSV, UTF-8",
                "двоичный файл, а не файл CSV: сохраните список каналов как CSV в кодировке "
                "UTF-8"};
    case CsvProblemKind::YesNo:
        break;
    }
    return {"must be 1 or 0", "должно быть 1 или 0"};
}
// notr: end

std::optional<CsvProblemKind> NotCsv(std::string_view bytes) {
    // Plain text goes on to CSV parsing; every other detected kind becomes a file-level problem
    // telling the user to save the data as CSV.
    switch (DetectForeignFile(bytes)) {
    case ForeignFileKind::Text:
        break;
    case ForeignFileKind::XlsxWorkbook:
        return CsvProblemKind::XlsxWorkbook;
    case ForeignFileKind::OpenDocument:
        return CsvProblemKind::OpenDocumentSheet;
    case ForeignFileKind::XlsWorkbook:
        return CsvProblemKind::XlsWorkbook;
    case ForeignFileKind::ZipArchive:
        return CsvProblemKind::ZipArchive;
    case ForeignFileKind::Utf16Text:
        return CsvProblemKind::Utf16Text;
    case ForeignFileKind::Binary:
        return CsvProblemKind::BinaryFile;
    }
    return std::nullopt;
}

} // namespace

std::string ChannelCsvText(const ChannelsContext& table, CsvLocale locale) {
    // Russian uses ';' between cells because ',' is its decimal mark.
    const char separator = locale == CsvLocale::Russian ? ';' : ',';
    const char mark = locale == CsvLocale::Russian ? ',' : '.';
    std::string out(CSV_BOM);
    std::array<std::string, COL_COUNT> header;
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = CHANNEL_CSV_COLUMNS[i];
    AppendRow(out, header, separator);
    // After CSV_BOM and the header, one row is written per used slot in slot order; unused slots
    // are left out, so the slot column is what places each row back on import.
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        const Channel& c = table.channels[static_cast<size_t>(slot)];
        if (c.IsUsed())
            AppendRow(out, RowCells(slot, c, mark), separator);
    }
    return out;
}

// Writes tab-separated rows with a header and no BOM, for the slots in the order given. Slots that
// are out of range or unused are skipped, and a slot listed twice gives two rows; the decimal mark
// still follows the locale.
std::string ChannelRowsText(const ChannelsContext& table, const std::vector<int>& slotList,
                            CsvLocale locale) {
    const char mark = locale == CsvLocale::Russian ? ',' : '.';
    std::string out;
    std::array<std::string, COL_COUNT> header;
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = CHANNEL_CSV_COLUMNS[i];
    AppendRow(out, header, '\t');
    for (int slot : slotList) {
        if (slot < 0 || slot >= CHANNEL_COUNT)
            continue;
        const Channel& c = table.channels[static_cast<size_t>(slot)];
        if (c.IsUsed())
            AppendRow(out, RowCells(slot, c, mark), '\t');
    }
    return out;
}

// Parses with the same rules as a file. Any problem returns no channels at all; otherwise the used
// channels come back in slot order, without their slots.
ChannelRows ParseChannelRows(std::string_view text, const ChannelsContext& table) {
    ChannelCsvImport list = ParseChannelCsv(text, table);
    ChannelRows rows;
    rows.problems = std::move(list.problems);
    if (!rows.problems.empty())
        return rows;
    for (const Channel& c : list.channels) {
        if (c.IsUsed())
            rows.channels.push_back(c);
    }
    return rows;
}

void SaveChannelCsv(const std::filesystem::path& path, const ChannelsContext& table,
                    CsvLocale locale) {
    WriteFileAtomically(path, ChannelCsvText(table, locale));
}

// Row 0 marks a problem of the whole file, shown as its reason alone. The value is shown when it
// is non-empty, or for a data row with a named column, so an empty cell shows as value ""; header
// problems in row 1 never show an empty value.
std::string CsvProblemText(const CsvProblem& p) {
    if (p.row == 0)
        return Reason(p.kind).en;
    std::string text = "row " + std::to_string(p.row);
    if (!p.column.empty())
        text += ", column \"" + p.column + "\"";
    if (!p.value.empty() || (p.row > 1 && !p.column.empty()))
        text += ", value \"" + p.value + "\"";
    text += std::string(": ") + Reason(p.kind).en;
    // Only DuplicateSlot carries the earlier row.
    if (p.kind == CsvProblemKind::DuplicateSlot && p.otherRow > 0)
        text += " (row " + std::to_string(p.otherRow) + ")";
    return text;
}

// notr: begin (the Russian half of the pair)
std::string CsvProblemTextRu(const CsvProblem& p) {
    // Uses the same layout as CsvProblemText, and the whole text, column name and value included,
    // is converted from UTF-8 to Windows-1251 at the end.
    if (p.row == 0)
        return Utf8ToCp1251(Reason(p.kind).ru);
    std::string text = "строка " + std::to_string(p.row);
    if (!p.column.empty())
        text += ", столбец «" + p.column + "»";
    if (!p.value.empty() || (p.row > 1 && !p.column.empty()))
        text += ", значение «" + p.value + "»";
    text += std::string(": ") + Reason(p.kind).ru;
    if (p.kind == CsvProblemKind::DuplicateSlot && p.otherRow > 0)
        text += " (" + std::to_string(p.otherRow) + ")";
    return Utf8ToCp1251(text);
}
// notr: end

std::string CsvProblemText(const CsvProblem& problem, Language language) {
    // Both languages come out in Windows-1251.
    return language == Language::Russian ? CsvProblemTextRu(problem)
                                         : Utf8ToCp1251(CsvProblemText(problem));
}

ChannelCsvImport ParseChannelCsv(std::string_view bytes, const ChannelsContext& table) {
    ChannelCsvImport result;
    // Every slot starts reset, with its number set to the slot modulo TABLE_CHANNELS, so
    // result.channels is a full table even when the file is refused.
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        result.channels[static_cast<size_t>(slot)].Reset();
        result.channels[static_cast<size_t>(slot)].number = slot % TABLE_CHANNELS;
    }
    if (const std::optional<CsvProblemKind> foreign = NotCsv(bytes)) {
        // A foreign file gets a single problem in row 0 and is not parsed.
        result.problems.push_back({0, "", "", *foreign});
        return result;
    }
    CsvRecords records = SplitCsvRecords(bytes);
    const char separator = records.separator;
    for (const CsvQuoteProblem& p : records.problems) {
        result.problems.push_back(
            {p.row, "", p.value,
             p.unterminated ? CsvProblemKind::UnterminatedQuote : CsvProblemKind::TextAfterQuote});
    }
    if (records.rows.empty() && !result.problems.empty())
        return result; // a quote left open in the header row
    // NoHeader and NoSeparator are inserted first, so the file-level cause leads the list; quote
    // problems found so far stay after it.
    if (records.rows.empty() || AllEmpty(records.rows.front())) {
        result.problems.insert(result.problems.begin(), {1, "", "", CsvProblemKind::NoHeader});
        return result;
    }
    if (separator == '\0') {
        result.problems.insert(result.problems.begin(), {1, "", "", CsvProblemKind::NoSeparator});
        return result;
    }

    // Header: which field each column holds.
    std::vector<int> fieldOfColumn;
    std::array<bool, COL_COUNT> seen{};
    bool headerOk = true;
    for (const std::string& cell : records.rows.front()) {
        const std::string_view name = Trimmed(cell);
        if (name.empty()) {
            fieldOfColumn.push_back(UNNAMED_COLUMN); // kept only while its cells are empty
            continue;
        }
        // Names are compared exactly after trimming, so case matters. An unknown name leaves field
        // equal to COL_COUNT; it is pushed only to keep the column positions, and headerOk stops
        // reading before it is used.
        const auto found = std::find(CHANNEL_CSV_COLUMNS.begin(), CHANNEL_CSV_COLUMNS.end(), name);
        const int field = static_cast<int>(found - CHANNEL_CSV_COLUMNS.begin());
        if (found == CHANNEL_CSV_COLUMNS.end()) {
            result.problems.push_back({1, ShownValue(name), "", CsvProblemKind::UnknownColumn});
            headerOk = false;
        } else if (seen[static_cast<size_t>(field)]) {
            result.problems.push_back({1, std::string(name), "", CsvProblemKind::DuplicateColumn});
            headerOk = false;
        } else {
            seen[static_cast<size_t>(field)] = true;
        }
        fieldOfColumn.push_back(field);
    }
    // Slot and receive frequency are the only required columns; any other may be left out.
    for (int required : {COL_SLOT, COL_RX}) {
        if (!seen[static_cast<size_t>(required)]) {
            result.problems.push_back({1, CHANNEL_CSV_COLUMNS[static_cast<size_t>(required)], "",
                                       CsvProblemKind::MissingColumn});
            headerOk = false;
        }
    }
    if (!headerOk)
        return result;

    RowReader reader(result, table, fieldOfColumn);
    // Record r counts as row r+1, the header being row 1; blank rows are skipped without a
    // problem.
    for (size_t r = 1; r < records.rows.size(); ++r) {
        if (!AllEmpty(records.rows[r]))
            reader.Read(static_cast<int>(r + 1), records.rows[r]);
    }
    // stable_sort orders by row while keeping each row's problems in the order they were found,
    // which moves the quote problems gathered first into their rows.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.row < b.row; });
    return result;
}

ChannelCsvImport ReadChannelCsv(const std::filesystem::path& path, const ChannelsContext& table) {
    // Reads the whole file and parses it; whatever ReadFileBytes throws is not caught here.
    return ParseChannelCsv(ReadFileBytes(path), table);
}
