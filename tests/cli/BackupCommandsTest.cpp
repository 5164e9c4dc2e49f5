// write's backup and verify, restore, backups, diff and --dry-run against a simulated radio
// on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/PythonJson.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// Runs the command-line tool against a SimulatedRadio served on a pseudo-terminal by PtyRadio. The
// radio keeps its state across the Run calls of one test, so a single test can write, list, diff
// and restore in turn.
class BackupCommands : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        // Backups are looked for under the test folder's data/Zorvex_Prog/backups, which is where
        // the list is expected to point.
        backups = dir / "data" / "Zorvex_Prog" / "backups";
        // An ASSERT in SetUp ends the test with PtyRadio's error when the pseudo-terminal cannot
        // start.
        ASSERT_TRUE(pty.Start()) << pty.Error();
        // The two configurations differ in exactly two places. Volume is 7 against 5, and slot 3
        // receives on 33012500 against 33025000. These are the two lines every diff below expects.
        first = Config("first.xml", 7, 33012500);
        second = Config("second.xml", 5, 33025000);
    }
    void TearDown() override {
        pty.Stop();
        CliRunTest::TearDown();
    }

    // A configuration with slot 3 at rx and a volume.
    std::string Config(const std::string& name, int volume, int32_t rx) {
        ChannelsContext channels;
        SettingsContext settings;
        FreqRange range;
        range.SetDefault();
        // A default range is added and selected, so the saved file has a range set for its
        // channels.
        channels.ranges.Select(channels.ranges.Add(range));
        channels.channels[3].freq_rx = rx;
        channels.channels[3].freq_tx = 33012500;
        // Slot 120 is filled too, so both channel tables (0-99 and 100-199) hold a used channel.
        // With slot 3 that makes the "channels 2" the list reports.
        channels.channels[120].freq_rx = 40000000;
        settings.Volume = volume;
        const std::string path = (dir / name).string();
        SaveConfigFile(path, channels, settings, DefaultFlagCaptions());
        return path;
    }

    // The extra options are placed after the file name.
    Result Write(const std::string& file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"write", "--device", pty.DevicePath(), file};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    // The folder named in the restore command that stderr gives.
    static std::string RestoreFolder(const std::string& err) {
        // The folder is the text after "zorvex-cli restore " up to the next space. An empty string
        // means stderr names no restore command.
        const std::string key = "zorvex-cli restore ";
        const size_t at = err.find(key);
        if (at == std::string::npos) {
            return "";
        }
        const size_t from = at + key.size();
        return err.substr(from, err.find(' ', from) - from);
    }

    fs::path backups;
    std::string first, second;
    SimulatedRadio radio;
    // pty is declared after radio, so it is built from an already constructed radio and destroyed
    // before it.
    PtyRadio pty{radio};
};

TEST_F(BackupCommands, WriteKeepsABackupThatListsDiffsAndRestores) {
    // The first write skips backup and verify, so no backups folder exists yet, and the radio then
    // holds the first configuration.
    ASSERT_EQ(Write(first, {"--no-backup", "--no-verify"}).status, 0);
    EXPECT_FALSE(fs::exists(backups));
    // Tables 0 and 1 as the first configuration left them, for comparison after the restore.
    const SimulatedRadio::Image before0 = radio.Table(0), before1 = radio.Table(1);

    const Result w = Write(second);
    ASSERT_EQ(w.status, 0) << w.out << w.err;
    EXPECT_NE(w.out.find("Проверка записи: станция содержит записанные таблицы."),
              std::string::npos);
    const Result list = Run({"backups"});
    ASSERT_EQ(list.status, 0) << list.err;
    // Exactly one line, because only the second write kept a backup. The line starts with that
    // backup's folder under serial 170001 and carries the serial and "channels 2" as tab-separated
    // fields.
    ASSERT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 1) << list.out;
    EXPECT_EQ(list.out.rfind(backups.string() + "/170001/", 0), 0u) << list.out;
    EXPECT_NE(list.out.find("\t170001\t"), std::string::npos);
    EXPECT_NE(list.out.find("\tchannels 2\n"), std::string::npos) << list.out;
    // Filtering by another serial lists nothing.
    EXPECT_EQ(Run({"backups", "--serial", "170002"}).out, "");
    const std::string folder = list.out.substr(0, list.out.find('\t'));
    EXPECT_EQ(PythonJson(Run({"backups", "--json"}).out,
                         "len(d['backups']), d['backups'][0]['serial'], "
                         "d['backups'][0]['used_channels'], d['backups'][0]['folder'] == '" +
                             folder + "'"),
              "1 170001 2 True");

    // The backup holds the first configuration.
    const Result d = Run({"diff", folder, second});
    // diff exits 1 when it finds differences, 0 when it finds none, and 3 when a file is missing.
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.out, "channel 3: freq_rx: 33012500 -> 33025000\nsetting Volume: 7 -> 5\n");
    const Result dj = Run({"diff", folder, second, "--json"});
    EXPECT_EQ(dj.status, 1);
    EXPECT_EQ(PythonJson(dj.out, "[(x['kind'], x['slot'], x['field'], x['before'], x['after']) "
                                 "for x in d['differences']]"),
              "[('channel', 3, 'freq_rx', '33012500', '33025000'), "
              "('setting', None, 'Volume', '7', '5')]");
    const Result same = Run({"diff", first, first});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(Run({"diff", first, (dir / "missing.xml").string()}).status, 3);
    // The radio now holds the second configuration, so comparing it with second.xml finds nothing.
    const Result withRadio = Run({"diff", "radio", second, "--device", pty.DevicePath()});
    EXPECT_EQ(withRadio.status, 0) << withRadio.out << withRadio.err;

    // The backup was taken before the second write, so restoring it brings back tables 0 and 1 as
    // the first write left them.
    const Result r = Run({"restore", folder, "--device", pty.DevicePath()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(radio.Table(0), before0);
    EXPECT_EQ(radio.Table(1), before1);
}

TEST_F(BackupCommands, DryRunPrintsTheChangesAndWritesNothing) {
    ASSERT_EQ(Write(first).status, 0);
    // Stats are reset after the first write, so writeRequests counts only the dry run.
    radio.ResetStats();
    const Result r = Write(second, {"--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected difference lines follow a newline in the dry run's output.
    EXPECT_NE(r.out.find("\nchannel 3: freq_rx: 33012500 -> 33025000\nsetting Volume: 7 -> 5\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(radio.Stats().writeRequests, 0u);
}

TEST_F(BackupCommands, FailedWritesNameTheRestoreCommand) {
    ASSERT_EQ(Write(first).status, 0);
    // Tables 0 and 3 as they are after the first write. The restore in each case must bring them
    // back.
    const SimulatedRadio::Image before0 = radio.Table(0), before3 = radio.Table(3);
    struct Case {
        const char* name;
        RadioFaults faults;
        const char* message;
    };
    RadioFaults altered, pulled;
    // One altered write is caught by the verify. The failure names table 0-99 and byte 16.
    altered.alterWrites = 1;
    // The four pieces of channels 0-99 (channels 100-199 do not change and are not sent),
    // then silence before the settings.
    pulled.dieAfterWrites = 4;
    const Case cases[] = {
        {"verify", altered,
         "the radio does not keep what is written: its channel table 0-99 differs from the "
         "image sent at byte 16; its memory may be faulty"},
        {"cable pulled", pulled, "the write was cut off: the radio may hold partly written tables"},
    };
    // Each case makes a write of second fail, then restores from the backup the error's advice
    // names. The faults are cleared first so the restore itself can succeed, and the second case
    // starts from the radio the first case restored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio.SetFaults(c.faults);
        const Result w = Write(second);
        EXPECT_EQ(w.status, 1);
        EXPECT_NE(w.err.find(c.message), std::string::npos) << w.err;
        const std::string folder = RestoreFolder(w.err);
        ASSERT_FALSE(folder.empty()) << w.err;
        // The advice is a whole command, device included, that can be run as it stands.
        EXPECT_NE(w.err.find("zorvex-cli restore " + folder + " --device " + pty.DevicePath()),
                  std::string::npos);
        radio.SetFaults(RadioFaults());
        const Result r = Run({"restore", folder, "--device", pty.DevicePath()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(radio.Table(0), before0);
        EXPECT_EQ(radio.Table(3), before3);
    }
}

TEST_F(BackupCommands, RestoreRefusesAnotherRadioUnlessForced) {
    ASSERT_EQ(Write(first).status, 0);
    ASSERT_EQ(Write(second).status, 0);
    const std::string folder = Run({"backups"}).out.substr(0, Run({"backups"}).out.find('\t'));
    // The copy sits under a folder named 170002 with unchanged files. The refusal still gives
    // 170002 for the backup, so that serial comes from the folder path.
    const fs::path foreign = dir / "other" / "170002" / fs::path(folder).filename();
    fs::create_directories(foreign.parent_path());
    fs::copy(folder, foreign);
    // Reset here so writeRequests shows that the refused restore sent no write.
    radio.ResetStats();

    const Result refused = Run({"restore", foreign.string(), "--device", pty.DevicePath()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("restore refused: the backup is of the radio with serial number "
                               "170002, the radio on the port has 170001"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(radio.Stats().writeRequests, 0u);

    const Result forced =
        Run({"restore", foreign.string(), "--device", pty.DevicePath(), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // Once forced, byte 16 of table 1 on the radio matches byte 16 of the backup's settings.bin.
    EXPECT_EQ(radio.Table(1)[16], ReadFileBytes(foreign / "settings.bin")[16]);

    // This backup lacks channels-100-199.bin, and restore refuses it as not fitting the radio.
    const fs::path lacking = dir / "lacking" / "170001" / "20260101-000000";
    fs::create_directories(lacking);
    fs::copy(foreign / "channels-0-99.bin", lacking / "channels-0-99.bin");
    fs::copy(foreign / "settings.bin", lacking / "settings.bin");
    const Result tables = Run({"restore", lacking.string(), "--device", pty.DevicePath()});
    EXPECT_EQ(tables.status, 1);
    EXPECT_NE(tables.err.find("the backup's tables do not fit this radio"), std::string::npos);
}

TEST_F(BackupCommands, BackupThatCannotBeSavedLeavesTheRadioUnchanged) {
    // A plain file stands where the backup folder's parent would have to be created, so the backup
    // cannot be saved.
    WriteFileAtomically(dir / "plain-file", "x");
    const Result w = Write(second, {"--backup-dir", (dir / "plain-file" / "b").string()});
    EXPECT_EQ(w.status, 1);
    EXPECT_NE(w.err.find("the backup could not be saved, so nothing was written"),
              std::string::npos)
        << w.err;
    EXPECT_NE(w.out.find("Станция не изменена."), std::string::npos);
    // Stats were never reset in this test, so zero means the radio received no write at all.
    EXPECT_EQ(radio.Stats().writeRequests, 0u);
}

// A damaged backup never reaches the radio: restore parses every image before it opens the
// port, and diff and backups find the same damage with the same words.
TEST_F(BackupCommands, ADamagedBackupIsRefusedBeforeAnythingIsSent) {
    ASSERT_EQ(Write(first).status, 0);
    ASSERT_EQ(Write(second).status, 0);
    const std::string list = Run({"backups"}).out;
    const fs::path folder = list.substr(0, list.find('\t'));
    struct Case {
        const char* name;
        const char* file;
        size_t offset; // the byte changed, or the length the file is cut to
        bool cut;
        const char* reason;
    };
    // The first two cases flip bit 0x04 at byte 100 of the channel image or at byte 2 of the
    // settings image, and both are caught by the checksum. The third cuts the 100-199 image to
    // 1500 of the 2012 bytes its length field gives.
    const Case cases[] = {
        {"a channel changed", "channels-0-99.bin", 100, false, "checksum error: computed "},
        {"the length field", "settings.bin", 2, false, "checksum error: computed "},
        {"cut short", "channels-100-199.bin", 1500, true,
         "the file holds 1500 bytes of the 2012 its length field gives: it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / "damaged" / c.name;
        // Each damaged copy keeps the original folder name under its own root/170001, so "backups
        // --backup-dir root" lists only that copy.
        const fs::path copy = root / "170001" / folder.filename();
        fs::create_directories(copy);
        fs::copy(folder, copy);
        std::string bytes = ReadFileBytes(copy / c.file);
        if (c.cut) {
            bytes.resize(c.offset);
        } else {
            bytes[c.offset] = static_cast<char>(bytes[c.offset] ^ 0x04);
        }
        fs::remove(copy / c.file);
        WriteFileAtomically(copy / c.file, bytes);
        // The path and the reason together are the words that restore, diff and backups must all
        // print.
        const std::string named = (copy / c.file).string() + ": " + c.reason;

        radio.ResetStats();
        const Result r = Run({"restore", copy.string(), "--device", pty.DevicePath()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("restore refused: the backup is damaged: " + named), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
        // requests counts every request, not only writes, so zero shows the port was never used.
        EXPECT_EQ(radio.Stats().requests, 0u) << "the port was opened";

        const Result d = Run({"diff", copy.string(), second});
        EXPECT_EQ(d.status, 1);
        EXPECT_NE(d.err.find(named), std::string::npos) << d.err;
        const Result b = Run({"backups", "--backup-dir", root.string()});
        // A damaged backup still appears in the list, with "channels ?" and the damage in place of
        // a count.
        EXPECT_NE(b.out.find("\tchannels ?\tdamaged: " + named), std::string::npos) << b.out;
    }
}

// Every command that fails on the line says what happened and what to check, in the words a
// write uses.
TEST_F(BackupCommands, AFailedRestoreOrDiffSaysWhatToCheck) {
    ASSERT_EQ(Write(first).status, 0);
    const std::string list = Run({"backups"}).out;
    RadioFaults dead;
    // A dead radio answers nothing. restore and diff against the radio must then give the same
    // link-error advice that a write gives.
    dead.dead = true;
    radio.SetFaults(dead);
    const std::string words = "the radio did not answer (link error 24): check the cable, that "
                              "the radio is switched on, and the port";
    const Result r =
        Run({"restore", list.substr(0, list.find('\t')), "--device", pty.DevicePath()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("zorvex-cli: restore failed: " + words), std::string::npos) << r.err;
    const Result d = Run({"diff", "radio", second, "--device", pty.DevicePath()});
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.err.find("zorvex-cli: reading the radio failed: " + words), std::string::npos)
        << d.err;
}

// A radio whose memory does not keep what is written: the restore of the backup named after
// the failed write fails too, and its advice names that same backup again, not the backup the
// restore took of what the failure left.
TEST_F(BackupCommands, AfterFailedVerifiesTheAdviceNamesTheBackupBeforeTheFirst) {
    ASSERT_EQ(Write(first).status, 0);
    const SimulatedRadio::Image before1 = radio.Table(1);
    RadioFaults faulty;
    // The count is large enough that both restores below fail their verify too.
    faulty.alterWrites = 1000;
    radio.SetFaults(faulty);
    const Result w = Write(second);
    EXPECT_EQ(w.status, 1);
    EXPECT_NE(w.err.find("write failed: the radio does not keep what is written (its memory may "
                         "be faulty)"),
              std::string::npos)
        << w.err;
    // The backup the failed write took, holding the first configuration.
    const std::string before = RestoreFolder(w.err);
    ASSERT_FALSE(before.empty()) << w.err;
    // Two attempts: the second restore still names the same backup, not the one the first restore
    // took of what the failure left.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result r = Run({"restore", before, "--device", pty.DevicePath()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(RestoreFolder(r.err), before) << r.err;
        EXPECT_NE(r.err.find("the radio's tables before the first write it did not keep are in " +
                             before),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.out.find("Резервная копия, сделанная до первой неудачной записи: " + before),
                  std::string::npos)
            << r.out;
    }
    // Mended, the radio takes the backup back; after a verified write a new failure starts
    // afresh from the backup it made.
    radio.SetFaults(RadioFaults());
    // With the faults cleared, the restore succeeds and table 1 is back to the first
    // configuration.
    ASSERT_EQ(Run({"restore", before, "--device", pty.DevicePath()}).status, 0);
    EXPECT_EQ(radio.Table(1), before1);
    radio.SetFaults(faulty);
    const Result again = Write(second);
    // After that good restore, a new failure names a new backup and uses the wording for previous
    // tables.
    EXPECT_NE(RestoreFolder(again.err), before) << again.err;
    EXPECT_NE(again.err.find("the radio's previous tables are in " + RestoreFolder(again.err)),
              std::string::npos)
        << again.err;
}

TEST_F(BackupCommands, TheListShowsTheProgrammingCountTheRadioReported) {
    RadioIdentity id = radio.Identity();
    // The programming count from the radio's identity appears in the list as "programmed 41" and
    // in JSON as programming_count. An intact backup has damage None.
    id.programmingCount = 41;
    radio.SetIdentity(id);
    ASSERT_EQ(Write(first).status, 0);
    const Result list = Run({"backups"});
    EXPECT_NE(list.out.find("\tprogrammed 41\t"), std::string::npos) << list.out;
    EXPECT_EQ(PythonJson(Run({"backups", "--json"}).out,
                         "d['backups'][0]['programming_count'], d['backups'][0]['damage']"),
              "41 None");
}

TEST_F(BackupCommands, AListWithNothingInItSaysWhy) {
    // Three empty cases. A missing folder gives status 0 with an explanation on stderr, a plain
    // file gives status 3, and an empty folder gives status 0.
    WriteFileAtomically(dir / "plain-file", "x");
    const Result missing = Run({"backups", "--backup-dir", (dir / "none").string()});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no backups: \"" + (dir / "none").string() +
                               "\" does not exist: no backup has been saved there"),
              std::string::npos)
        << missing.err;
    const Result file = Run({"backups", "--backup-dir", (dir / "plain-file").string()});
    EXPECT_EQ(file.status, 3);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;
    fs::create_directories(dir / "empty");
    const Result empty = Run({"backups", "--backup-dir", (dir / "empty").string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.err.find("no backups: none in"), std::string::npos) << empty.err;
}

} // namespace
