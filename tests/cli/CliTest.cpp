/*
 * Tests zorvex-cli end to end in this process. It checks the exit statuses (2 for usage errors, 1
 * for failed or refused operations, 3 for files that cannot be read or written), help texts and
 * the port list. It runs radio commands against the built-in simulated radio and against a
 * SimulatedRadio behind a pseudo-terminal, CSV and spreadsheet export and import, and image build
 * and parse. WriteConfig saves a configuration with channels in both channel tables and changed
 * settings. Load, ExpectSameChannels and ExpectSameSettings compare what comes back with what went
 * in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "files/TestFiles.h"
#include "link/ComPorts.h"
#include "model/ChannelsContext.h"
#include "model/Cp1251.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"

#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory holding the executable's directory (range-list file) and a per-user
// configuration directory, so runs touch nothing outside it.
class CliTest : public CliRunTest {
protected:
    // Removes any range-list variable from the caller's environment, so the tool uses the list
    // files in the scratch directory.
    void SetUp() override {
        CliRunTest::SetUp();
        unsetenv(RANGE_LIST_ENV);
    }

    // A configuration with a few channels inside the default 33-48.5 MHz set (or the set
    // given) and some settings changed.
    std::string WriteConfig(const std::string& name, const FreqRange* set = nullptr,
                            int32_t extraRx = 0) {
        // Channel 150 falls in the second table (100-199), so builds without that table lose it.
        // Channel 42 is duplex with a subtone and high power, and channel 0 has a transmit tone.
        return SaveConfig(name, set,
                          [extraRx](ChannelsContext& channels, SettingsContext& settings) {
                              channels.channels[0].freq_rx = 33012500;
                              channels.channels[0].freq_tx = 33012500;
                              channels.channels[0].tone_tx = 1750;
                              channels.channels[42].freq_rx = 41912500;
                              channels.channels[42].freq_tx = 40000000;
                              channels.channels[42].subtone_rx = 12;
                              channels.channels[42].tx_power_high = 2;
                              channels.channels[150].freq_rx = 48500000;
                              channels.channels[150].scan = false;
                              // When extraRx is 0 (the default), channel 7 stays empty; a nonzero
                              // value puts a simplex channel on that frequency, for instance
                              // outside the range set.
                              if (extraRx != 0) {
                                  channels.channels[7].freq_rx = extraRx;
                                  channels.channels[7].freq_tx = extraRx;
                              }
                              settings.Volume = 6;
                              settings.ID = 321;
                              settings.TxLimit = 90;
                              settings.SpecChannel_1 = 17;
                          });
    }
};

// Everything a configuration file holds, loaded together so that two files can be compared.
struct Loaded {
    ChannelsContext channels;
    SettingsContext settings;
    FlagCaptions captions;
};

void Load(const std::string& path, Loaded& l) {
    // The captions are reset to the defaults before opening, so captions left from an earlier load
    // cannot remain when the file does not set them.
    l.captions = DefaultFlagCaptions();
    OpenConfigFile(path, l.channels, l.settings, l.captions);
}

// Used and unused must agree for every channel. Fields are compared only where both channels are
// used, so the leftover contents of unused channels do not count.
void ExpectSameChannels(const ChannelsContext& a, const ChannelsContext& b) {
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const Channel& x = a.channels[i];
        const Channel& y = b.channels[i];
        EXPECT_EQ(x.IsUsed(), y.IsUsed()) << "channel " << i;
        if (x.IsUsed() && y.IsUsed()) {
            EXPECT_EQ(x.freq_rx, y.freq_rx) << i;
            EXPECT_EQ(x.freq_tx, y.freq_tx) << i;
            EXPECT_EQ(x.tone_tx, y.tone_tx) << i;
            EXPECT_EQ(x.subtone_rx, y.subtone_rx) << i;
            EXPECT_EQ(x.tx_power_high, y.tx_power_high) << i;
            EXPECT_EQ(x.scan, y.scan) << i;
        }
    }
}

void ExpectSameSettings(const SettingsContext& a, const SettingsContext& b) {
    // Copies are made because the image is built on non-const objects.
    SettingsContext x = a, y = b;
    uint8_t ix[2048], iy[2048];
    // Both images are built as settings version 0x0103 into the same 2048-byte size, so the bytes
    // can be compared position by position.
    ASSERT_TRUE(x.BuildSettingsImage(ix, 0x0103));
    ASSERT_TRUE(y.BuildSettingsImage(iy, 0x0103));
    // Bytes 0-15 are skipped and bytes 16-47 are compared.
    EXPECT_EQ(std::memcmp(ix + 16, iy + 16, 48 - 16), 0); // 12..15: programming counter
}

std::string FileBytes(const fs::path& path) {
    // Reads the file in binary, so the image bytes come back unchanged; a file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Command line

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    // Each case is a bad command line: an unknown command or option, a missing or extra argument,
    // a port outside 1-255, options that do not fit together, or a version the image commands do
    // not take.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", "--port", "0"},
        {"info", "--port", "256"},
        {"info", "--port", "x1"},
        {"restore", "backup", "--port", "3", "--device", "/dev/ttyS0"}, // one radio at a time
        {"read", "-o", "r.xml", "--port", "3", "--port", "4"},          // one file for two
        {"info", "--simulate", "--port", "3"},
        {"info", "--simulate", "--bogus"},
        {"read", "--simulate"},
        {"read", "--simulate", "-o"},
        {"read", "--simulate", "-o", "a.xml", "extra"},
        {"write", "--simulate"},
        {"write", "--simulate", "a.xml", "-o", "b.xml"},
        {"export", "a.xml"},
        {"export", "--simulate", "a.xml", "b.xlsx"},
        {"ports", "--port", "1"},
        {"ports", "extra"},
        {"image"},
        {"image", "copy", "a", "b"},
        {"image", "build", "a.xml"},
        {"image", "build", "a.xml", "dir", "--channels-version", "3.0"},
        {"image", "build", "a.xml", "dir", "--settings-version", "1.4"},
        {"image", "build", "a.xml", "dir", "--channels2-version", "1.5"},
        {"image", "parse", "dir", "a.xml", "--settings-version", "1.0"},
        {"info", "--simulate", "--images", "dir"},
        {"export", "a.xml", "b.xlsx", "--second-type"},
        {"info", "--port", "3", "--sim-state", "s.txt"},
        {"import", "a.xml", "b.csv"},
        {"import", "a.xml", "-o", "c.xml"},
        {"import", "a.xml", "b.csv", "c.csv", "-o", "c.xml"},
        {"export", "a.xml", "b.csv", "--csv-locale", "de"},
        {"import", "a.xml", "b.csv", "-o", "c.xml", "--csv-locale", "ru"},
        {"export", "a.xml", "b.csv", "-o", "c.xml"},
    };
    for (const auto& args : cases) {
        std::string line;
        // The arguments are joined with spaces so that a failing expectation shows which command
        // line it was.
        for (const auto& a : args) {
            line += a + " ";
        }
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << line;
        // Usage errors write nothing to standard output; the message and the --help hint go to
        // stderr.
        EXPECT_TRUE(r.out.empty()) << line;
        EXPECT_NE(r.err.find("Try 'zorvex-cli --help'."), std::string::npos) << line << r.err;
    }
}

TEST_F(CliTest, HelpForEveryCommand) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--help"}, "Usage: zorvex-cli COMMAND"},
        {{"-h"}, "Usage: zorvex-cli COMMAND"},
        {{"ports", "--help"}, "Usage: zorvex-cli ports"},
        {{"info", "--help"}, "Usage: zorvex-cli info"},
        {{"read", "--help"}, "Usage: zorvex-cli read"},
        {{"write", "-h"}, "Usage: zorvex-cli write"},
        {{"export", "--help"}, "Usage: zorvex-cli export"},
        {{"import", "--help"}, "Usage: zorvex-cli import"},
        {{"image", "build", "--help"}, "Usage: zorvex-cli image build"},
        {{"image", "--help"}, "Usage: zorvex-cli image build"},
    };
    // Help goes to standard output with status 0 and nothing on stderr. "image --help" shows the
    // usage of image build.
    for (const auto& [args, start] : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << start;
        EXPECT_EQ(r.out.rfind(start, 0), 0u) << r.out;
        EXPECT_TRUE(r.err.empty());
    }
}

TEST_F(CliTest, PortsListsNumberTabDevice) {
    const int number = FreeComPortNumber();
    // Overrides a free port number with /dev/null, so the list has at least one known entry; the
    // override is cleared before the checks.
    ASSERT_TRUE(SetComPortOverride(number, "/dev/null"));
    const Result r = Run({"ports"});
    SetComPortOverride(number, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("COM" + std::to_string(number) + "\t/dev/null\n"), std::string::npos)
        << r.out;
}

// ---- Radio commands against the simulated radio

TEST_F(CliTest, InfoPrintsTheLogThenTheReport) {
    // Without -o - the log and the report share standard output, in order.
    const Result r = Run({"info", "--simulate"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string l0, l1, l2, l3;
    std::getline(lines, l0);
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    // The port line appears twice, once when the port is opened and once around the closing, and
    // the report follows.
    EXPECT_EQ(l0.rfind("Порт COM", 0), 0u);
    EXPECT_EQ(l1, "Информация о станции получена.");
    EXPECT_EQ(l2.rfind("Порт COM", 0), 0u);
    EXPECT_EQ(l3, "Тип радиостанции: Simulated");
    EXPECT_NE(r.out.find("\tПрием:      ( 33-48.5)\n"), std::string::npos);
    // Lines end in \n alone, with no carriage returns.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(CliTest, SimulatedWriteThenReadGivesTheConfigurationBack) {
    const std::string written = WriteConfig("written.xml");
    const std::string state = P("radio-state.txt");
    // The state file keeps the simulated radio's memory for the read that follows; --images saves
    // the images sent, for the byte comparison below.
    const Result w =
        Run({"write", "--simulate", "--sim-state", state, written, "--images", P("sent")});
    ASSERT_EQ(w.status, 0) << w.out << w.err;
    EXPECT_NE(w.out.find("Таблица каналов записана.\nТаблица настроек записана.\n"),
              std::string::npos);

    const Result r = Run(
        {"read", "--simulate", "--sim-state", state, "-o", P("read.xml"), "--images", P("read")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The second table is read back from the radio as version 2.0.
    EXPECT_NE(r.out.find("Таблица каналов 100-199 прочитана (версия 2.0).\n"), std::string::npos);

    Loaded a, b;
    Load(written, a);
    Load(P("read.xml"), b);
    ExpectSameChannels(a.channels, b.channels);
    ExpectSameSettings(a.settings, b.settings);
    // A read configuration takes the radio's settings version, 0x0103, and the default captions.
    EXPECT_EQ(b.settings.version, 0x0103);
    EXPECT_EQ(b.captions, DefaultFlagCaptions());

    // The images sent and the images read must match byte for byte, and each must be 2048 bytes.
    for (const char* name : {"channels-0-99.bin", "channels-100-199.bin", "settings.bin"}) {
        const std::string sent = FileBytes(dir / "sent" / name);
        EXPECT_EQ(sent.size(), 2048u) << name;
        EXPECT_EQ(sent, FileBytes(dir / "read" / name)) << name;
    }
}

// Only the list next to the executable exists at the start; the per-user list is created from it
// and then grows.
TEST_F(CliTest, ReadMakesTheRadiosRangeSetCurrent) {
    // The range list holds only another set; the read adds the radio's set to the list
    // file, makes it current, and the saved configuration carries it.
    FreqRangeList list;
    FreqRange other;
    other.AddRx(146000000, 174000000);
    other.AddTx(146000000, 174000000);
    list.Add(other);
    const fs::path listFile = dir / "exe" / RANGE_LIST_FILE_NAME;
    ASSERT_TRUE(SaveRangeListFile(list, listFile));

    const Result r = Run({"read", "--simulate", "-o", P("read.xml")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string xml = FileBytes(dir / "read.xml");
    // The saved configuration carries the radio's 33-48.5 MHz set as rx0.
    EXPECT_NE(xml.find("<rx0 begin=\"33000000\" end=\"48500000\"/>"), std::string::npos) << xml;

    // The list next to the program was the starting content of the per-user list.
    FreqRangeList after;
    ASSERT_TRUE(LoadRangeListFile(after, dir / "user" / "Zorvex_Prog" / RANGE_LIST_FILE_NAME));
    // The other set keeps index 0, and the radio's set is appended at index 1.
    ASSERT_EQ(after.Count(), 2);
    EXPECT_TRUE(after.Item(0).Equals(other));
    FreqRange radio;
    radio.SetDefault();
    EXPECT_TRUE(after.Item(1).Equals(radio));
}

// A range list that cannot be saved (its folder cannot be made) is said, not passed over;
// the read itself succeeded.
TEST_F(CliTest, ARangeListThatCannotBeSavedIsTold) {
    // A plain file where the configuration folder should go means the folder, and so the
    // range-list file, cannot be created.
    std::ofstream(dir / "blocker") << "a file where the configuration folder would go";
    setenv("XDG_CONFIG_HOME", (dir / "blocker" / "config").c_str(), 1);
    const Result r = Run({"read", "--simulate", "-o", P("read.xml")});
    // The warning does not change the exit status: the read itself succeeded.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.err.find("zorvex-cli: warning: the range list \"" +
                   (dir / "blocker" / "config" / "Zorvex_Prog" / RANGE_LIST_FILE_NAME).string() +
                   "\" was not saved ("),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the range sets met in this run are not remembered"), std::string::npos);
}

TEST_F(CliTest, FailedOperationsExitWithOne) {
    FreqRange other;
    other.AddRx(146000000, 174000000);
    other.AddTx(146000000, 174000000);
    const std::string foreign = WriteConfig("foreign.xml", &other);

    // The write is refused before any data goes out, so the "Запись ..." line that starts the
    // transfer never appears.
    const Result refused = Run({"write", "--simulate", foreign});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("Запись прервана!!!"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("Запись ...\n"), std::string::npos);

    // A device path that does not exist fails at opening the port; the log gives its reason and
    // stderr gives a short line.
    const Result absent = Run({"info", "--device", P("no-such-tty")});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.out.find(" !!!\nНет такого устройства — адаптер не подключён?\nПроцесс "
                              "остановлен!!!\n"),
              std::string::npos)
        << absent.out;
    EXPECT_NE(absent.err.find("cannot open COM"), std::string::npos) << absent.err;

    // A read that fails at the port leaves no output file.
    const Result noRead = Run({"read", "--device", P("no-such-tty"), "-o", P("never.xml")});
    EXPECT_EQ(noRead.status, 1);
    EXPECT_FALSE(fs::exists(dir / "never.xml"));
}

TEST_F(CliTest, ErrorReplyFromTheRadioOnADevice) {
    SimulatedRadio radio;
    RadioFaults faults;
    // Error code 3 in the radio's single error reply comes out as link error 27.
    faults.errorReplies = 1;
    faults.errorCode = 3;
    radio.SetFaults(faults);
    PtyRadio pty(radio);
    ASSERT_TRUE(pty.Start()) << pty.Error();
    const Result r = Run({"read", "--device", pty.DevicePath(), "-o", P("read.xml")});
    EXPECT_EQ(r.status, 1);
    // The error appears right after the port is opened, and the port is closed afterwards.
    EXPECT_NE(r.out.find("открыт.\nОшибка данных!!!\nПорт COM"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("link error 27"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "read.xml"));
}

TEST_F(CliTest, InterruptClosesTheOperation) {
    SimulatedRadio radio;
    RadioFaults faults;
    faults.dead = true; // the identification would wait for its time-outs
    radio.SetFaults(faults);
    PtyRadio pty(radio);
    ASSERT_TRUE(pty.Start()) << pty.Error();
    // The cancel flag is already set when the run starts, so the dead radio's time-outs are never
    // waited out.
    std::atomic<bool> cancel{true};
    const Result r = Run({"info", "--device", pty.DevicePath()}, &cancel);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("закрыт."), std::string::npos) << r.out;
    // The run stops after the port line and before any closing line.
    EXPECT_EQ(r.out.rfind("Порт COM", 0), 0u) << r.out;
}

TEST_F(CliTest, FilesThatCannotBeReadOrWrittenExitWithThree) {
    const std::string config = WriteConfig("config.xml");
    fs::create_directories(dir / "empty");
    // Each case fails on a file. The configuration, list or image folder may be missing or
    // garbage, or the output's folder may not exist. The simulation state may be unreadable.
    const std::vector<std::vector<std::string>> cases = {
        {"write", "--simulate", P("missing.xml")},
        {"read", "--simulate", "-o", P("no/such/dir/read.xml")},
        {"export", P("missing.xml"), P("out.xlsx")},
        {"export", config, P("no/such/dir/out.xlsx")},
        {"export", config, P("no/such/dir/out.csv")},
        {"import", config, P("missing.csv"), "-o", P("new.xml")},
        {"import", P("missing.xml"), P("garbage.txt"), "-o", P("new.xml")},
        {"image", "build", P("missing.xml"), P("images")},
        {"image", "parse", P("empty"), P("parsed.xml")},
        {"info", "--simulate", "--sim-state", P("garbage.txt")},
    };
    {
        // Written before the loop runs; the cases hold only paths, so the file only has to exist
        // by the time they are run.
        std::ofstream garbage(dir / "garbage.txt");
        garbage << "not a radio\n";
    }
    for (const auto& args : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 3) << args[0] << " " << args[1] << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

// ---- Channel lists

TEST_F(CliTest, ExportToCsvThenImportGivesTheConfigurationBack) {
    // A configuration with a caption of its own, so that keeping the captions shows.
    Loaded original;
    Load(WriteConfig("config.xml"), original);
    // Caption 2 gets text of its own, so the check below shows that the import keeps the target
    // configuration's captions and does not take them from the source.
    original.captions[2] = Utf8ToCp1251("Ф2. Ретранслятор");
    SaveConfigFile(P("config.xml"), original.channels, original.settings, original.captions);

    // Both CSV locales have to round-trip the same way.
    for (const char* locale : {"en", "ru"}) {
        SCOPED_TRACE(locale);
        const Result exported =
            Run({"export", P("config.xml"), P("list.CSV"), "--csv-locale", locale});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string list = testfiles::ReadAll(dir / "list.CSV");
        // The list starts with the UTF-8 byte order mark and the "Slot" header, followed by ';'
        // for ru and ',' for en.
        EXPECT_EQ(list.rfind("\xEF\xBB\xBFSlot" + std::string(locale[0] == 'r' ? ";" : ","), 0),
                  0u);

        // Another configuration with the same range set takes the channels of the list.
        Loaded other;
        Load(P("config.xml"), other);
        // NewConfig clears the channels and settings while the range set just loaded stays, and
        // channel 99 is then set so that the import is seen to replace it.
        NewConfig(other.channels, other.settings);
        other.channels.channels[99].freq_rx = 40000000;
        other.captions[5] = Utf8ToCp1251("Ф5. Другое");
        SaveConfigFile(P("other.xml"), other.channels, other.settings, other.captions);

        const Result imported = Run({"import", P("other.xml"), P("list.CSV"), "-o", P("new.xml")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        // Three channels come from the list: 0, 42 and 150 from WriteConfig.
        EXPECT_EQ(imported.out,
                  "Imported 3 channels from " + P("list.CSV") + " into " + P("new.xml") + "\n");
        Loaded result;
        Load(P("new.xml"), result);
        // The expected document is the other configuration with the original channel array swapped
        // in: its settings and captions stay, and channel 99 goes.
        other.channels.channels = original.channels.channels;
        EXPECT_EQ(ConfigDocumentText(result.channels, result.settings, result.captions),
                  ConfigDocumentText(other.channels, other.settings, other.captions));
    }
}

TEST_F(CliTest, ExportKeepsTheSpreadsheetForOtherNames) {
    const Result r = Run({"export", WriteConfig("config.xml"), P("out.xlsx")});
    ASSERT_EQ(r.status, 0) << r.err;
    // An .xlsx file is a zip archive, so it starts with "PK".
    EXPECT_EQ(testfiles::ReadAll(dir / "out.xlsx").substr(0, 2), "PK"); // a zip, not text
    const Result locale = Run({"export", P("config.xml"), P("other.xlsx"), "--csv-locale", "ru"});
    // --csv-locale applies only to CSV, so combining it with .xlsx is a usage error and no file is
    // made.
    EXPECT_EQ(locale.status, 2);
    EXPECT_FALSE(fs::exists(dir / "other.xlsx"));
}

TEST_F(CliTest, ImportWithProblemsListsThemAllAndWritesNothing) {
    const std::string config = WriteConfig("config.xml");
    // "Colour" is not a column the import knows, so the header alone fails it.
    testfiles::WriteAll(dir / "bad.csv", "Slot;Rx MHz;Squelch;Colour\r\n");
    // Row 3 breaks two rules at once and row 4 repeats slot 1; rows are numbered from the header
    // as row 1.
    testfiles::WriteAll(dir / "rows.csv", "Slot;Rx MHz;Squelch\r\n"
                                          "1;40;1\r\n"
                                          "2;150;9\r\n"
                                          "1;40;1\r\n");
    testfiles::WriteAll(dir / "kept.xml", "old");

    const Result header = Run({"import", config, P("bad.csv"), "-o", P("new.xml")});
    EXPECT_EQ(header.status, 3);
    EXPECT_NE(header.err.find(P("bad.csv") + ": row 1, column \"Colour\""), std::string::npos)
        << header.err;
    EXPECT_FALSE(fs::exists(dir / "new.xml"));

    const Result rows = Run({"import", config, P("rows.csv"), "-o", P("kept.xml")});
    EXPECT_EQ(rows.status, 3);
    // Every problem is listed on its own line, in row order, before the closing count of 3.
    EXPECT_EQ(rows.err, "zorvex-cli: " + P("rows.csv") +
                            ": row 3, column \"Rx MHz\", value \"150\": outside "
                            "the receive ranges of the range set\n"
                            "zorvex-cli: " +
                            P("rows.csv") +
                            ": row 3, column \"Squelch\", value \"9\": the "
                            "squelch level must be 1 to 8\n"
                            "zorvex-cli: " +
                            P("rows.csv") +
                            ": row 4, column \"Slot\", value \"1\": the slot "
                            "is given in an earlier row (row 2)\n"
                            "zorvex-cli: nothing written: 3 problems in " +
                            P("rows.csv") + "\n");
    EXPECT_TRUE(rows.out.empty());
    // The existing output file keeps its old content; nothing is written when problems are found.
    EXPECT_EQ(testfiles::ReadAll(dir / "kept.xml"), "old");
}

// ---- Images without a radio

TEST_F(CliTest, ImageBuildAndParseRoundTrip) {
    struct Case {
        std::vector<std::string> versions;
        bool secondTable;
        uint16_t settingsVersion;
    };
    // The default build has the second table and settings 0x0103. Versions 1.0 and 1.1 give
    // 0x0101, and a second-table version of 0 leaves that table out with settings at 0x0100.
    const Case cases[] = {
        {{}, true, 0x0103},
        {{"--channels-version", "1.0", "--settings-version", "1.1"}, true, 0x0101},
        {{"--channels2-version", "0", "--settings-version", "1.0"}, false, 0x0100},
    };
    const std::string config = WriteConfig("config.xml");
    int n = 0;
    for (const Case& c : cases) {
        const std::string images = P("images" + std::to_string(n));
        // n gives each case folders and files of its own, so one case cannot read what another
        // left.
        const std::string parsed = P("parsed" + std::to_string(n++) + ".xml");
        std::vector<std::string> args = {"image", "build", config, images};
        args.insert(args.end(), c.versions.begin(), c.versions.end());
        const Result b = Run(args);
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(fs::file_size(fs::path(images) / "channels-0-99.bin"), 2048u);
        EXPECT_EQ(fs::exists(fs::path(images) / "channels-100-199.bin"), c.secondTable);
        const std::string settings = FileBytes(fs::path(images) / "settings.bin");
        ASSERT_EQ(settings.size(), 2048u);
        // The version is stored low byte first: 0x0103 is bytes 03 01.
        EXPECT_EQ((uint8_t)settings[0] | ((uint8_t)settings[1] << 8), c.settingsVersion);

        const Result p = Run({"image", "parse", images, parsed});
        ASSERT_EQ(p.status, 0) << p.err;
        Loaded a, back;
        Load(config, a);
        Load(parsed, back);
        if (!c.secondTable) {
            // Channel 150 lives in table 100-199, which was not built, so it is expected back
            // empty.
            a.channels.channels[150].Reset(); // table 100-199 was not built
        }
        ExpectSameChannels(a.channels, back.channels);
        EXPECT_EQ(back.settings.version, c.settingsVersion);
        EXPECT_EQ(back.settings.Volume, 6);
    }
}

TEST_F(CliTest, ImageBuildWritesNothingWhenAnImageCannotBeBuilt) {
    FreqRange high;
    high.AddRx(800000000, 900000000);
    high.AddTx(800000000, 900000000);
    // Channel 7 at 880 MHz sits inside the 800-900 MHz set used here.
    const std::string config = WriteConfig("high.xml", &high, 880000000);

    // If an image cannot be built, nothing is written at all, not even the output folder; the
    // error names the image concerned.
    const Result refused = Run({"image", "build", config, P("v1"), "--channels-version", "1.0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("channels-0-99.bin"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir / "v1"));

    // The same configuration builds with the default versions.
    EXPECT_EQ(Run({"image", "build", config, P("v2")}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "v2" / "channels-0-99.bin"));
}

TEST_F(CliTest, ImageParseRefusesABadImage) {
    const std::string config = WriteConfig("config.xml");
    ASSERT_EQ(Run({"image", "build", config, P("images")}).status, 0);
    {
        std::fstream f(dir / "images" / "channels-0-99.bin",
                       std::ios::in | std::ios::out | std::ios::binary);
        // Byte 100 of the channel image is overwritten, so its checksum no longer matches.
        f.seekp(100);
        f.put('\x5A');
    }
    const Result r = Run({"image", "parse", P("images"), P("parsed.xml")});
    EXPECT_EQ(r.status, 1);
    // The error names the image file and the checksum.
    EXPECT_NE(r.err.find((dir / "images" / "channels-0-99.bin").string() + ": checksum error"),
              std::string::npos)
        << r.err;
    // The message about a file image does not speak of a radio.
    EXPECT_EQ(r.err.find("радиостанции"), std::string::npos) << r.err;
    // A failed parse leaves no configuration behind.
    EXPECT_FALSE(fs::exists(dir / "parsed.xml"));
}

} // namespace
