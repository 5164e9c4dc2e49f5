/*
 * Checks the PDF reports of write and restore by running the built zorvex-cli through Shell and
 * reading the PDF back as text with PdfText. Each test saves a configuration with Config and runs
 * the tool with --report; where the record matters it adds a SQLite --store in the scratch
 * directory. The resulting text is searched with Holds. The restore test needs a write first,
 * because the backup it brings back is the one that write left under the data directory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PdfText.h"
#include "cli/CliRun.h"
#include "cli/Station.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"
#include "store/OperationRecordBuilder.h"

namespace fs = std::filesystem;

namespace {

// zorvex-cli write and restore --report, run as the built tool (the report is painted with
// Qt on its offscreen platform in a process of its own) and read back with pdftotext.
class CliReportTest : public CliRunTest {
protected:
    // Both variables are removed so that the child tool, which inherits this process's
    // environment, sees neither a range list nor a store from outside the test.
    void SetUp() override {
        CliRunTest::SetUp();
        unsetenv("ZORVEX_RANGE_LIST");
        unsetenv("ZORVEX_STORE");
    }

    // A configuration of a few channels for the radio's ranges (or another set).
    std::string Config(const std::string& name, const FreqRange* set = nullptr) {
        // Channel 7 has different receive and transmit frequencies, so the configuration holds a
        // duplex channel as well as a simplex one.
        return SaveConfig(name, set, [](ChannelsContext& channels, SettingsContext& settings) {
            channels.channels[0].freq_rx = 33012500;
            channels.channels[0].freq_tx = 33012500;
            channels.channels[7].freq_rx = 41912500;
            channels.channels[7].freq_tx = 40000000;
            settings.Volume = 6;
        });
    }

    // The "sqlite:" prefix followed by a file path is the form passed to --store.
    std::string Store() const { return "sqlite:" + (dir / "history.sqlite").string(); }

    static bool Holds(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(CliReportTest, WriteReportTakesItsRecordFromTheStore) {
    const std::string config = Config("district.xml");
    // "echo status $?" appends the tool's exit status to the captured output, so the checks can
    // read it.
    const std::string out = Shell("$CLI write --simulate district.xml --store " + Store() +
                                  " --report report.pdf; echo status $?");
    ASSERT_TRUE(Holds(out, "status 0")) << out;
    // Qt's own notes about the offscreen platform are not the tool's output.
    EXPECT_FALSE(Holds(out, "QStandardPaths")) << out;
    const std::string text = PdfText(P("report.pdf"));
    ASSERT_FALSE(text.empty());
    for (const std::string& part :
         {std::string("Отчёт о программировании радиостанции"), std::string("170001"),
          std::string("district.xml"), FileSha256(config), std::string("каналы 0–99"),
          std::string("пройдена: прочитанное совпало с записанным"),
          std::string("выполнено успешно"), std::string("store:1"),
          std::string("zorvex-cli 1.0.0")}) {
        EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
    }
    // The record's id in the store: the record was read back from there.
    EXPECT_TRUE(Holds(text, "Запись в журнале")) << text;
}

// --lang en (or ZORVEX_LANG=en): the report speaks English, nothing of the Russian is left
// except the configuration's own data; the file names and the hash are the same.
TEST_F(CliReportTest, TheReportFollowsTheLanguageOfTheRun) {
    const std::string config = Config("district.xml");
    for (const std::string& how :
         {std::string("$CLI --lang en"), std::string("ZORVEX_LANG=en $CLI")}) {
        SCOPED_TRACE(how);
        // Removed before each run, so the second iteration cannot pass by reading the report of
        // the first.
        fs::remove(P("report.pdf"));
        const std::string out =
            Shell(how + " write --simulate district.xml --report report.pdf; echo status $?");
        ASSERT_TRUE(Holds(out, "status 0")) << out;
        const std::string text = PdfText(P("report.pdf"));
        ASSERT_FALSE(text.empty());
        for (const std::string& part :
             {std::string("170001"), std::string("district.xml"), FileSha256(config)}) {
            EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
        }
        // In UTF-8 the basic Cyrillic letters start with byte 0xD0 or 0xD1, so either one as a
        // lead byte means Russian text is left; i + 1 < size requires a following byte.
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            const unsigned char lead = static_cast<unsigned char>(text[i]);
            ASSERT_FALSE(lead == 0xD0 || lead == 0xD1)
                << "Cyrillic at " << i << ": " << text.substr(i > 40 ? i - 40 : 0, 100);
        }
    }
}

TEST_F(CliReportTest, ARefusedWriteStillGetsAReportThatSaysSo) {
    FreqRange other;
    other.AddRx(146000000, 174000000);
    other.AddTx(146000000, 174000000);
    // A configuration on 146-174 MHz does not match the radio's set, so the write is refused; -q
    // keeps the output down to the status line.
    Config("foreign.xml", &other);
    const std::string out = Shell("$CLI write --simulate foreign.xml --store " + Store() +
                                  " --report refused.pdf -q; echo status $?");
    ASSERT_TRUE(Holds(out, "status 1")) << out;
    const std::string text = PdfText(P("refused.pdf"));
    EXPECT_TRUE(Holds(text, "отказано, в радиостанцию ничего не записано")) << text;
    EXPECT_TRUE(Holds(text, "write refused")) << text; // the error line
    EXPECT_TRUE(Holds(text, "не выполнена: операция не дошла до проверки")) << text;
    // There is no range line for channels 0-99, since nothing was written.
    EXPECT_FALSE(Holds(text, "каналы 0–99")) << text;
}

TEST_F(CliReportTest, RestoreReportNamesTheBackupBroughtBack) {
    Config("district.xml");
    const std::string state = P("radio-state.txt");
    ASSERT_TRUE(Holds(
        Shell("$CLI write --simulate --sim-state " + state + " district.xml -q; echo status $?"),
        "status 0"));
    // The backup the write made of the empty radio.
    fs::path backup;
    // The write leaves one backup of the radio as it was, so the last entry in the folder is that
    // backup.
    for (const auto& entry :
         fs::directory_iterator(dir / "data" / "Zorvex_Prog" / "backups" / "170001")) {
        backup = entry.path();
    }
    ASSERT_FALSE(backup.empty());
    const std::string out = Shell("$CLI restore --simulate --sim-state " + state + " " +
                                  backup.string() + " --report restored.pdf -q; echo status $?");
    ASSERT_TRUE(Holds(out, "status 0")) << out;
    const std::string text = PdfText(P("restored.pdf"));
    EXPECT_TRUE(Holds(text, "Отчёт о восстановлении радиостанции")) << text;
    EXPECT_TRUE(Holds(text, "восстановление из резервной копии")) << text;
    EXPECT_TRUE(Holds(text, backup.filename().string())) << text;
    // A restore takes no configuration file, so the report has no file hash.
    EXPECT_FALSE(Holds(text, "SHA-256")) << text; // no configuration file in a restore
}

TEST_F(CliReportTest, SeveralRadiosGetAReportEachNamedByTheirSerial) {
    // With two devices a single fixed report path would be written twice, so the run is refused
    // with status 2 before either radio is opened.
    const Result unnamed = Run({"write", "--device", "/dev/null", "--device", "/dev/zero",
                                Config("fleet.xml"), "--report", P("one.pdf")});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_TRUE(Holds(unnamed.err, "--report needs {serial} or {port}")) << unnamed.err;
    // A report cannot go to standard output, and read does not take --report; both are usage
    // errors.
    EXPECT_EQ(Run({"write", "--simulate", P("fleet.xml"), "--report", "-"}).status, 2);
    EXPECT_EQ(Run({"read", "--simulate", "-o", P("x.xml"), "--report", P("x.pdf")}).status, 2);
    // The report never replaces the configuration written.
    const std::string before = ReadFileBytes(P("fleet.xml"));
    // Reusing the configuration's own path for the report is refused, and the file's bytes are
    // checked to be unchanged.
    const Result over = Run({"write", "--simulate", P("fleet.xml"), "--report", P("fleet.xml")});
    EXPECT_EQ(over.status, 2);
    EXPECT_TRUE(Holds(over.err, "the report would replace it")) << over.err;
    EXPECT_EQ(ReadFileBytes(P("fleet.xml")), before);

    std::vector<std::unique_ptr<Station>> stations;
    std::string devices;
    // Each Station owns a simulated radio with the given serial behind its own pseudo-terminal;
    // unique_ptr keeps every Station at a fixed address while the vector grows.
    for (uint32_t serial : {170101u, 170102u}) {
        stations.push_back(std::make_unique<Station>(serial));
        ASSERT_TRUE(stations.back()->pty.Start()) << stations.back()->pty.Error();
        devices += " --device " + stations.back()->pty.DevicePath();
    }
    const std::string out = Shell("$CLI write fleet.xml" + devices +
                                  " --report \"report-{serial}.pdf\" -q; echo status $?");
    ASSERT_TRUE(Holds(out, "status 0")) << out;
    for (uint32_t serial : {170101u, 170102u}) {
        const std::string text = PdfText(P("report-" + std::to_string(serial) + ".pdf"));
        EXPECT_TRUE(Holds(text, std::to_string(serial))) << serial << "\n" << text;
        EXPECT_TRUE(Holds(text, "выполнено успешно")) << text;
    }
}

} // namespace
