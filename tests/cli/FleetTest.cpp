// Several radios in one command: each on its own port and worker, lines kept apart by their
// port, a summary at the end, and one radio's failure never another's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/PythonJson.h"
#include "cli/TerminalScreen.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// A simulated radio on its own pseudo-terminal.
struct Station {
    explicit Station(uint32_t serial) {
        RadioIdentity id;
        id.serialNumber = serial;
        radio.SetIdentity(id);
    }
    SimulatedRadio radio;
    PtyRadio pty{radio};
};

class Fleet : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        unsetenv("ZORVEX_RANGE_LIST");

        ChannelsContext channels;
        SettingsContext settings;
        FreqRange range;
        range.SetDefault();
        channels.ranges.Select(channels.ranges.Add(range));
        channels.channels[3].freq_rx = 33012500;
        channels.channels[3].freq_tx = 33012500;
        settings.Volume = 6;
        config = (dir / "plan.xml").string();
        SaveConfigFile(config, channels, settings, DefaultFlagCaptions());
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
