// Several radios in one command: each on its own port and worker, lines kept apart by their
// port, a summary at the end, and one radio's failure never another's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/PythonJson.h"
#include "cli/Station.h"
#include "cli/TerminalScreen.h"
#include "files/ConfigFile.h"
#include "files/FleetPlan.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

class Fleet : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        unsetenv("ZORVEX_RANGE_LIST");

        config = SaveConfig("plan.xml", nullptr,
                            [](ChannelsContext& channels, SettingsContext& settings) {
                                channels.channels[3].freq_rx = 33012500;
                                channels.channels[3].freq_tx = 33012500;
                                settings.Volume = 6;
                            });
    }
    void TearDown() override {
        stations.clear();
        CliRunTest::TearDown();
    }

    Station& Add(uint32_t serial, RadioFaults faults = RadioFaults()) {
        stations.push_back(std::make_unique<Station>(serial));
        stations.back()->radio.SetFaults(faults);
        EXPECT_TRUE(stations.back()->pty.Start()) << stations.back()->pty.Error();
        return *stations.back();
    }

    // The command with every station's device added.
    Result Run(std::vector<std::string> args) {
        for (const auto& s : stations) {
            args.push_back("--device");
            args.push_back(s->pty.DevicePath());
        }
        return CliRunTest::Run(args);
    }

    static std::string Label(const Station& s) {
        std::string label = s.pty.DevicePath().substr(5); // /dev/pts/3 -> pts-3
        for (char& ch : label) {
            ch = ch == '/' ? '-' : ch;
        }
        return label;
    }

    // Whether text holds the station's progress row (its label padded to the longest label
    // of the run) beginning with what.
    bool HasRow(const std::string& text, const Station& s, const std::string& what) const {
        size_t width = 0;
        for (const auto& other : stations) {
            width = std::max(width, Label(*other).size());
        }
        const std::string label = Label(s);
        return text.find(label + std::string(width - label.size() + 2, ' ') + what) !=
               std::string::npos;
    }

    // The summary row of a station.
    static std::string Row(const Result& r, const Station& s) {
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(Label(s) + " ", 0) == 0) {
                return line;
            }
        }
        return "";
    }

    // A plan file in the scratch directory.
    std::string Plan(const std::string& text, const std::string& name = "fleet.csv") const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    static SettingsContext SettingsOf(const Station& s) {
        SettingsContext settings;
        EXPECT_TRUE(settings.ParseSettingsImage(s.radio.Table(1).data()));
        return settings;
    }

    static unsigned RequestsOf(const Station& s) { return s.radio.Stats().requests; }

    std::string config;
    std::vector<std::unique_ptr<Station>> stations;
};

TEST_F(Fleet, OneRadioDeadOneRefusingOneUnpluggedAndTheOthersWritten) {
    RadioFaults dead, pulled;
    dead.dead = true;
    pulled.dieAfterWrites = 2;
    Station& good1 = Add(1001);
    Station& silent = Add(1002, dead);
    Station& other = Add(1003);
    RadioIdentity otherRanges = other.radio.Identity();
    ASSERT_TRUE(otherRanges.SetRange(1, 33000000, 40000000));
    other.radio.SetIdentity(otherRanges);
    Station& unplugged = Add(1004, pulled);
    Station& good2 = Add(1005);

    const Result r = Run({"write", config});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(Row(r, good1).find(" 1001 "), std::string::npos) << r.out;
    EXPECT_NE(Row(r, good1).find("written"), std::string::npos) << r.out;
    EXPECT_NE(Row(r, good2).find("written"), std::string::npos) << r.out;
    EXPECT_NE(Row(r, silent).find("failed: "), std::string::npos) << r.out;
    EXPECT_NE(Row(r, silent).find(" - "), std::string::npos) << r.out; // never identified
    EXPECT_NE(Row(r, other).find("refused: "), std::string::npos) << r.out;
    EXPECT_NE(Row(r, unplugged).find("failed: "), std::string::npos) << r.out;
    EXPECT_GT(good1.radio.Stats().writeRequests, 0u);
    EXPECT_GT(good2.radio.Stats().writeRequests, 0u);
    EXPECT_EQ(other.radio.Stats().writeRequests, 0u);

    // Every log line names its radio; the unplugged one says what its radio now holds.
    EXPECT_NE(r.out.find(Label(good1) + ": Порт COM"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(Label(unplugged) + ": Запись прервана!!!"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(Label(unplugged) + ": "), std::string::npos) << r.err;

    // The same run with --json: the summary is the document.
    const Result json = Run({"write", config, "--json", "--no-backup", "--no-verify"});
    EXPECT_EQ(PythonJson(json.out, "d['exit_status'], len(d['radios']), "
                                   "[x['result'] for x in d['radios']]"),
              "1 5 ['succeeded', 'link_error', 'refused', 'link_error', 'succeeded']")
        << json.out;
}

TEST_F(Fleet, SecondTypeHoldsForEveryRadioAndItsRestoreCommand) {
    // Two radios that require the alternative programmer identifier; one is unplugged
    // halfway through the write.
    RadioFaults pulled;
    pulled.dieAfterWrites = 2;
    for (Station* s : {&Add(4001), &Add(4002, pulled)}) {
        RadioIdentity id = s->radio.Identity();
        id.programmerId = "ZVP02";
        s->radio.SetIdentity(id);
    }
    const Result r = Run({"write", config, "--second-type"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(Row(r, *stations[0]).find("written"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("zorvex-cli restore "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" --second-type"), std::string::npos) << r.err;
}

TEST_F(Fleet, ADryRunSaysNothingWasWritten) {
    const Station& one = Add(5001);
    const Station& two = Add(5002);
    const Result r = Run({"write", config, "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const Station* s : {&one, &two}) {
        EXPECT_NE(Row(r, *s).find("dry run: nothing written"), std::string::npos) << r.out;
        EXPECT_EQ(s->radio.Stats().writeRequests, 0u);
    }
}

TEST_F(Fleet, ReadNamesEachFileAfterItsRadio) {
    Add(2001);
    Add(2002);
    const Result r = Run({"read", "-o", (dir / "radio-{serial}.xml").string(), "--images",
                          (dir / "images-{port}").string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(dir / "radio-2001.xml"));
    EXPECT_TRUE(fs::exists(dir / "radio-2002.xml"));
    for (const auto& s : stations) {
        EXPECT_TRUE(fs::exists(dir / ("images-" + Label(*s)) / "settings.bin"));
    }

    // One file for several radios would be overwritten by each: refused before anything runs.
    const Result same = Run({"read", "-o", (dir / "radio.xml").string()});
    EXPECT_EQ(same.status, 2);
    EXPECT_NE(same.err.find("{serial}"), std::string::npos) << same.err;
    EXPECT_EQ(Run({"restore", (dir / "x").string()}).status, 2);
}

TEST_F(Fleet, OnATerminalEachRadioHasAProgressRowThatLeavesNoTrace) {
    RadioFaults dead;
    dead.dead = true;
    const Station& good = Add(3001);
    const Station& silent = Add(3002, dead);
    terminal = true;
    const Result r = Run({"read", "-o", (dir / "radio-{port}.xml").string()});
    EXPECT_EQ(r.status, 1) << r.out << r.err;

    // Both rows were drawn as the radios started; the good radio's ended as read, the silent
    // one's as failed. (How far a bar moved in between depends on the machine's speed: the
    // board's own tests show the moves.)
    const std::string empty = "[" + std::string(30, '.') + "]   0 %";
    EXPECT_TRUE(HasRow(r.err, good, empty)) << r.err;
    EXPECT_TRUE(HasRow(r.err, silent, empty)) << r.err;
    EXPECT_TRUE(HasRow(r.err, good, "read")) << r.err;
    EXPECT_TRUE(HasRow(r.err, silent, "failed: ")) << r.err;

    // What stays on the terminal is the silent radio's error lines, whole and prefixed; the
    // rows are gone before the summary.
    const TerminalScreen screen(r.err);
    EXPECT_FALSE(screen.MovedAboveTheTop());
    ASSERT_FALSE(screen.Lines().empty()) << r.err;
    for (const std::string& line : screen.Lines()) {
        EXPECT_EQ(line.rfind(Label(silent) + ": ", 0), 0u) << line;
    }
    // Standard output is no terminal here: it carries plain prefixed lines and the summary.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_NE(Row(r, good).find("read"), std::string::npos) << r.out;
}

TEST_F(Fleet, ThreeRadiosFromOneTemplateAndAPlanEachGetTheirOwnValues) {
    Station& a = Add(7001);
    Station& b = Add(7002);
    Station& c = Add(7003);
    // Radio 7003 gets its own file (another volume, another channel), radio 7002 keeps the
    // template's volume.
    {
        ChannelsContext channels;
        SettingsContext settings;
        FreqRange range;
        range.SetDefault();
        channels.ranges.Select(channels.ranges.Add(range));
        channels.channels[7].freq_rx = 40000000;
        channels.channels[7].freq_tx = 40000000;
        settings.Volume = 2;
        SaveConfigFile(dir / "special.xml", channels, settings, DefaultFlagCaptions());
    }
    const std::string plan = Plan("Serial;ID;Volume;TxLimit;File\n"
                                  "7001;11;14;120;\n"
                                  "7002;12;;;\n"
                                  "7003;13;;60;special.xml\n");
    const Result r = Run({"write", config, "--plan", plan});
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const struct {
        const Station* station;
        int id, volume, txLimit, usedSlot;
        const char* planText;
    } expected[] = {{&a, 11, 14, 120, 3, "ID=11 Volume=14 TxLimit=120"},
                    {&b, 12, 6, 0, 3, "ID=12"},
                    {&c, 13, 2, 60, 7, "File=special.xml ID=13 TxLimit=60"}};
    for (const auto& e : expected) {
        const SettingsContext settings = SettingsOf(*e.station);
        EXPECT_EQ(settings.ID, e.id);
        EXPECT_EQ(settings.Volume, e.volume);
        EXPECT_EQ(settings.TxLimit, e.txLimit);
        ChannelsContext channels;
        ASSERT_TRUE(channels.ParseImage(e.station->radio.Table(0).data(), 0));
        EXPECT_TRUE(channels.channels[static_cast<size_t>(e.usedSlot)].IsUsed()) << e.id;
        EXPECT_EQ(channels.channels[3].IsUsed(), e.usedSlot == 3) << e.id;
        EXPECT_NE(Row(r, *e.station).find(e.planText), std::string::npos) << r.out;
        EXPECT_NE(Row(r, *e.station).find("written"), std::string::npos) << r.out;
    }
    // Each log says which values came from the plan.
    EXPECT_NE(r.out.find(Label(a) + ": Из плана парка (строка 2): ID=11, Volume=14, TxLimit=120."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(Label(c) + ": Из плана парка (строка 4, файл special.xml): ID=13, "
                                    "TxLimit=60."),
              std::string::npos)
        << r.out;

    // The summary document carries the values too.
    const Result json = Run({"write", config, "--plan", plan, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(PythonJson(json.out, "[(x['plan']['row'], x['plan']['file'], x['plan']['values']) "
                                   "for x in d['radios']]"),
              "[(2, None, {'ID': '11', 'Volume': '14', 'TxLimit': '120'}), (3, None, {'ID': "
              "'12'}), (4, 'special.xml', {'ID': '13', 'TxLimit': '60'})]")
        << json.out;

    // A dry run shows each radio's differences, the plan's values among them.
    const std::string other = Plan("Serial,ID\n7001,21\n7002,22\n7003,23\n", "other.csv");
    const Result dry = Run({"write", config, "--plan", other, "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.out << dry.err;
    EXPECT_NE(dry.out.find(Label(b) + ": "), std::string::npos);
    EXPECT_NE(dry.out.find(Label(b) + ": setting ID: 12 -> 22"), std::string::npos) << dry.out;
    EXPECT_EQ(SettingsOf(b).ID, 12);
}

TEST_F(Fleet, ARadioMissingFromThePlanIsRefusedAndUntouchedWhileTheOthersAreWritten) {
    Station& a = Add(8001);
    Station& missing = Add(8002);
    Station& c = Add(8003);
    const SimulatedRadio::Image before = missing.radio.Table(1);
    const std::string plan = Plan("Serial,ID\n8001,1\n8003,3\n");
    const Result r = Run({"write", config, "--plan", plan});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(Row(r, a).find("written"), std::string::npos) << r.out;
    EXPECT_NE(Row(r, c).find("written"), std::string::npos) << r.out;
    EXPECT_NE(Row(r, missing).find("refused: write refused: serial 8002 is not in the plan"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(missing.radio.Stats().writeRequests, 0u);
    EXPECT_EQ(missing.radio.Stats().readRequests, 0u); // not even a backup read
    EXPECT_EQ(missing.radio.Table(1), before);
    EXPECT_NE(r.out.find(Label(missing) + ": Станции с серийным номером 8002 нет в плане парка "
                                          "fleet.csv. Запись прервана!!!"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(SettingsOf(c).ID, 3);

    // One radio on its own: refused the same way.
    const std::string only = Plan("Serial,ID\n8001,1\n", "only.csv");
    const Result one =
        CliRunTest::Run({"write", config, "--plan", only, "--device", missing.pty.DevicePath()});
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.err.find("serial 8002 is not in the plan"), std::string::npos) << one.err;
    EXPECT_EQ(missing.radio.Stats().writeRequests, 0u);
}

TEST_F(Fleet, EveryPlanProblemIsListedWithRowAndColumnAndNothingIsSent) {
    Station& a = Add(9001);
    Station& b = Add(9002);
    const std::string plan = Plan("Serial,ID,Volume,Colour,KeyLock\n"
                                  "9001,300,5,,1\n"
                                  "9002,7,x,,yes\n"
                                  "9001,7,,,\n");
    const Result r = Run({"write", config, "--plan", plan});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    for (const char* line : {
             ": row 1, column \"Colour\": not a column of a plan",
             ": row 2, column \"ID\", value \"300\": out of range (accepted: 0 to 254)",
             ": row 3, column \"Volume\", value \"x\": not a whole number",
             ": row 3, column \"KeyLock\", value \"yes\": must be 1 or 0",
             ": row 4, column \"Serial\", value \"9001\": the serial number is given in an "
             "earlier row (row 2)",
             ": row 4, column \"ID\", value \"7\": the same ID as an earlier row (--force allows "
             "it) (row 3)",
             ": 6 problem(s) in the plan; nothing was sent to any radio",
         }) {
        EXPECT_NE(r.err.find(plan + line), std::string::npos) << line << "\n" << r.err;
    }
    EXPECT_EQ(RequestsOf(a), 0u);
    EXPECT_EQ(RequestsOf(b), 0u);
    const Result json = Run({"write", config, "--plan", plan, "--json"});
    EXPECT_EQ(json.status, 3);
    EXPECT_EQ(PythonJson(json.out, "d['exit_status'], len(d['plan_problems']), d['radios']"),
              "3 6 []")
        << json.out;
    EXPECT_EQ(RequestsOf(a), 0u);

    // check --plan lists the same, without a radio; a correct plan passes with the template.
    const Result check = CliRunTest::Run({"check", "--plan", plan});
    EXPECT_EQ(check.status, 3);
    EXPECT_NE(check.out.find(plan + ": row 3, column \"KeyLock\", value \"yes\": must be 1 or 0"),
              std::string::npos)
        << check.out;
    const std::string good = Plan("Serial,ID\n9001,7\n9002,7\n", "same-id.csv");
    EXPECT_EQ(CliRunTest::Run({"check", "--plan", good, config}).status, 3);
    const Result forced = CliRunTest::Run({"check", "--plan", good, config, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.out << forced.err;
    EXPECT_NE(forced.out.find(good + ": 2 radio(s); values: ID"), std::string::npos) << forced.out;
    EXPECT_EQ(CliRunTest::Run({"check", "--plan", (dir / "none.csv").string()}).status, 3);
}

TEST_F(Fleet, PlanOutGivesBackTheIdentifiersOfTheRadiosRead) {
    const uint32_t serials[] = {6001, 6002, 6003};
    const int ids[] = {41, 0, 254};
    for (int i = 0; i < 3; ++i) {
        Station& s = Add(serials[i]);
        SettingsContext settings;
        settings.ID = ids[i];
        settings.Volume = 3 + i;
        SimulatedRadio::Image image{};
        ASSERT_TRUE(settings.BuildSettingsImage(image.data(), SETTINGS_V1_3));
        s.radio.SetTable(1, image);
    }
    const std::string out = (dir / "taken.csv").string();
    const Result r = Run({"read", "-o", (dir / "radio-{serial}.xml").string(), "--plan-out", out});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const FleetPlan plan = ReadFleetPlan(out);
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const FleetPlanRow* row = plan.Find(serials[i]);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->values.size(), 1u);
        EXPECT_EQ(std::string(row->values[0].field->name), "ID");
        EXPECT_EQ(row->values[0].value, ids[i]);
    }
    // More fields on request; a name that is no settings field is a usage error.
    const Result more = Run({"read", "-o", (dir / "radio-{serial}.xml").string(), "--plan-out", out,
                             "--plan-fields", "ID,Volume"});
    ASSERT_EQ(more.status, 0) << more.err;
    EXPECT_EQ(ReadFleetPlan(out).Find(6002)->values[1].value, 4);
    EXPECT_EQ(
        Run({"read", "-o", "x-{serial}.xml", "--plan-out", out, "--plan-fields", "Id"}).status, 2);
}

TEST_F(Fleet, ARewriteOfUnchangedChannelTablesSendsOnlyTheSettings) {
    Station& s = Add(5101);
    const Result first = CliRunTest::Run({"write", config, "--device", s.pty.DevicePath()});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The template uses no slot 100-199: the fresh radio's empty table is already the same.
    EXPECT_EQ(s.radio.Stats().tablesWritten, 2u);
    EXPECT_NE(first.out.find("Таблица каналов 100-199 в станции уже такая же: не записывается."),
              std::string::npos)
        << first.out;

    // The same channels, another ID: only the settings table is written and verified.
    const std::string plan = Plan("Serial,ID\n5101,77\n");
    s.radio.ResetStats();
    const Result again =
        CliRunTest::Run({"write", config, "--plan", plan, "--device", s.pty.DevicePath()});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(s.radio.Stats().tablesWritten, 1u);
    EXPECT_EQ(s.radio.Stats().writeLengths.size(), 1u); // one piece: the settings
    EXPECT_EQ(SettingsOf(s).ID, 77);
    for (const char* line : {"Таблица каналов 0-99 в станции уже такая же: не записывается.",
                             "Таблица каналов 100-199 в станции уже такая же: не записывается.",
                             "Таблица настроек записана."}) {
        EXPECT_NE(again.out.find(line), std::string::npos) << line << "\n" << again.out;
    }
    EXPECT_EQ(again.out.find("Таблица каналов записана."), std::string::npos) << again.out;

    // --all-tables writes every table as before; so does a write without a backup.
    for (const char* option : {"--all-tables", "--no-backup"}) {
        s.radio.ResetStats();
        const Result all =
            CliRunTest::Run({"write", config, option, "--device", s.pty.DevicePath()});
        ASSERT_EQ(all.status, 0) << all.out << all.err;
        EXPECT_EQ(s.radio.Stats().tablesWritten, 3u) << option;
    }
}

// Radios that share a serial number reach their backups in the same second: each gets its
// own folder, and every radio is written.
TEST_F(Fleet, RadiosSharingASerialNumberEachGetTheirBackup) {
    constexpr int RADIOS = 6;
    for (int i = 0; i < RADIOS; ++i) {
        Add(6001);
    }
    const Result r = Run({"write", config});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const auto& s : stations) {
        EXPECT_NE(Row(r, *s).find("written"), std::string::npos) << r.out << r.err;
    }
    size_t folders = 0;
    for (const auto& e :
         fs::directory_iterator(dir / "data" / "Zorvex_Prog" / "backups" / "6001")) {
        EXPECT_TRUE(fs::exists(e.path() / "settings.bin")) << e.path();
        ++folders;
    }
    EXPECT_EQ(folders, size_t{RADIOS});
}

// Radios without a serial number are named by their port in {serial}; two with the same
// serial number cannot both have "r-{serial}.xml": the second fails, the first's file stays.
TEST_F(Fleet, NoRadiosFileReplacesAnothersWithinARun) {
    const Station& twin1 = Add(7001);
    const Station& twin2 = Add(7001);
    const Station& bare1 = Add(0xFFFFFFFFu);
    const Station& bare2 = Add(0xFFFFFFFFu);
    const Result r = Run({"read", "-o", (dir / "r-{serial}.xml").string(), "--images",
                          (dir / "img-{serial}").string()});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    for (const Station* s : {&bare1, &bare2}) {
        EXPECT_TRUE(fs::exists(dir / ("r-no-serial-" + Label(*s) + ".xml"))) << r.err;
        EXPECT_TRUE(fs::exists(dir / ("img-no-serial-" + Label(*s)) / "settings.bin")) << r.err;
        EXPECT_NE(Row(r, *s).find("read"), std::string::npos) << r.out;
    }
    EXPECT_TRUE(fs::exists(dir / "r-7001.xml"));
    // One twin read and saved, the other failed saying why; which one is a matter of timing.
    const bool firstSaved = Row(r, twin1).find("read") != std::string::npos;
    const Station& refused = firstSaved ? twin2 : twin1;
    EXPECT_NE(Row(r, firstSaved ? twin1 : twin2).find("read"), std::string::npos) << r.out;
    EXPECT_NE(Row(r, refused).find("failed: "), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(Label(refused) + ": zorvex-cli: '" + (dir / "r-7001.xml").string() +
                         "' is the name of an output of "),
              std::string::npos)
        << r.err;
}

} // namespace
