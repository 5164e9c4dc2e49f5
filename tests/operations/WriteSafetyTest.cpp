// Backup before a write, verify after it, restore, dry run, and what a failed write says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "files/ConfigFile.h"
#include "files/ImageFolder.h"
#include "model/TableImage.h"
#include "operations/DriverHarness.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool ContainsPrefix(const Lines& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Builds a used channel from the given receive and transmit frequencies and number, with squelch
// fixed at 2; the other fields keep Channel's defaults, which the dry run later reports one by one
// for slot 4.
Channel MakeChannel(int32_t rx, int32_t tx, int32_t number) {
    Channel c;
    c.freq_rx = rx;
    c.freq_tx = tx;
    c.number = number;
    c.squelch = 2;
    return c;
}

// The radio's three tables as it holds them.
struct RadioImages {
    // Each image is named for the radio table index it comes from: channels0 is table 0, channels3
    // is table 3 (channels 100-199) and settings is table 1.
    SimulatedRadio::Image channels0, channels3, settings;
};

// The indices must follow the member order of RadioImages, since the braces fill the members in
// declaration order; swapping two indices would silently swap which image a test compares.
RadioImages Snapshot(const SimulatedRadio& radio) {
    return {radio.Table(0), radio.Table(3), radio.Table(1)};
}

// Compares only a.size() bytes from the start of b, so b must be at least that long; a longer b
// still matches if its leading bytes agree.
bool SameBytes(const SimulatedRadio::Image& a, const ImageBuffer& b) {
    return std::equal(a.begin(), a.end(), b.begin());
}

// A harness whose radio holds a first configuration (slots 3 and 120, volume 7), written
// the plain way; the model then holds a second one (slot 3 changed, slot 4 added, volume
// 5). Backup and verify are on.
struct WrittenRadio {
    // The first write runs before backup and verify are switched on, so setup leaves no backup
    // folder; the edits after the snapshot make the next write change exactly channels 3 and 4 and
    // one setting.
    explicit WrittenRadio(const RadioIdentity& id = RadioIdentity(),
                          Pacing pacing = Pacing::Instant)
        : h(id, pacing) {
        h.channels.channels[3] = MakeChannel(33012500, 33012500, 3);
        h.channels.channels[120] = MakeChannel(40000000, 40000000, 20);
        h.settings.Volume = 7;
        // ASSERT_* cannot be used in a constructor, so a failed setup write is recorded and the
        // test goes on with whatever the radio holds.
        EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
        // Restore and backup tests compare against these images byte for byte.
        before = Snapshot(h.radio);
        // Channel 3 moves from 33012500 to 33025000, channel 4 is new and volume drops from 7 to
        // 5: the "2 channels, 1 setting" that the change-count log line reports.
        h.channels.channels[3].freq_rx = 33025000;
        h.channels.channels[4] = MakeChannel(34000000, 34000000, 4);
        h.settings.Volume = 5;
        h.driver->safety.backup = true;
        h.driver->safety.verify = true;
        // Every table, also channels 100-199 that do not change (see UnchangedTables).
        h.driver->safety.allTables = true;
        // The stats checked later then count only the runs under test, not this setup write.
        h.radio.ResetStats();
    }
    DriverHarness h;
    RadioImages before;
};

TEST(WriteBackup, HoldsTheRadiosPreviousImagesByteForByte) {
    WrittenRadio w;
    DriverHarness& h = w.h;
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded)
        << testing::PrintToString(h.log.lines);

    // The parent folder is named by the radio's serial, 170001 for the harness radio, as info.txt
    // also records.
    const fs::path folder = h.driver->BackupFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), fs::path(h.backupRoot) / "170001");
    const ImageSet stored = ReadImageFolder(folder);
    // The harness radio has the channel 100-199 table, so the backup must carry all three images.
    ASSERT_TRUE(stored.hasChannels100_199);
    EXPECT_TRUE(SameBytes(w.before.channels0, stored.channels0_99));
    EXPECT_TRUE(SameBytes(w.before.channels3, stored.channels100_199));
    EXPECT_TRUE(SameBytes(w.before.settings, stored.settings));
    EXPECT_NE(ReadFileBytes(folder / "info.txt").find("170001"), std::string::npos);

    // radio.xml is the configuration as read, not the one in hand.
    ChannelsContext read;
    SettingsContext readSettings;
    FlagCaptions captions;
    // Parsed back into fresh objects, so the checks below see the first configuration and none of
    // the edits made after it.
    OpenConfigFile(folder / "radio.xml", read, readSettings, captions);
    EXPECT_EQ(read.channels[3].freq_rx, 33012500);
    EXPECT_FALSE(read.channels[4].IsUsed());
    EXPECT_EQ(read.channels[120].freq_rx, 40000000);
    EXPECT_EQ(readSettings.Volume, 7);

    const Lines& l = h.log.lines;
    EXPECT_TRUE(Contains(l, "Будет изменено каналов: 2, параметров настроек: 1"));
    EXPECT_TRUE(Contains(l, "Резервная копия сохранена: " + folder.string()));
    EXPECT_TRUE(Contains(l, "Проверка записи: станция содержит записанные таблицы."));
    // The backup is saved before the first write and the verify follows the last one.
    const auto at = [&](const std::string& line) {
        // Gives the first matching index, or the log length when the line is absent, so a missing
        // line ranks after every present one.
        return std::find(l.begin(), l.end(), line) - l.begin();
    };
    // The backup line must come before the write-start line, and the last table's line before the
    // verify-start line.
    EXPECT_LT(at("Резервная копия сохранена: " + folder.string()), at("Запись ..."));
    EXPECT_LT(at("Таблица настроек записана."), at("Проверка записи ..."));
    // Three tables because allTables is set; without it the unchanged 100-199 table would be
    // skipped.
    EXPECT_EQ(h.radio.Stats().tablesWritten, 3u);
    // 18 = the 9 pieces read for the backup plus the same 9 read back for the verify.
    EXPECT_EQ(h.radio.Stats().readRequests, 18u); // 4 + 4 + 1 pieces, twice

    // The next backup of the same second gets a folder of its own.
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    // Both runs fall in the same second, yet the folder names differ.
    EXPECT_NE(h.driver->BackupFolder(), folder.string());
    // Two folders, so the second run, which found nothing to change, still saved a backup.
    EXPECT_EQ(ListBackups(h.backupRoot).size(), 2u);
    EXPECT_TRUE(Contains(h.log.lines, "Изменений нет: станция уже содержит эти таблицы."));
}

TEST(WriteBackup, RadioWithoutSerialOrSecondTable) {
    RadioIdentity id;
    // An all-ones serial gives the "no-serial" folder; channels2Version 0 means the radio has no
    // channel 100-199 table, so no image file for it is saved.
    id.serialNumber = 0xFFFFFFFFu;
    id.channels2Version = 0;
    WrittenRadio w(id);
    ASSERT_EQ(w.h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    const fs::path folder = w.h.driver->BackupFolder();
    EXPECT_EQ(folder.parent_path().filename(), "no-serial");
    EXPECT_FALSE(fs::exists(folder / "channels-100-199.bin"));
    EXPECT_TRUE(fs::exists(folder / "channels-0-99.bin"));
}

// A radio without the table 100-199 that already holds the rest: the second write does not
// say "no changes" while used slots 100-199 could not be written.
TEST(WriteBackup, NoChangesIsNotSaidWhileSlotsCannotBeWritten) {
    RadioIdentity id;
    id.channels2Version = 0;
    WrittenRadio w(id);
    // Slot 120 comes from the WrittenRadio setup and lies in the range this radio cannot store.
    ASSERT_TRUE(w.h.channels.channels[120].IsUsed());
    ASSERT_EQ(w.h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    ASSERT_EQ(w.h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    // The tables would not change, but the message must not claim there are no changes while slot
    // 120 stays unwritten.
    EXPECT_FALSE(Contains(w.h.log.lines, "Изменений нет: станция уже содержит эти таблицы."));
    EXPECT_TRUE(Contains(w.h.log.lines,
                         "Таблицы станции не изменятся, но каналы 100-199 записать нельзя: в "
                         "станции нет таблицы для них (каналов: 1)."));
    // One unwritten channel: slot 120, the only used slot in 100-199.
    EXPECT_EQ(w.h.driver->UnwrittenChannels(), 1);
}

// A backup that cannot be saved stops the write before any write request.
TEST(WriteBackup, BackupThatCannotBeSavedTouchesNothing) {
    WrittenRadio w;
    DriverHarness& h = w.h;
    fs::create_directories(h.backupRoot);
    const fs::path blocker = fs::path(h.backupRoot) / "file";
    // A plain file where a folder is needed, so creating backups beneath it fails.
    WriteFileAtomically(blocker, "not a folder");
    h.driver->safety.backupRoot = (blocker / "backups").string();
    // BackupFailed is returned before any write request, which the zero count confirms.
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::BackupFailed);
    EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    EXPECT_TRUE(ContainsPrefix(h.log.lines, "Не удалось сохранить резервную копию: "));
    // The second-to-last log line states the radio was left unchanged.
    EXPECT_EQ(h.log.lines[h.log.lines.size() - 2], "Станция не изменена.");
    EXPECT_FALSE(h.driver->RadioTouched());
}

// A full disk, as a file-size limit gives it: the images cannot be written in full. Runs
// in a child process (the limit would hold for the whole test program).
void WriteUnderFileSizeLimit() {
    ::signal(SIGXFSZ, SIG_IGN);
    // Built before the limit is set, so the setup write and its files are not affected by it.
    WrittenRadio w;
    // 1000 bytes is less than one 2048-byte table image, so no backup image can be written in
    // full.
    struct rlimit limit = {1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const OperationOutcome outcome = w.h.Run(MODE_WRITE);
    // Each condition is folded into the exit code, since a failed EXPECT in the child would not
    // reach the parent.
    const bool ok = outcome == OperationOutcome::BackupFailed &&
                    w.h.radio.Stats().writeRequests == 0 && ListBackups(w.h.backupRoot).empty() &&
                    Contains(w.h.log.lines, "Станция не изменена.");
    std::error_code ignored;
    fs::remove_all(w.h.backupRoot, ignored); // _exit skips the harness's own cleaning
    // _exit does not flush stdio buffers, so pending output is written out first.
    std::fflush(nullptr);
    ::_exit(ok ? 0 : 1);
}

TEST(WriteBackupDeathTest, FullDiskStopsTheWriteBeforeAnythingIsSent) {
    // The threadsafe style runs the child by re-executing the test program rather than by a plain
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only exit code 0 passes; the empty pattern accepts any stderr output.
    EXPECT_EXIT(WriteUnderFileSizeLimit(), testing::ExitedWithCode(0), "");
}

TEST(WriteBackup, ReadErrorDuringTheBackupStopsTheWrite) {
    WrittenRadio w;
    DriverHarness& h = w.h;
    RadioFaults faults;
    faults.only = RadioFaults::Only::Read;
    // One error reply on a read fails the backup read, before anything is written.
    faults.errorReplies = 1;
    h.radio.SetFaults(faults);
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::LinkError);
    EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    EXPECT_TRUE(Contains(h.log.lines, "Резервная копия не сделана: таблицы станции не прочитаны."));
    EXPECT_TRUE(Contains(h.log.lines, "Станция не изменена."));
    // No folder is recorded when the backup never got its tables.
    EXPECT_TRUE(h.driver->BackupFolder().empty());
}

TEST(WriteVerify, RadioThatStoresAnAlteredImageIsCaught) {
    WrittenRadio w;
    DriverHarness& h = w.h;
    RadioFaults faults;
    // Only the first accepted table is stored altered, so verify stops at table 0 (channels 0-99).
    faults.alterWrites = 1; // the first table accepted: channels 0-99
    h.radio.SetFaults(faults);
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::VerifyFailed);
    EXPECT_EQ(h.driver->VerifyTable(), 0);
    // Byte 16 is the first differing byte, as the log line below also reports.
    EXPECT_EQ(h.driver->VerifyOffset(), 16);
    const Lines& l = h.log.lines;
    EXPECT_TRUE(Contains(l, "Таблица каналов 0-99 в станции не совпадает с записанной (первое "
                            "отличие: байт 16) !!!"));
    EXPECT_TRUE(Contains(l, "Станция содержит не то, что было записано!!!"));
    // The failed verify still names the backup so the radio can be restored.
    EXPECT_TRUE(Contains(l, "Резервная копия: " + h.driver->BackupFolder()));
}

// The cable is pulled after n write pieces (4 + 4 + 1 of them): the log names the tables
// written completely, and the backup brings back exactly what the radio held.
TEST(WriteInterrupted, CablePulledAtSeveralMomentsLeavesARestorableRadio) {
    struct Case {
        // Each table is sent in pieces (4 + 4 + 1), so 4 completes channels 0-99 and 8 completes
        // channels 100-199 as well, while 0 and 2 leave no table complete.
        int pieces;
        const char* tablesLine;
    };
    const Case cases[] = {
        {0, "Ни одна таблица не записана полностью; не записаны: таблица каналов 0-99, таблица "
            "каналов 100-199, таблица настроек."},
        {2, "Ни одна таблица не записана полностью; не записаны: таблица каналов 0-99, таблица "
            "каналов 100-199, таблица настроек."},
        {4, "Записаны полностью: таблица каналов 0-99; не записаны: таблица каналов 100-199, "
            "таблица настроек."},
        {8, "Записаны полностью: таблица каналов 0-99, таблица каналов 100-199; не записаны: "
            "таблица настроек."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        WrittenRadio w;
        DriverHarness& h = w.h;
        RadioFaults faults;
        faults.dieAfterWrites = c.pieces;
        h.radio.SetFaults(faults);
        EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::LinkError);
        const std::string folder = h.driver->BackupFolder();
        ASSERT_FALSE(folder.empty());
        const Lines& l = h.log.lines;
        EXPECT_TRUE(Contains(l, "Запись прервана!!!")) << testing::PrintToString(l);
        EXPECT_TRUE(Contains(l, c.tablesLine)) << testing::PrintToString(l);
        EXPECT_TRUE(Contains(
            l, "Станция может содержать частично записанные таблицы. Резервная копия: " + folder));
        // Expected true in every case, including 0 pieces.
        EXPECT_TRUE(h.driver->RadioTouched());

        // The cable is back: restore the backup.
        h.radio.SetFaults(RadioFaults());
        // The restore makes its own backup; a separate root keeps it apart from the folder being
        // restored, and the folder is removed at the end of the loop body.
        h.driver->safety.backupRoot = h.backupRoot + "-after";
        // Serial 170001 is the radio's own, so no force is needed.
        h.driver->SetRestoreImages(ReadImageFolder(folder), 170001, false);
        ASSERT_EQ(h.Run(MODE_RESTORE), OperationOutcome::Succeeded)
            << testing::PrintToString(h.log.lines);
        const RadioImages after = Snapshot(h.radio);
        // Whatever part was cut off, the restore brings each table back to the snapshot taken
        // after the setup write.
        EXPECT_EQ(after.channels0, w.before.channels0);
        EXPECT_EQ(after.channels3, w.before.channels3);
        EXPECT_EQ(after.settings, w.before.settings);
        // The model shows what the radio now holds.
        EXPECT_EQ(h.channels.channels[3].freq_rx, 33012500);
        EXPECT_FALSE(h.channels.channels[4].IsUsed());
        EXPECT_EQ(h.settings.Volume, 7);
        fs::remove_all(h.backupRoot + "-after");
    }
}

TEST(WriteInterrupted, ClosingTheWindowDuringTheWriteSaysWhatTheRadioHolds) {
    // Line pacing makes the write take real time, so the window can be closed partway through it.
    WrittenRadio w(RadioIdentity(), Pacing::Line9600);
    DriverHarness& h = w.h;
    // Verify is off, so the run ends with the cancelled write and no read-back.
    h.driver->safety.verify = false;
    // Stops driving after the fifth write request, one past the four pieces of channels 0-99, so
    // that table is complete.
    ASSERT_TRUE(h.RunUntil(MODE_WRITE, [&] { return h.radio.Stats().writeRequests >= 5; }));
    h.driver->Close();
    // Lets the driver finish its cancellation so the outcome and the log lines are final.
    h.Drain();
    EXPECT_EQ(h.driver->Outcome(), OperationOutcome::Cancelled);
    const Lines& l = h.log.lines;
    EXPECT_TRUE(Contains(l, "Запись прервана!!!"));
    EXPECT_TRUE(ContainsPrefix(l, "Записаны полностью: таблица каналов 0-99; не записаны: "));
    EXPECT_TRUE(ContainsPrefix(l, "Станция может содержать частично записанные таблицы. "
                                  "Резервная копия: "));
}

TEST(Restore, RefusesAnotherRadioOrOtherTables) {
    struct Case {
        const char* name;
        uint32_t backupSerial;
        bool force;
        bool dropSecondTable;
        OperationOutcome outcome;
        WriteRefusal refusal;
    };
    const Case cases[] = {
        {"same radio", 170001, false, false, OperationOutcome::Succeeded, WriteRefusal::None},
        {"other serial", 170002, false, false, OperationOutcome::Refused, WriteRefusal::Serial},
        {"other serial, forced", 170002, true, false, OperationOutcome::Succeeded,
         WriteRefusal::None},
        {"backup without table 100-199", 170001, true, true, OperationOutcome::Refused,
         WriteRefusal::Tables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverHarness h;
        ImageSet images;
        // The backup images are the radio's current tables, 2048 bytes each, so only serial, force
        // and the dropped table vary between cases.
        std::copy_n(h.radio.Table(0).begin(), 2048, images.channels0_99.begin());
        std::copy_n(h.radio.Table(3).begin(), 2048, images.channels100_199.begin());
        std::copy_n(h.radio.Table(1).begin(), 2048, images.settings.begin());
        // Dropping the table leaves the image in place and only clears the flag that says it is
        // present.
        images.hasChannels100_199 = !c.dropSecondTable;
        h.driver->SetRestoreImages(images, c.backupSerial, c.force);
        EXPECT_EQ(h.Run(MODE_RESTORE), c.outcome) << testing::PrintToString(h.log.lines);
        EXPECT_EQ(h.driver->Refusal(), c.refusal);
        // A refusal happens before any write request is sent.
        if (c.outcome == OperationOutcome::Refused) {
            EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
            EXPECT_TRUE(Contains(h.log.lines, "Станция не изменена."));
        } else {
            // An accepted restore writes all three tables.
            EXPECT_EQ(h.radio.Stats().tablesWritten, 3u);
        }
    }
}

TEST(Restore, ATableOfAnotherVersionIsNamedInTheLogsLanguage) {
    const struct {
        int table; // TableIndex: 0 channels 0-99, 1 settings, 2 channels 100-199
        Language language;
        const char* line;
    } cases[] = {
        {0, Language::Russian,
         "Таблица каналов 0-99 резервной копии версии 1.0, а станция ждёт 2.0 !!!"},
        {2, Language::Russian,
         "Таблица каналов 100-199 резервной копии версии 1.0, а станция ждёт 2.0 !!!"},
        {1, Language::Russian,
         "Таблица настроек резервной копии версии 1.0, а станция ждёт 1.3 !!!"},
        {0, Language::English,
         "The backup's channel table 0-99 is version 1.0, but the radio expects 2.0 !!!"},
        {1, Language::English,
         "The backup's settings table is version 1.0, but the radio expects 1.3 !!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DriverHarness h;
        ImageSet images;
        std::copy_n(h.radio.Table(0).begin(), 2048, images.channels0_99.begin());
        std::copy_n(h.radio.Table(3).begin(), 2048, images.channels100_199.begin());
        std::copy_n(h.radio.Table(1).begin(), 2048, images.settings.begin());
        images.hasChannels100_199 = true;
        // Maps the case's table index to its image; note that the radio's own Table() numbering
        // differs (Table(3) holds channels 100-199).
        uint8_t* version = c.table == 0   ? images.channels0_99.data()
                           : c.table == 1 ? images.settings.data()
                                          : images.channels100_199.data();
        // The first two bytes get 0x0100, which the expected lines report as version 1.0, against
        // 2.0 for channel tables and 1.3 for settings.
        PutU16(version, 0x0100);
        h.driver->SetRestoreImages(images, 170001, false);
        // The refusal text follows this language; the table and the outcome stay the same.
        h.driver->language = c.language;
        EXPECT_EQ(h.Run(MODE_RESTORE), OperationOutcome::Refused);
        EXPECT_EQ(h.driver->Refusal(), WriteRefusal::Tables);
        EXPECT_TRUE(Contains(h.log.lines, c.line)) << testing::PrintToString(h.log.lines);
        EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    }
}

TEST(DryRun, NamesExactlyTheChangedSlotsAndFieldsAndWritesNothing) {
    WrittenRadio w;
    DriverHarness& h = w.h;
    h.driver->safety.dryRun = true;
    // Slot 120 lies in channels 100-199, so the planned changes span both channel tables.
    h.channels.channels[120].number = 21;
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    // A dry run also skips the backup.
    EXPECT_TRUE(h.driver->BackupFolder().empty());
    Lines lines;
    for (const ConfigDifference& d : h.driver->PlannedChanges().items) {
        lines.push_back(DifferenceLine(d));
    }
    // Slot 4 was empty, so every one of its fields shows "-" before; changed fields of slot 3 and
    // slot 120 appear alone.
    EXPECT_EQ(lines, (Lines{"channel 3: freq_rx: 33012500 -> 33025000",
                            "channel 4: freq_rx: - -> 34000000",
                            "channel 4: freq_tx: - -> 34000000",
                            "channel 4: tx_power_low: - -> 0",
                            "channel 4: tx_power_high: - -> 3",
                            "channel 4: squelch: - -> 2",
                            "channel 4: scan: - -> 1",
                            "channel 4: band_rx: - -> 1",
                            "channel 4: band_tx: - -> 1",
                            "channel 4: scrambler: - -> 0",
                            "channel 4: tx_limit: - -> 0",
                            "channel 4: tx_busy: - -> 1",
                            "channel 4: active: - -> 1",
                            "channel 4: flag0: - -> 0",
                            "channel 4: flag1: - -> 0",
                            "channel 4: flag2: - -> 0",
                            "channel 4: flag3: - -> 0",
                            "channel 4: flag4: - -> 0",
                            "channel 4: flag5: - -> 0",
                            "channel 4: flag6: - -> 0",
                            "channel 4: flag7: - -> 0",
                            "channel 4: number: - -> 4",
                            "channel 120: number: 20 -> 21",
                            "setting Volume: 7 -> 5"}));
    EXPECT_TRUE(Contains(h.log.lines, "Пробный запуск: в станцию ничего не записано."));
}

// A radio without channel table 100-199: a read empties the slots, a write counts what it
// could not send.
TEST(SecondTableMissing, ReadEmptiesTheSlotsAndWriteCountsWhatItCannotSend) {
    // Built with the default identity, then switched to a radio that lacks the channel 100-199
    // table.
    DriverHarness h(RadioIdentity{});
    RadioIdentity id;
    id.channels2Version = 0;
    h.radio.SetIdentity(id);
    // Two used slots in 100-199 give the count of 2 in the log and in UnwrittenChannels.
    h.channels.channels[101] = MakeChannel(40000000, 40000000, 1);
    h.channels.channels[150] = MakeChannel(40000000, 40000000, 50);
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    EXPECT_TRUE(Contains(
        h.log.lines, "Каналы 100-199 не записаны: в станции нет таблицы для них (каналов: 2)."));
    EXPECT_EQ(h.driver->UnwrittenChannels(), 2);

    ASSERT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    EXPECT_TRUE(
        Contains(h.log.lines, "В станции нет таблицы каналов 100-199, каналы 100-199 очищены."));
    // All of 100-199 must be empty after the read, not just the two slots written before.
    for (int i = 100; i < 200; ++i) {
        EXPECT_FALSE(h.channels.channels[i].IsUsed()) << i;
    }
}

// A channel table the radio holds already, byte for byte, is neither written nor verified;
// the settings always go. What happened to each table is there for the host to read.
TEST(UnchangedTables, AreNeitherWrittenNorVerifiedUnlessEveryTableIsAsked) {
    using F = TableFate;
    using Fates = std::array<TableFate, 3>;
    WrittenRadio w; // table 0-99 and the settings change, table 100-199 does not
    DriverHarness& h = w.h;
    h.driver->safety.allTables = false;
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded)
        << testing::PrintToString(h.log.lines);
    // Fates run channels 0-99, channels 100-199, settings; only the unchanged 100-199 table is
    // skipped.
    EXPECT_EQ(h.driver->TableFates(), (Fates{F::Written, F::Unchanged, F::Written}));
    EXPECT_EQ(h.radio.Stats().tablesWritten, 2u);
    // 14 = the 9 backup pieces plus 5 verify pieces (4 for channels 0-99, 1 for settings); the
    // skipped table is not verified.
    EXPECT_EQ(h.radio.Stats().readRequests, 14u); // backup 4 + 4 + 1, verify 4 + 1
    EXPECT_TRUE(
        Contains(h.log.lines, "Таблица каналов 100-199 в станции уже такая же: не записывается."));
    // Logged for the 0-99 table, which was written this time.
    EXPECT_TRUE(Contains(h.log.lines, "Таблица каналов записана."));

    // Nothing changed since: only the settings (their programming count) are written.
    h.radio.ResetStats();
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    // The radio now matches the model, so both channel tables are skipped.
    EXPECT_EQ(h.driver->TableFates(), (Fates{F::Unchanged, F::Unchanged, F::Written}));
    EXPECT_EQ(h.radio.Stats().tablesWritten, 1u);
    EXPECT_FALSE(Contains(h.log.lines, "Таблица каналов записана."));

    // Every table when asked, or when no backup read shows what the radio holds.
    for (const bool backup : {true, false}) {
        // In the true pass every table is requested; in the false pass the backup is off, and
        // without its read the driver writes every table anyway.
        h.driver->safety.allTables = backup;
        h.driver->safety.backup = backup;
        h.radio.ResetStats();
        ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
        EXPECT_EQ(h.driver->TableFates(), (Fates{F::Written, F::Written, F::Written}));
        EXPECT_EQ(h.radio.Stats().tablesWritten, 3u);
    }

    // A read involves no table in this sense.
    h.Run(MODE_READ);
    // A read leaves every fate at NotInvolved, clearing those of the write before it.
    EXPECT_EQ(h.driver->TableFates(), (Fates{F::NotInvolved, F::NotInvolved, F::NotInvolved}));

    // A write cut off after the first table it sends says which one never arrived.
    h.driver->safety.allTables = false;
    h.driver->safety.backup = true;
    // A new slot 5 makes table 0-99 differ, so it is sent first.
    h.channels.channels[5] = MakeChannel(35000000, 35000000, 5);
    RadioFaults pulled;
    pulled.dieAfterWrites = 4; // the four pieces of channels 0-99
    h.radio.SetFaults(pulled);
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::LinkError);
    // Table 0-99 arrived before the cut, 100-199 was not needed, and the settings never arrived.
    EXPECT_EQ(h.driver->TableFates(), (Fates{F::Written, F::Unchanged, F::NotWritten}));
}

} // namespace
