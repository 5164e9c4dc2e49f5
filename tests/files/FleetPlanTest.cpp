/*
 * These tests check how a fleet plan is read and written. A fleet plan is a CSV with one row per
 * radio: a header naming Serial, optionally File, and settings fields, then rows of cells.
 * ParseFleetPlan turns text into rows of field settings plus a list of problems, and ok() holds
 * only when that list is empty. Find looks a row up by serial, FleetPlanText writes a plan that
 * ParseFleetPlan reads back, and ParsePlanFields checks a comma-separated field list.
 */
#include "files/FleetPlan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "files/TestFiles.h"
#include "model/Cp1251.h"

namespace {

using testfiles::TempDir;

// Each setting of a row becomes "name=value" in row order, so a whole row can be compared as
// strings. An empty cell gives no setting, so its field simply does not appear.
std::vector<std::string> Fields(const FleetPlanRow& row) {
    std::vector<std::string> text;
    for (const PlanSetting& s : row.values)
        text.push_back(std::string(s.field->name) + "=" + std::to_string(s.value));
    return text;
}

// The same plan is spelt three ways: commas with a byte-order mark and CRLF line ends, semicolons
// with a blank line and an all-empty row, and tabs with padded and quoted cells. Each spelling
// must give the same two rows. Row numbers count the header as row 1, so the first data row is row
// 2.
TEST(FleetPlan, ReadsEachSeparatorWithOrWithoutByteOrderMarkAndKeepsEmptyCellsToTheTemplate) {
    for (const std::string& text : {
             std::string("\xEF\xBB\xBFSerial,ID,Volume,Squelch_On\r\n1001,5,12,0\r\n1002,6,,1\r\n"),
             std::string("Serial;ID;Volume;Squelch_On\n1001;5;12;0\n1002;6;;1\n\n;;;\n"),
             std::string("Serial\tID\tVolume\tSquelch_On\n1001\t 5 \t\"12\"\t0\n1002\t6\t\t1\n"),
         }) {
        const FleetPlan plan = ParseFleetPlan(text, {});
        ASSERT_TRUE(plan.ok()) << PlanProblemText(plan.problems.front()) << " in " << text;
        ASSERT_EQ(plan.rows.size(), 2u);
        EXPECT_EQ(plan.rows[0].serial, 1001u);
        EXPECT_EQ(plan.rows[0].row, 2);
        EXPECT_EQ(Fields(plan.rows[0]),
                  (std::vector<std::string>{"ID=5", "Volume=12", "Squelch_On=0"}));
        EXPECT_EQ(Fields(plan.rows[1]), (std::vector<std::string>{"ID=6", "Squelch_On=1"}));
        // Find returns a pointer into rows, or nullptr for a serial the plan does not hold.
        EXPECT_EQ(plan.Find(1002), &plan.rows[1]);
        EXPECT_EQ(plan.Find(1003), nullptr);
    }
    // A plan of serial numbers alone has no separator to find.
    EXPECT_TRUE(ParseFleetPlan("Serial\n1001\n", {}).ok());
}

// Every problem is reported at once. The unknown header column comes first, as row 1, and row 3's
// stray "x" under it is not reported again. Within a row, the cell checks come in column order and
// the check against an earlier row comes last, so row 3 lists Volume, StartupMode, KeyLock and
// File, then ID. "007" is refused for its leading zeros. Row 7 has 11 cells against 9 columns,
// reported as "11/9".
TEST(FleetPlan, ListsEveryProblemWithRowColumnAndValue) {
    TempDir dir;
    // File cells are looked up in the folder of the plan's path. radio-2.xml exists there, so row
    // 2 passes, while missing.xml does not.
    std::ofstream(dir.path() / "radio-2.xml") << "<root/>";
    const std::string text = "Serial,ID,Volume,StartupMode,KeyLock,Bogus,BeepMin,BeepMax,File\n"
                             "1001,5,10,132,1,,3,8,radio-2.xml\n" // fine
                             "1002,5,17,7,2,x,,,missing.xml\n"    // five problems
                             "abc,007,,,,,9,4,\n"                 // serial, ID, beep order
                             ",1,,,,,,,\n"                        // no serial
                             "1001,2,,,,,,,\n"                    // serial again
                             "1005,3,,,,,,,,,9\n";                // a cell past the header
    const FleetPlan plan = ParseFleetPlan(text, dir.path() / "plan.csv");
    std::vector<std::string> lines;
    for (const PlanProblem& p : plan.problems)
        lines.push_back(PlanProblemText(p));
    const std::vector<std::string> expected = {
        "row 1, column \"Bogus\": not a column of a plan (Serial, File or a settings field as "
        "the configuration file names it)",
        "row 3, column \"Volume\", value \"17\": out of range (accepted: 0 to 16)",
        "row 3, column \"StartupMode\", value \"7\": not one of the values accepted (accepted: "
        "0, 128 or 132)",
        "row 3, column \"KeyLock\", value \"2\": must be 1 or 0",
        "row 3, column \"File\", value \"missing.xml\": no such file in the plan's folder",
        "row 3, column \"ID\", value \"5\": the same ID as an earlier row (--force allows it) "
        "(row 2)",
        "row 4, column \"Serial\", value \"abc\": not a serial number in decimal",
        "row 4, column \"ID\", value \"007\": not a whole number",
        "row 4, column \"BeepMin\", value \"9\": BeepMin is above BeepMax of the same row",
        "row 5, column \"Serial\", value \"\": a serial number is required",
        "row 6, column \"Serial\", value \"1001\": the serial number is given in an earlier row "
        "(row 2)",
        "row 7, value \"11/9\": the row has more cells (found/expected) than the header",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(plan.rows.empty()); // a plan with problems is never used
    // In the desktop program's words.
    EXPECT_EQ(PlanProblemTextRu(plan.problems[1]),
              Utf8ToCp1251("строка 3, столбец «Volume», значение «17»: вне допустимых значений "
                           "(допустимо: от 0 до 16)"));

    // The same ID twice is allowed with --force; everything else stays a problem.
    const FleetPlan forced = ParseFleetPlan("Serial,ID\n1,5\n2,5\n", {}, PlanCheck{true});
    // PlanCheck{true} lets two rows share ID 5. Everything else is still checked.
    EXPECT_TRUE(forced.ok());
}

// For each text that is not a plan, only the kind of the first problem is checked. Spaces are not
// separators, so "Serial ID Volume" is read as one unknown column. A header with no rows after it
// is refused, and 4294967295 is refused as a serial.
TEST(FleetPlan, RefusesFilesThatAreNoPlan) {
    struct Case {
        std::string text;
        PlanProblemKind kind;
    };
    const Case cases[] = {
        {"", PlanProblemKind::NoHeader},
        {"ID,Volume\n5,10\n", PlanProblemKind::MissingSerial},
        {"Serial,ID\n", PlanProblemKind::NoRows},
        {"Serial ID Volume\n1 2 3\n", PlanProblemKind::UnknownColumn},
        {"Serial,ID,ID\n1,2,3\n", PlanProblemKind::DuplicateColumn},
        {"Serial,ID\n\"1,2\n", PlanProblemKind::UnterminatedQuote},
        {"Serial,ID\n\"1\"x,2\n", PlanProblemKind::TextAfterQuote},
        {"Serial,ID\n4294967295,2\n", PlanProblemKind::NotSerial},
    };
    for (const Case& c : cases) {
        const FleetPlan plan = ParseFleetPlan(c.text, {});
        ASSERT_FALSE(plan.ok()) << c.text;
        EXPECT_EQ(plan.problems.front().kind, c.kind) << c.text;
    }
}

// The written text begins with a byte-order mark, uses commas and CRLF, and pads a short row with
// empty cells: 1002 gets a trailing comma for Volume. Reading it back gives the same settings.
TEST(FleetPlan, TextWrittenReadsBackAndFieldListsAreChecked) {
    const std::string text = FleetPlanText({"ID", "Volume"}, {{1001, {"5", "10"}}, {1002, {"6"}}});
    EXPECT_EQ(text, "\xEF\xBB\xBFSerial,ID,Volume\r\n1001,5,10\r\n1002,6,\r\n");
    const FleetPlan plan = ParseFleetPlan(text, {});
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(Fields(plan.rows[0]), (std::vector<std::string>{"ID=5", "Volume=10"}));

    std::vector<std::string> fields;
    std::string bad;
    // Spaces around names are trimmed, and the repeated ID is dropped, keeping the first-seen
    // order.
    EXPECT_TRUE(ParsePlanFields("ID, Volume,ID", fields, bad));
    EXPECT_EQ(fields, (std::vector<std::string>{"ID", "Volume"}));
    // Field names are matched case by case, so "volume" is refused and handed back in bad.
    EXPECT_FALSE(ParsePlanFields("ID,volume", fields, bad));
    EXPECT_EQ(bad, "volume");
    // A trailing comma leaves an empty name, which is refused as well.
    EXPECT_FALSE(ParsePlanFields("ID,", fields, bad));
}

} // namespace
