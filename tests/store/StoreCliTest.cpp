// zorvex-cli keeping its history and backups in a store: SQLite in test_store, PostgreSQL
// in test_store_pg. A simulated radio on a pseudo-terminal answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "cli/PythonJson.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"
#include "store/HistoryStore.h"
#include "store/Sha256.h"
#include "store/StoreServer.h"

namespace fs = std::filesystem;

namespace {

class StoreCli : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        ASSERT_TRUE(pty.Start()) << pty.Error();
        first = Config("first.xml", 7, 33012500);
        second = Config("second.xml", 5, 33025000);
    }
    void TearDown() override {
        pty.Stop();
        CliRunTest::TearDown();
    }

    std::string Config(const std::string& name, int volume, int32_t rx) {
        ChannelsContext channels;
        SettingsContext settings;
        FreqRange range;
        range.SetDefault();
        channels.ranges.Select(channels.ranges.Add(range));
        channels.channels[3].freq_rx = rx;
        channels.channels[3].freq_tx = 33012500;
        settings.Volume = volume;
        const std::string path = (dir / name).string();
        SaveConfigFile(path, channels, settings, DefaultFlagCaptions());
        return path;
    }

    // The command with the radio's device and the store.
    Result RunAt(const std::string& store, std::vector<std::string> args) {
        args.push_back("--store");
        args.push_back(store);
        return Run(args);
    }
    Result Radio(const std::string& store, std::vector<std::string> args) {
        args.push_back("--device");
        args.push_back(pty.DevicePath());
        return RunAt(store, args);
    }

    static std::string FileSha(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return Sha256Hex(bytes.str());
    }

    static StoreLocation At(const std::string& url) {
        StoreLocation location;
        std::string error;
        EXPECT_TRUE(ParseStoreLocation(url, location, error)) << error;
        return location;
    }

    std::string first, second;
    SimulatedRadio radio;
    PtyRadio pty{radio};
    StoreServer server{dir};
};

TEST_F(StoreCli, EveryOperationIsRecordedWithItsFields) {
    const std::string store = server.NewStore("operations");
    ASSERT_EQ(Radio(store, {"info"}).status, 0);
    const std::string readFile = (dir / "read.xml").string();
    ASSERT_EQ(Radio(store, {"read", "-o", readFile}).status, 0);
    ASSERT_EQ(Radio(store, {"write", first}).status, 0);
    const Result dry = Radio(store, {"write", second, "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    const Result w = Radio(store, {"write", second});
    ASSERT_EQ(w.status, 0) << w.err;
    const Result restore = Radio(store, {"restore", "store:2"});
    ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
    RadioIdentity other = radio.Identity();
    other.serialNumber = 170002;
    radio.SetIdentity(other);
    const Result refused = Radio(store, {"restore", "store:2"});
    EXPECT_EQ(refused.status, 1);

    const Result h = RunAt(store, {"history", "--json"});
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(PythonJson(h.out, "[(r['operation'], r['serial'], r['result'], r['exit_status'], "
                                "r['dry_run'], r['waiting']) for r in d['records']]"),
              "[('restore', 170002, 'refused', 1, False, False), "
              "('restore', 170001, 'succeeded', 0, False, False), "
              "('write', 170001, 'succeeded', 0, False, False), "
              "('write', 170001, 'succeeded', 0, True, False), "
              "('write', 170001, 'succeeded', 0, False, False), "
              "('read', 170001, 'succeeded', 0, False, False), "
              "('identify', 170001, 'succeeded', 0, False, False)]");
    // Who, where, with what, for every record.
    EXPECT_EQ(PythonJson(h.out, "all(r['bench'] and r['user'] and r['program'] == 'zorvex-cli' "
                                "and r['port'] == '" +
                                    pty.DevicePath() +
                                    "' and r['time'].endswith('Z') and r['duration_ms'] >= 0 "
                                    "and r['radio_type'] and r['programming_count'] is not None "
                                    "for r in d['records'])"),
              "True");
    // The files and their digests; the writes' backups, tables and changes.
    EXPECT_EQ(PythonJson(h.out, "[(r['file'], r['file_sha256']) for r in d['records']][2:6]"),
              "[('" + second + "', '" + FileSha(second) + "'), ('" + second + "', '" +
                  FileSha(second) + "'), ('" + first + "', '" + FileSha(first) + "'), ('" +
                  readFile + "', '" + FileSha(readFile) + "')]");
    EXPECT_EQ(PythonJson(h.out, "[(r['backup'], r['tables_written'], r['changed_channels'], "
                                "r['changed_settings'], r['verify']) for r in d['records']][1:5]"),
              "[('store:3', ['channels_0_99', 'settings'], 1, 1, True), "
              "('store:2', ['channels_0_99', 'settings'], 1, 1, True), "
              "(None, [], 1, 1, False), "
              "('store:1', ['channels_0_99', 'settings'], 1, 1, True)]");
    // The channels 100-199 were empty before and after: skipped each time (the dry run too).
    EXPECT_EQ(PythonJson(h.out, "[r['tables_skipped'] for r in d['records']][1:5]"),
              "[['channels_100_199'], ['channels_100_199'], ['channels_100_199'], "
              "['channels_100_199']]");
    EXPECT_EQ(PythonJson(h.out, "d['records'][0]['error']"),
              "restore refused: the backup is of the radio with serial number 170001, the radio "
              "on the port has 170002 (--force restores it anyway); nothing was written");

    // One line each; filtered by serial, date and number.
    const Result text = RunAt(store, {"history"});
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 7) << text.out;
    EXPECT_EQ(
        RunAt(store, {"history", "--serial", "170002"}).out.find("\trestore\t170002\trefused"),
        text.out.find("\trestore\t170002\trefused"))
        << text.out;
    const Result one = RunAt(store, {"history", "--serial", "170001", "--limit", "1", "--json"});
    EXPECT_EQ(PythonJson(one.out, "[(r['operation'], r['result']) for r in d['records']]"),
              "[('restore', 'succeeded')]");
    EXPECT_EQ(PythonJson(RunAt(store, {"history", "--since", "2999-01-01", "--json"}).out,
                         "d['records']"),
              "[]");
}

TEST_F(StoreCli, SeveralRadiosAtOnceAreRecordedOneRecordEach) {
    const std::string store = server.NewStore("fleet");
    RadioIdentity identity;
    identity.serialNumber = 170002;
    SimulatedRadio other(identity);
    PtyRadio otherPty{other};
    ASSERT_TRUE(otherPty.Start()) << otherPty.Error();
    const Result w = RunAt(
        store, {"write", first, "--device", pty.DevicePath(), "--device", otherPty.DevicePath()});
    otherPty.Stop();
    ASSERT_EQ(w.status, 0) << w.err;
    const Result h = RunAt(store, {"history", "--json"});
    EXPECT_EQ(PythonJson(h.out, "sorted((r['serial'], r['operation'], r['result'], r['port'], "
                                "r['backup'] is not None) for r in d['records'])"),
              "[(170001, 'write', 'succeeded', '" + pty.DevicePath() + "', True), (170002, " +
                  "'write', 'succeeded', '" + otherPty.DevicePath() + "', True)]");
}

TEST_F(StoreCli, APlanRowAndTheTablesSkippedAreRecorded) {
    const std::string store = server.NewStore("plan");
    const std::string plan = (dir / "plan.csv").string();
    std::ofstream(plan) << "Serial;ID\n170001;11\n";
    ASSERT_EQ(Radio(store, {"write", first, "--plan", plan}).status, 0);
    // The same again: the radio holds the channel tables already (the settings carry the
    // programming count, so they are written each time).
    ASSERT_EQ(Radio(store, {"write", first, "--plan", plan}).status, 0);
    const Result h = RunAt(store, {"history", "--json"});
    EXPECT_EQ(PythonJson(h.out, "[(r['plan_row'] is not None, r['plan_file'] == '" + plan +
                                    "', r['tables_written'], r['tables_skipped']) for r in "
                                    "d['records']]"),
              "[(True, True, ['settings'], ['channels_0_99', 'channels_100_199']), "
              "(True, True, ['channels_0_99', 'settings'], ['channels_100_199'])]");
}

TEST_F(StoreCli, TheBackupInTheStoreRestoresTheRadioOnAnotherBench) {
    const std::string store = server.NewStore("benches");
    ASSERT_EQ(Radio(store, {"write", first, "--no-backup"}).status, 0);
    const SimulatedRadio::Image before0 = radio.Table(0), before1 = radio.Table(1),
                                before3 = radio.Table(3);
    const Result w = Radio(store, {"write", second});
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.out.find("Резервная копия сохранена в журнале: store:1"), std::string::npos)
        << w.out;
    {
        StoredBackup backup;
        ASSERT_TRUE(OpenHistoryStore(At(store))->Backup(1, backup));
        EXPECT_EQ(backup.serial, 170001u);
        EXPECT_TRUE(std::equal(before0.begin(), before0.end(), backup.images.channels0_99.begin()));
        EXPECT_TRUE(std::equal(before1.begin(), before1.end(), backup.images.settings.begin()));
        EXPECT_TRUE(
            std::equal(before3.begin(), before3.end(), backup.images.channels100_199.begin()));
        EXPECT_NE(backup.configXml.find("33012500"), std::string::npos);
        EXPECT_NE(backup.infoText.find("170001"), std::string::npos);
    }

    // Another bench: another home, no backup folders, the same store.
    setenv("XDG_DATA_HOME", (dir / "bench2").c_str(), 1);
    const Result list = RunAt(store, {"backups", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(PythonJson(list.out, "[(b['id'], b['folder'], b['serial']) for b in d['backups']]"),
              "[('store:1', None, 170001)]");
    const Result r = Radio(store, {"restore", "store:1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(radio.Table(0), before0);
    EXPECT_EQ(radio.Table(1), before1);
    EXPECT_EQ(radio.Table(3), before3);
    EXPECT_EQ(Radio(store, {"restore", "store:9"}).status, 3);
}

TEST_F(StoreCli, ADamagedBackupInTheStoreIsRefusedBeforeThePortOpens) {
    const std::string store = server.NewStore("damaged");
    ASSERT_EQ(Radio(store, {"write", first}).status, 0);
    StoredBackup damaged;
    ASSERT_TRUE(OpenHistoryStore(At(store))->Backup(1, damaged));
    damaged.uid = "damaged";
    damaged.images.settings[20] ^= 0x5A; // the checksum no longer holds
    const int64_t id = OpenHistoryStore(At(store))->AddBackup(damaged);
    radio.ResetStats();
    const Result r = Radio(store, {"restore", StoredBackupId(id)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("restore refused: the backup is damaged: " + StoredBackupId(id) +
                         "/settings.bin: "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(radio.Stats().writeRequests, 0u);
    EXPECT_EQ(radio.Stats().readRequests, 0u);
    const Result list = RunAt(store, {"backups", "--json"});
    EXPECT_EQ(PythonJson(list.out, "[(b['id'], b['damage'] is None) for b in d['backups'] if "
                                   "b['id']]"),
              "[('store:2', False), ('store:1', True)]");
}

TEST_F(StoreCli, AWriteStopsBeforeItsFirstWriteRequestWhenTheStoreCannotBeReached) {
    const std::string store = "postgresql://tech:Pw-s3cret@127.0.0.1:1/zorvex";
    ASSERT_EQ(Run({"write", first, "--device", pty.DevicePath(), "--no-backup"}).status, 0);
    const SimulatedRadio::Image before0 = radio.Table(0);
    radio.ResetStats();
    const Result w = Radio(store, {"write", second});
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(radio.Stats().writeRequests, 0u);
    EXPECT_EQ(radio.Table(0), before0);
    EXPECT_NE(w.out.find("Станция не изменена."), std::string::npos) << w.out;
    EXPECT_NE(w.out.find("postgresql://tech:***@127.0.0.1:1/zorvex"), std::string::npos) << w.out;
    EXPECT_NE(w.err.find("history store"), std::string::npos) << w.err;
    EXPECT_EQ((w.out + w.err).find("Pw-s3cret"), std::string::npos) << w.out << w.err;

    // The refused write's record waits on this bench, and history says so.
    const Result h = RunAt(store, {"history", "--json"});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(PythonJson(h.out, "[(r['operation'], r['result'], r['waiting']) for r in "
                                "d['records']]"),
              "[('write', 'backup_failed', True)]");
    EXPECT_EQ((h.out + h.err).find("Pw-s3cret"), std::string::npos);
}

TEST_F(StoreCli, AnIdentifyNeverFailsForTheStoreAndItsRecordGoesInLater) {
    const std::string store = server.Absent("later");
    const Result first = Radio(store, {"info"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("the record waits on this bench"), std::string::npos) << first.err;
    server.Create(store);
    const Result next = Radio(store, {"info"});
    EXPECT_EQ(next.status, 0);
    EXPECT_NE(next.err.find("1 record that had waited on this bench was delivered"),
              std::string::npos)
        << next.err;
    const Result h = RunAt(store, {"history", "--json"});
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(PythonJson(h.out, "[(r['operation'], r['waiting']) for r in d['records']]"),
              "[('identify', False), ('identify', False)]");
}

TEST_F(StoreCli, BackupFoldersAreTakenInOnce) {
    const std::string store = server.NewStore("folders");
    // Folders made by writes that kept their backups in another store.
    const std::string other = server.NewStore("other");
    ASSERT_EQ(Radio(other, {"write", first}).status, 0);
    ASSERT_EQ(Radio(other, {"write", second}).status, 0);
    const fs::path folders = dir / "data" / "Zorvex_Prog" / "backups";
    const Result in = RunAt(store, {"backups", "--import-folders", folders.string()});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_NE(in.out.find(": 2 new, 0 there already"), std::string::npos) << in.out;
    EXPECT_NE(RunAt(store, {"backups", "--import-folders"}).out.find(": 0 new, 2 there already"),
              std::string::npos);
    const Result list = RunAt(store, {"backups", "--json"});
    EXPECT_EQ(PythonJson(list.out, "sorted(b['id'] or 'folder' for b in d['backups'])"),
              "['folder', 'folder', 'store:1', 'store:2']");
}

#ifdef ZORVEX_TEST_POSTGRES
// The workshop's roles from dist/: a technician adds and reads, never changes or deletes; an
// auditor only reads.
TEST_F(StoreCli, TheTechnicianRoleCannotChangeOrDeleteHistory) {
    const std::string owner = server.NewStore("roles");
    ASSERT_EQ(Radio(owner, {"info"}).status, 0); // the owner's first use builds the schema
    const std::string script = std::string(ZORVEX_SOURCE_DIR) + "/dist/zorvex-roles.sql";
    ASSERT_EQ(StoreServer::Psql(owner, "-f " + script), 0);
    const std::string suffix = std::to_string(::getpid());
    ASSERT_EQ(StoreServer::Psql(owner, "-c \"CREATE ROLE tech" + suffix +
                                           " LOGIN PASSWORD 'techpw' IN ROLE zorvex_technician; "
                                           "CREATE ROLE audit" +
                                           suffix +
                                           " LOGIN PASSWORD 'auditpw' IN ROLE zorvex_auditor\""),
              0);
    const std::string where = std::string(std::getenv("PGHOST")) + ":" + std::getenv("PGPORT") +
                              owner.substr(owner.rfind('/'));
    const std::string tech = "postgresql://tech" + suffix + ":techpw@" + where;
    const std::string audit = "postgresql://audit" + suffix + ":auditpw@" + where;

    const Result w = Radio(tech, {"write", first});
    ASSERT_EQ(w.status, 0) << w.out << w.err;
    const Result h = RunAt(tech, {"history", "--json"});
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(PythonJson(h.out, "[r['operation'] for r in d['records']]"), "['write', 'identify']");
    EXPECT_EQ((h.out + h.err + w.out + w.err).find("techpw"), std::string::npos);

    const auto as = [](const std::string& url, const std::string& sql) {
        return std::system(
            ("psql -q -X -v ON_ERROR_STOP=1 '" + url + "' -c \"" + sql + "\" >/dev/null 2>&1")
                .c_str());
    };
    for (const char* change :
         {"DELETE FROM records", "UPDATE records SET result = 'succeeded'", "DELETE FROM backups",
          "UPDATE backups SET serial = 1", "TRUNCATE records", "DROP TABLE records"}) {
        EXPECT_NE(as(tech, change), 0) << change;
        EXPECT_NE(as(audit, change), 0) << change;
    }
    EXPECT_EQ(as(audit, "SELECT count(*) FROM records"), 0);
    // The auditor's own operation cannot go in: it waits on the bench.
    const Result auditInfo = Radio(audit, {"info"});
    EXPECT_EQ(auditInfo.status, 0);
    EXPECT_NE(auditInfo.err.find("waits on this bench"), std::string::npos) << auditInfo.err;
    EXPECT_EQ(RunAt(owner, {"history", "--json"}).out.find("auditpw"), std::string::npos);
    EXPECT_EQ(PythonJson(RunAt(owner, {"history", "--json"}).out, "len(d['records'])"), "2");
}
#endif

} // namespace
