/*
 * Tests the channel-list CSV writer and reader against one table whose range set spans three
 * bands. Random tables go through ChannelCsvText and back through ParseChannelCsv in both locales.
 * Written text is checked byte for byte, and reading is checked across separators, decimal marks,
 * quoting and line ends. Every bad cell must be reported once, with its row, column and value.
 * ChannelGenerator draws only channels that pass the parser's own checks, so a failed round trip
 * points at the CSV code rather than at the data. The tab-separated clipboard form is covered by
 * ChannelRowsText and ParseChannelRows.
 */
#include "files/ChannelCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/FileError.h"
#include "files/TestFiles.h"
#include "model/Cp1251.h"
#include "model/RangeSets.h"

namespace {

using testfiles::TempDir;

// Receive and transmit 26-30, 33-48.5 and 146-174 MHz: the low band has its own raster.
ChannelsContext TableWithRanges() {
    // The parser checks frequencies against the set selected here: Add returns the new set's index
    // and Select makes it the set in hand.
    ChannelsContext table;
    // Receive and transmit get the same ranges, so 31 MHz falls in the gap between 30 and 33, and
    // 50 and 175 MHz lie outside every band, as the problem cases expect.
    const Ranges ranges = {{26000000, 30000000}, {33000000, 48500000}, {146000000, 174000000}};
    table.ranges.Select(table.ranges.Add(MakeSet(ranges, ranges)));
    return table;
}

// Every written file starts with these bytes; the reader also accepts them, or their Latin-1
// misreading, before the header.
const std::string BOM = "\xEF\xBB\xBF";
// Reading matches columns by these names, in any order, so a renamed column here becomes an
// UnknownColumn problem on read.
const std::string HEADER = "Slot,Number,Rx MHz,Tx MHz,Rx band kHz,Tx band kHz,Rx subtone,"
                           "Tx subtone,Rx call tone Hz,Tx call tone Hz,Power low,Power high,"
                           "Squelch,Active,Scan,Scrambler,Tx limit,Tx busy,F0,F1,F2,F3,F4,F5,"
                           "F6,F7\r\n";

// A channel the editor accepts, drawn at random within the ranges of TableWithRanges.
class ChannelGenerator {
public:
    // A fixed seed gives a fixed sequence, so the seed printed by SCOPED_TRACE reproduces a
    // failing table.
    explicit ChannelGenerator(unsigned seed) : random_(seed) {}

    Channel Next() {
        Channel c;
        // Kinds 0 and 5 both give an ordinary receive and transmit pair, 1 is receive only, 2
        // transmit only, 3 a fixed 41.9 MHz receive, and 4 transmits on the receive frequency.
        const int kind = Pick(0, 5); // both, receive only, transmit only, 41.9 MHz...
        if (kind != 2)
            c.freq_rx = kind == 3 ? 41900000 : Frequency(true);
        if (kind != 1)
            c.freq_tx = kind == 4 ? c.freq_rx : Frequency(false);
        // Transmit is always on 12.5 kHz steps, so a copied low-band receive step fails it:
        // 26005000 / 12500 = 2080.4, and the channel becomes receive only.
        if (kind == 4 && c.freq_tx % 12500 != 0)
            c.freq_tx = 0; // a low-band 5 kHz receive step is no transmit frequency
        // Call tones are either none (0) or 400 to 3000 Hz; the reader refuses 0 and 399 as
        // CallTone problems.
        c.tone_rx = Pick(0, 1) ? Pick(400, 3000) : 0;
        c.tone_tx = Pick(0, 1) ? Pick(400, 3000) : 0;
        // Subtone index 0 to 133; index 133 reads back from "D754" in the column-order test.
        c.subtone_rx = Pick(0, 133);
        c.subtone_tx = Pick(0, 133);
        c.tx_power_low = Pick(0, 3);
        // The high level is drawn from low up, because the reader swaps an out-of-order pair and
        // such a channel would not come back unchanged.
        c.tx_power_high = Pick(c.tx_power_low, 3);
        // Number and squelch stay within 0 to 99 and 1 to 8, the bounds whose neighbours 100, 0
        // and 9 are refused below.
        c.number = Pick(0, 99);
        c.squelch = Pick(1, 8);
        // Each of the fifteen yes/no fields gets its own coin toss.
        for (bool* flag :
             {&c.scan, &c.band_rx, &c.band_tx, &c.scrambler, &c.tx_limit, &c.tx_busy, &c.active,
              &c.flag0, &c.flag1, &c.flag2, &c.flag3, &c.flag4, &c.flag5, &c.flag6, &c.flag7})
            *flag = Pick(0, 1) == 1;
        return c;
    }

    // Both bounds are inclusive; the method is public so the test can also draw slot counts and
    // slot indexes from the same sequence.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // Picks a band uniformly, then a step count within it, so the top edge is reachable: for 33 to
    // 48.5 MHz there are 15500000 / 12500 = 1240 steps, and 33000000 + 1240 * 12500 = 48500000.
    int32_t Frequency(bool rx) {
        static const int32_t bounds[3][2] = {
            {26000000, 30000000}, {33000000, 48500000}, {146000000, 174000000}};
        const auto& range = bounds[Pick(0, 2)];
        // Only receive in 26 to 30 MHz uses 5 kHz steps (4000000 / 5000 = 800 steps); every other
        // case uses 12.5 kHz.
        const int32_t step = rx && range[0] == 26000000 ? 5000 : 12500;
        return range[0] + step * Pick(0, (range[1] - range[0]) / step);
    }

    std::mt19937 random_;
};

// ---------------------------------------------------------------------------- round trips

TEST(ChannelCsvRoundTrip, RandomConfigurationsComeBackExactlyInBothLocales) {
    for (CsvLocale locale : {CsvLocale::Default, CsvLocale::Russian}) {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            ChannelGenerator generator(seed);
            ChannelsContext table = TableWithRanges();
            // Slots are drawn from 0 to 199, so a repeated slot overwrites an earlier channel and
            // fewer slots may end up used than were drawn.
            const int used = generator.Pick(0, CHANNEL_COUNT);
            for (int n = 0; n < used; ++n)
                table.channels[static_cast<size_t>(generator.Pick(0, 199))] = generator.Next();

            // The whole channel array is compared, so the unused slots the parser fills must also
            // equal those of the table.
            const ChannelCsvImport back = ParseChannelCsv(ChannelCsvText(table, locale), table);
            // The problem text is built only when the assertion fails, so front() is never called
            // on an empty list.
            ASSERT_TRUE(back.ok()) << CsvProblemText(back.problems.front());
            EXPECT_EQ(back.channels, table.channels);
        }
    }
}

TEST(ChannelCsvRoundTrip, FileOnDiskReadsBack) {
    TempDir dir;
    ChannelsContext table = TableWithRanges();
    table.channels[7] = ChannelGenerator(5).Next();
    SaveChannelCsv(dir / "list.csv", table, CsvLocale::Russian);
    const ChannelCsvImport back = ReadChannelCsv(dir / "list.csv", table);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.channels, table.channels);
    // channelCount counts the data rows read, here the single used slot.
    EXPECT_EQ(back.channelCount, 1);
    // A file that cannot be opened throws FileError instead of returning a problem list.
    EXPECT_THROW(ReadChannelCsv(dir / "missing.csv", table), FileError);
}

// ---------------------------------------------------------------------------- writing

TEST(ChannelCsvWrite, RowsOfUsedSlotsInSlotOrderWithByteOrderMarkAndCrLf) {
    ChannelsContext table = TableWithRanges();
    // Slot 150 is set before slot 3, yet its row is written second: rows follow slot order.
    Channel& a = table.channels[150];
    a.freq_rx = 146512500;
    // A false band flag writes 12.5 in the band column and a true one writes 25.
    a.band_rx = false;
    a.subtone_rx = 1;  // 67.0
    a.subtone_tx = 51; // D023
    a.tone_rx = 1750;
    a.number = 50;
    a.tx_power_low = 1;
    a.tx_power_high = 2;
    a.squelch = 4;
    a.flag7 = true;
    Channel& b = table.channels[3];
    b.freq_rx = 41912500;
    b.freq_tx = 33000000;
    b.subtone_rx = 50; // 254.1
    b.scan = false;

    // Frequencies are written in MHz with no trailing zeros (33000000 gives "33"), a zero
    // frequency, tone or subtone gives an empty cell, and unset fields show the defaults: power 0
    // and 3, squelch 1.
    EXPECT_EQ(ChannelCsvText(table, CsvLocale::Default),
              BOM + HEADER + "3,3,41.9125,33,25,25,254.1,,,,0,3,1,1,0,0,0,1,0,0,0,0,0,0,0,0\r\n" +
                  "150,50,146.5125,,12.5,25,67.0,D023,1750,,1,2,4,1,1,0,0,1,0,0,0,0,0,0,0,1\r\n");

    std::string russianHeader = HEADER;
    // Only the separators change in the header because it holds no decimal marks; in the rows the
    // decimal mark also becomes a comma.
    std::replace(russianHeader.begin(), russianHeader.end(), ',', ';');
    EXPECT_EQ(ChannelCsvText(table, CsvLocale::Russian),
              BOM + russianHeader +
                  "3;3;41,9125;33;25;25;254,1;;;;0;3;1;1;0;0;0;1;0;0;0;0;0;0;0;0\r\n" +
                  "150;50;146,5125;;12,5;25;67,0;D023;1750;;1;2;4;1;1;0;0;1;0;0;0;0;0;0;0;1\r\n");
}

TEST(ChannelCsvWrite, EmptyTableGivesTheHeaderOnly) {
    // A table with no used slot is still written with the mark and the header.
    EXPECT_EQ(ChannelCsvText(TableWithRanges(), CsvLocale::Default), BOM + HEADER);
}

TEST(ChannelCsvWrite, FailedSaveThrowsAndKeepsTheOldFile) {
    TempDir dir;
    testfiles::WriteAll(dir / "old.csv", "old");
    ChannelsContext table = TableWithRanges();
    // The missing parent directory makes the save fail before anything is written, and old.csv
    // beside it stays as it was.
    EXPECT_THROW(SaveChannelCsv(dir / "no-such-dir" / "x.csv", table, CsvLocale::Default),
                 FileError);
    EXPECT_EQ(testfiles::ReadAll(dir / "old.csv"), "old");
}

// ---------------------------------------------------------------------------- reading

// A file that makes slot 12 a 146.5125 MHz receive channel in the 12.5 kHz band.
struct ReadCase {
    // Each case must give slot 12 receiving 146.5125 MHz with the band flag false (12.5 kHz).
    const char* name;
    std::string text;
};

TEST(ChannelCsvRead, SeparatorsDecimalMarksQuotingAndLineEnds) {
    // The separator and decimal mark are found from the text itself; a quoted cell may hold the
    // separator, a last row need not end in a line break, and an unnamed column is allowed while
    // its cells stay empty.
    const ReadCase cases[] = {
        {"comma, point", "Slot,Rx MHz,Rx band kHz\r\n12,146.5125,12.5\r\n"},
        {"semicolon, comma", "Slot;Rx MHz;Rx band kHz\r\n12;146,5125;12,5\r\n"},
        {"tab, comma", "Slot\tRx MHz\tRx band kHz\n12\t146,5125\t12,5\n"},
        {"comma, quoted decimal comma", "Slot,Rx MHz,Rx band kHz\n12,\"146,5125\",\"12,5\""},
        {"semicolon, point, byte-order mark", BOM + "Slot;Rx MHz;Rx band kHz\r\n12;146.5125;12.5"},
        // A spreadsheet that read the file as Latin-1 saves the mark as the characters "ï»¿".
        {"byte-order mark read as Latin-1", "\xC3\xAF\xC2\xBB\xC2\xBFSlot,Rx MHz,Rx band kHz\n"
                                            "12,146.5125,12.5\n"},
        {"quoted header and cells", "\"Slot\",\"Rx MHz\",Rx band kHz\r\n\"12\",146.5125,12.5\r\n"},
        {"blanks around cells, CR line ends",
         " Slot , Rx MHz ,Rx band kHz\r 12 , 146.512500 ,12.5\r"},
        {"padding columns and cells", "Slot,,Rx MHz,Rx band kHz,\n12,,146.5125,12.5,,\n"},
        {"empty rows skipped", "Slot;Rx MHz;Rx band kHz\r\n;;\r\n12;146,5125;12,5\r\n\r\n;;\r\n"},
    };
    const ChannelsContext table = TableWithRanges();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelCsvImport result = ParseChannelCsv(c.text, table);
        ASSERT_TRUE(result.ok()) << CsvProblemText(result.problems.front());
        // Rows whose cells are all empty are skipped and not counted.
        EXPECT_EQ(result.channelCount, 1);
        EXPECT_EQ(result.channels[12].freq_rx, 146512500);
        EXPECT_FALSE(result.channels[12].band_rx);
    }
}

TEST(ChannelCsvRead, ColumnsInAnyOrderAndMissingOnesTakeTheFieldDefaults) {
    const ChannelsContext table = TableWithRanges();
    const ChannelCsvImport result =
        ParseChannelCsv("F3,Rx MHz,Tx subtone,Slot\r\n1,33.0125,D754,112\r\n", table);
    ASSERT_TRUE(result.ok()) << CsvProblemText(result.problems.front());

    // Missing columns take the field defaults; the number is 12 for slot 112 and 11 for slot 111,
    // as these expectations show.
    Channel expected; // the empty channel's defaults, numbered as a new configuration
    expected.freq_rx = 33012500;
    expected.subtone_tx = 133;
    expected.flag3 = true;
    expected.number = 12;
    EXPECT_EQ(result.channels[112], expected);

    // Every other slot is empty as in a new configuration.
    Channel empty;
    empty.number = 11;
    EXPECT_EQ(result.channels[111], empty);
}

TEST(ChannelCsvRead, PowerLevelsOutOfOrderAreSwappedAsTheEditorDoes) {
    // Low 3 and high 1 are read as low 1 and high 3.
    const ChannelCsvImport result =
        ParseChannelCsv("Slot,Rx MHz,Power low,Power high\n0,40,3,1\n", TableWithRanges());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.channels[0].tx_power_low, 1);
    EXPECT_EQ(result.channels[0].tx_power_high, 3);
}

// ---------------------------------------------------------------------------- problems

struct ProblemCase {
    const char* name;
    std::string text; // the whole file
    // The fifth field, given only for DuplicateSlot, is the row where the slot first appeared.
    CsvProblem problem;
};

// Rows count from 1 at the header, so the first data row is row 2; header problems are row 1. A
// CellCount value reads found/expected, so four cells under three columns give "4/3".
TEST(ChannelCsvProblems, EveryKindIsReportedWithRowColumnAndValue) {
    using K = CsvProblemKind;
    const std::string h = "Slot,Rx MHz,Tx MHz\n";
    const ProblemCase cases[] = {
        {"empty file", "", {1, "", "", K::NoHeader}},
        {"byte-order mark only", BOM + "\r\n", {1, "", "", K::NoHeader}},
        {"no separator", "Slot\n1\n", {1, "", "", K::NoSeparator}},
        {"open quote", h + "1,\"40,40\n", {2, "", "", K::UnterminatedQuote}},
        {"text after quote", h + "1,\"40\"x,40\n", {2, "", "40", K::TextAfterQuote}},
        {"unknown column", "Slot,Rx MHz,Colour\n", {1, "Colour", "", K::UnknownColumn}},
        {"quoted unknown column",
         "Slot,Rx MHz,\"Col\"\"our\"\n",
         {1, "Col\"our", "", K::UnknownColumn}},
        {"value in an unnamed column", "Slot,Rx MHz,\n1,40,x\n", {2, "", "x", K::UnknownColumn}},
        {"long row", h + "1,40,40,x\n", {2, "", "4/3", K::CellCount}},
        {"column twice", "Slot,Rx MHz,Slot\n", {1, "Slot", "", K::DuplicateColumn}},
        {"no Rx MHz", "Slot,Tx MHz\n", {1, "Rx MHz", "", K::MissingColumn}},
        {"no Slot", "Number,Rx MHz\n", {1, "Slot", "", K::MissingColumn}},
        {"short row", h + "1,40\n", {2, "", "2/3", K::CellCount}},
        {"empty slot", h + ",40,40\n", {2, "Slot", "", K::EmptyCell}},
        {"slot not a number", h + "x1,40,40\n", {2, "Slot", "x1", K::NotInteger}},
        {"slot 200", h + "200,40,40\n", {2, "Slot", "200", K::SlotRange}},
        {"slot -1", h + "-1,40,40\n", {2, "Slot", "-1", K::SlotRange}},
        {"slot twice", h + "5,40,40\n5,41,41\n", {3, "Slot", "5", K::DuplicateSlot, 2}},
        {"frequency text", h + "1,40 MHz,40\n", {2, "Rx MHz", "40 MHz", K::NotFrequency}},
        {"seven decimals", h + "1,40.0000125,40\n", {2, "Rx MHz", "40.0000125", K::NotFrequency}},
        {"zero frequency", h + "1,0,40\n", {2, "Rx MHz", "0", K::NotFrequency}},
        {"no frequency", h + "1,,\n", {2, "Rx MHz", "", K::NoFrequency}},
        {"rx out of range", h + "1,50,40\n", {2, "Rx MHz", "50", K::RxOutOfRange}},
        {"rx in a gap", h + "1,31,40\n", {2, "Rx MHz", "31", K::RxOutOfRange}},
        {"rx off raster", h + "1,40.006,40\n", {2, "Rx MHz", "40.006", K::RxOffRaster}},
        {"rx low band 1 kHz", h + "1,27.001,\n", {2, "Rx MHz", "27.001", K::RxOffRaster}},
        {"tx out of range", h + "1,40,175\n", {2, "Tx MHz", "175", K::TxOutOfRange}},
        {"tx low band 5 kHz", h + "1,,27.005\n", {2, "Tx MHz", "27.005", K::TxOffRaster}},
        {"band 20", "Slot,Rx MHz,Tx band kHz\n1,40,20\n", {2, "Tx band kHz", "20", K::Band}},
        {"band empty", "Slot,Rx MHz,Rx band kHz\n1,40,\n", {2, "Rx band kHz", "", K::EmptyCell}},
        {"ctcss not a tone",
         "Slot,Rx MHz,Rx subtone\n1,40,67.1\n",
         {2, "Rx subtone", "67.1", K::Subtone}},
        {"dcs not a code",
         "Slot,Rx MHz,Tx subtone\n1,40,D024\n",
         {2, "Tx subtone", "D024", K::Subtone}},
        {"call tone low",
         "Slot,Rx MHz,Rx call tone Hz\n1,40,399\n",
         {2, "Rx call tone Hz", "399", K::CallTone}},
        {"call tone 0",
         "Slot,Rx MHz,Tx call tone Hz\n1,40,0\n",
         {2, "Tx call tone Hz", "0", K::CallTone}},
        {"call tone text",
         "Slot,Rx MHz,Tx call tone Hz\n1,40,1k\n",
         {2, "Tx call tone Hz", "1k", K::NotInteger}},
        {"number 100", "Slot,Rx MHz,Number\n1,40,100\n", {2, "Number", "100", K::Number}},
        {"power 4", "Slot,Rx MHz,Power high\n1,40,4\n", {2, "Power high", "4", K::PowerLevel}},
        {"power -1", "Slot,Rx MHz,Power low\n1,40,-1\n", {2, "Power low", "-1", K::PowerLevel}},
        {"squelch 0", "Slot,Rx MHz,Squelch\n1,40,0\n", {2, "Squelch", "0", K::Squelch}},
        {"squelch 9", "Slot,Rx MHz,Squelch\n1,40,9\n", {2, "Squelch", "9", K::Squelch}},
        {"yes/no 2", "Slot,Rx MHz,Scan\n1,40,2\n", {2, "Scan", "2", K::YesNo}},
        {"yes/no empty", "Slot,Rx MHz,F5\n1,40,\n", {2, "F5", "", K::EmptyCell}},
    };
    const ChannelsContext table = TableWithRanges();
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelCsvImport result = ParseChannelCsv(c.text, table);
        // Exactly one problem per case shows that one bad cell does not cause follow-on reports.
        ASSERT_EQ(result.problems.size(), 1u)
            << (result.problems.empty() ? "no problem" : CsvProblemText(result.problems[1]));
        EXPECT_EQ(result.problems[0], c.problem) << CsvProblemText(result.problems[0]);
        EXPECT_FALSE(result.ok());
    }
}

TEST(ChannelCsvProblems, AllProblemsOfAFileComeAtOnceInRowOrder) {
    // Row 3 (the second data row) carries both an out-of-range frequency and squelch 9, and both
    // are reported. Row 5 gets NotFrequency only, since a cell that is present but unreadable is
    // not also treated as a missing frequency.
    const std::string text = "Slot;Rx MHz;Squelch\r\n"
                             "0;40;1\r\n"
                             "1;50;9\r\n" // two problems in one row
                             "2;40;1\r\n"
                             "3;abc;1\r\n"; // a bad frequency hides "no frequency"
    const ChannelCsvImport result = ParseChannelCsv(text, TableWithRanges());
    ASSERT_EQ(result.problems.size(), 3u);
    EXPECT_EQ(result.problems[0].row, 3);
    EXPECT_EQ(result.problems[0].kind, CsvProblemKind::RxOutOfRange);
    EXPECT_EQ(result.problems[1].row, 3);
    EXPECT_EQ(result.problems[1].kind, CsvProblemKind::Squelch);
    EXPECT_EQ(result.problems[2].row, 5);
    EXPECT_EQ(result.problems[2].kind, CsvProblemKind::NotFrequency);
}

TEST(ChannelCsvProblems, ChecksFollowTheRangeSetInHand) {
    // The same file is good in one range set and refused in another.
    const std::string text = "Slot,Rx MHz\n0,150\n";
    // 150 MHz lies inside 146 to 174, so the three-band set accepts it; the default set built
    // below refuses the same text.
    EXPECT_TRUE(ParseChannelCsv(text, TableWithRanges()).ok());
    ChannelsContext defaultSet;
    FreqRange set;
    set.SetDefault();
    defaultSet.ranges.Select(defaultSet.ranges.Add(set));
    const ChannelCsvImport result = ParseChannelCsv(text, defaultSet);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, CsvProblemKind::RxOutOfRange);
}

TEST(ChannelCsvProblems, LinesInBothLanguages) {
    const CsvProblem cell{4, "Rx MHz", "146.0031", CsvProblemKind::RxOffRaster};
    EXPECT_EQ(CsvProblemText(cell), "row 4, column \"Rx MHz\", value \"146.0031\": not on the "
                                    "channel raster (12.5 kHz steps, 5 kHz steps in 26-30 MHz)");
    // The Russian text comes back in CP1251 and is converted to UTF-8 for comparison.
    EXPECT_EQ(Cp1251ToUtf8(CsvProblemTextRu(cell)),
              "строка 4, столбец «Rx MHz», значение «146.0031»: частота не на сетке каналов "
              "(шаг 12,5 кГц, в диапазоне 26-30 МГц шаг 5 кГц)");
    const CsvProblem twice{9, "Slot", "5", CsvProblemKind::DuplicateSlot, 3};
    EXPECT_EQ(CsvProblemText(twice),
              "row 9, column \"Slot\", value \"5\": the slot is given in an earlier row (row 3)");
    // Whether the value part is shown depends on the kind, not on an empty value: UnknownColumn
    // drops it, NoFrequency still prints value "", and NoHeader drops the column too.
    EXPECT_EQ(CsvProblemText({1, "Colour", "", CsvProblemKind::UnknownColumn}),
              "row 1, column \"Colour\": not a column of a channel list");
    EXPECT_EQ(CsvProblemText({2, "Rx MHz", "", CsvProblemKind::NoFrequency}),
              "row 2, column \"Rx MHz\", value \"\": neither a receive nor a transmit frequency");
    EXPECT_EQ(CsvProblemText({1, "", "", CsvProblemKind::NoHeader}),
              "row 1: the file holds no header row");
}

// A workbook, UTF-16 text or a binary file is named for what it is, and nothing else is said
// of it: its bytes would be row after row of nonsense.
TEST(ChannelCsvProblems, AFileThatIsNotCsvTextIsNamedForWhatItIs) {
    using namespace std::string_literals;
    // The archive cases share these leading bytes, so only the names that follow (the
    // content-types and workbook entries, the mimetype, or a plain text file) decide which kind is
    // reported.
    const std::string zipStart = "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00"s;
    struct Case {
        const char* name;
        std::string bytes;
        CsvProblemKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"xlsx",
         zipStart + "\x13\x00[Content_Types].xml\xad\x94\xcbn\xc2"
                    "0\x10\x00xl/workbook.xml"s,
         CsvProblemKind::XlsxWorkbook, "an .xlsx workbook, not a CSV file: save it as CSV, UTF-8"},
        {"ods", zipStart + "mimetypeapplication/vnd.oasis.opendocument.spreadsheetPK\x03\x04"s,
         CsvProblemKind::OpenDocumentSheet,
         "an OpenDocument spreadsheet, not a CSV file: save it as CSV, UTF-8"},
        {"xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00"s, CsvProblemKind::XlsWorkbook,
         "an .xls workbook, not a CSV file: save it as CSV, UTF-8"},
        {"zip", zipStart + "\x08\x00notes.txt", CsvProblemKind::ZipArchive,
         "a ZIP archive, not a CSV file: save the channel list as CSV, UTF-8"},
        {"UTF-16 LE with mark", "\xFF\xFES\x00l\x00o\x00t\x00,\x00R\x00x\x00"s,
         CsvProblemKind::Utf16Text, "UTF-16 text, not a CSV file: save it as CSV, UTF-8"},
        {"UTF-16 BE with mark", "\xFE\xFF\x00S\x00l\x00o\x00t\x00,\x00R\x00x"s,
         CsvProblemKind::Utf16Text, "UTF-16 text, not a CSV file: save it as CSV, UTF-8"},
        {"UTF-16 LE without mark", "S\x00l\x00o\x00t\x00\t\x00R\x00x\x00 \x00M\x00"s,
         CsvProblemKind::Utf16Text, "UTF-16 text, not a CSV file: save it as CSV, UTF-8"},
        {"binary", std::string(2048, '\x00') + "\x01\x02\x03", CsvProblemKind::BinaryFile,
         "a binary file, not a CSV file: save the channel list as CSV, UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelCsvImport result = ParseChannelCsv(c.bytes, TableWithRanges());
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].kind, c.kind);
        // A whole-file problem has row 0, and it is the only problem given.
        EXPECT_EQ(result.problems[0].row, 0);
        EXPECT_EQ(CsvProblemText(result.problems[0]), c.text);
        EXPECT_NE(Cp1251ToUtf8(CsvProblemTextRu(result.problems[0])).find("а не файл CSV"),
                  std::string::npos);
    }
    // A CSV file with a stray control character in a value is still read as CSV.
    const ChannelCsvImport stray =
        ParseChannelCsv("Slot,Rx MHz\n1,146.5\x1b]0;title\x07\n", TableWithRanges());
    ASSERT_EQ(stray.problems.size(), 1u);
    EXPECT_EQ(stray.problems[0].kind, CsvProblemKind::NotFrequency);
}

TEST(ChannelCsvProblems, MalformedTextInAValueIsShownSafely) {
    const ChannelCsvImport result =
        ParseChannelCsv("Slot,Rx MHz\n1,4\xff\xfe\n", TableWithRanges());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].value, "4??");
}

} // namespace

// The clipboard form: the chosen used slots under the header, separated by tabs, as the
// Russian file has them; read back, the channels come out in slot order, and any bad cell
// gives problems and no channels.
TEST(ChannelRows, ClipboardTextRoundTripsAndBadCellsGiveNothing) {
    ChannelsContext table = TableWithRanges();
    Channel& a = table.channels[7];
    a.freq_rx = 41912500;
    a.freq_tx = 40000000;
    a.number = 12;
    a.subtone_rx = 51;
    Channel& b = table.channels[3];
    b.freq_rx = b.freq_tx = 40000000;
    // Slot 5 is unused and left out, so the text holds a header and two rows; the order asked for
    // (7 before 3) does not carry over.
    const std::string text = ChannelRowsText(table, {7, 3, 5}, CsvLocale::Russian);
    const std::string header = text.substr(0, text.find("\r\n"));
    EXPECT_EQ(header.rfind("Slot\tNumber\tRx MHz\tTx MHz\t", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3); // header and two used slots
    // Subtone index 51 is written as D023, and the Russian decimal comma stays while the separator
    // is a tab.
    EXPECT_NE(text.find("\r\n7\t12\t41,9125\t40\t25\t25\tD023\t"), std::string::npos);
    EXPECT_EQ(text.find(';'), std::string::npos);

    const ChannelRows rows = ParseChannelRows(text, table);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.channels.size(), 2u);
    // Parsed rows come back in slot order, so slot 3 is first even though slot 7 was asked for
    // first.
    EXPECT_EQ(rows.channels[0], b);
    EXPECT_EQ(rows.channels[1], a);

    std::string bad = text;
    // One unreadable frequency cell refuses the whole paste: problems are reported and no channel
    // is returned.
    bad.replace(bad.find("41,9125"), 7, "abc");
    const ChannelRows refused = ParseChannelRows(bad, table);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.channels.empty());
    EXPECT_EQ(refused.problems.front().column, "Rx MHz");
}
