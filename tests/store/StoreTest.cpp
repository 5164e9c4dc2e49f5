// The history store on a real engine: SQLite in test_store, PostgreSQL in test_store_pg.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "store/HistoryRecorder.h"
#include "store/HistoryStore.h"
#include "store/StoreServer.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zorvex-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static StoreLocation At(const std::string& url) {
        StoreLocation location;
        std::string error;
        EXPECT_TRUE(ParseStoreLocation(url, location, error)) << error;
        return location;
    }

    // A record with every field set.
    static OperationRecord Full(uint32_t serial, const std::string& time) {
        OperationRecord r;
        r.uid = NewUid();
        r.timeUtc = time;
        r.utcOffsetMinutes = 180;
        r.bench = "bench-1";
        r.user = "техник";
        r.program = "zorvex-cli";
        r.programVersion = "1.0.0";
        r.port = "/dev/ttyUSB0";
        r.serial = serial;
        r.radioType = "ЗЕВРАН 5Т-17ЛМ";
        r.firmware = "3.2";
        r.programmingCount = 17;
        r.operation = "write";
        r.dryRun = false;
        r.verify = true;
        r.result = "verify_failed";
        r.exitStatus = 1;
        r.error = "write failed: the radio does not hold what was written";
        r.file = "fleet/радио.xml";
        r.fileSha256 = std::string(64, 'a');
        r.tablesWritten = "channels_0_99,settings";
        r.tablesSkipped = "channels_100_199";
        r.changedChannels = 3;
        r.changedSettings = 1;
        r.planRow = 4;
        r.planFile = "plan.csv";
        r.backupId = 9;
        r.durationMs = 8123;
        return r;
    }

    static std::string NewUid() {
        static int n = 0;
        return "uid-" + std::to_string(++n);
    }

    static ImageSet Images(uint8_t seed, bool second) {
        ImageSet images;
        for (size_t i = 0; i < images.channels0_99.size(); ++i) {
            images.channels0_99[i] = static_cast<uint8_t>(seed + i);
            images.channels100_199[i] = second ? static_cast<uint8_t>(seed * 3 + i) : 0xFF;
            images.settings[i] = static_cast<uint8_t>(seed ^ i);
        }
        images.hasChannels100_199 = second;
        return images;
    }

    std::filesystem::path dir;
    StoreServer server{dir};
};

TEST_F(Store, RecordsComeBackWithEveryFieldNewestFirst) {
    auto store = OpenHistoryStore(At(server.NewStore("records")));
    EXPECT_EQ(store->SchemaVersion(), STORE_SCHEMA_CURRENT);
    OperationRecord a = Full(170001, "2026-12-01T09:00:00.000Z");
    OperationRecord b = Full(170002, "2026-12-02T09:00:00.000Z");
    OperationRecord c = Full(170001, "2026-12-03T09:00:00.500Z");
    b.serial.reset();
    b.radioType.clear();
    b.programmingCount = -1;
    b.changedChannels = -1;
    b.backupId = 0;
    b.planRow = 0;
    b.error.clear();
    for (const OperationRecord* r : {&a, &b, &c}) {
        EXPECT_GT(store->AddRecord(*r), 0);
    }
    const std::vector<OperationRecord> all = store->Records({});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].timeUtc, c.timeUtc);
    EXPECT_EQ(all[2].timeUtc, a.timeUtc);
    const OperationRecord& got = all[2];
    EXPECT_EQ(got.uid, a.uid);
    EXPECT_EQ(got.utcOffsetMinutes, 180);
    EXPECT_EQ(got.bench, a.bench);
    EXPECT_EQ(got.user, a.user);
    EXPECT_EQ(got.program, a.program);
    EXPECT_EQ(got.programVersion, a.programVersion);
    EXPECT_EQ(got.port, a.port);
    EXPECT_EQ(got.serial, a.serial);
    EXPECT_EQ(got.radioType, a.radioType);
    EXPECT_EQ(got.firmware, a.firmware);
    EXPECT_EQ(got.programmingCount, 17);
    EXPECT_EQ(got.operation, "write");
    EXPECT_FALSE(got.dryRun);
    EXPECT_TRUE(got.verify);
    EXPECT_EQ(got.result, "verify_failed");
    EXPECT_EQ(got.exitStatus, 1);
    EXPECT_EQ(got.error, a.error);
    EXPECT_EQ(got.file, a.file);
    EXPECT_EQ(got.fileSha256, a.fileSha256);
    EXPECT_EQ(got.tablesWritten, a.tablesWritten);
    EXPECT_EQ(got.tablesSkipped, a.tablesSkipped);
    EXPECT_EQ(got.changedChannels, 3);
    EXPECT_EQ(got.changedSettings, 1);
    EXPECT_EQ(got.planRow, 4);
    EXPECT_EQ(got.planFile, "plan.csv");
    EXPECT_EQ(got.backupId, 9);
    EXPECT_EQ(got.durationMs, 8123);
    // What was not known comes back as not known.
    const OperationRecord& none = all[1];
    EXPECT_FALSE(none.serial.has_value());
    EXPECT_EQ(none.radioType, "");
    EXPECT_EQ(none.programmingCount, -1);
    EXPECT_EQ(none.changedChannels, -1);
    EXPECT_EQ(none.backupId, 0);
    EXPECT_EQ(none.planRow, 0);

    HistoryQuery bySerial;
    bySerial.serial = 170001;
    EXPECT_EQ(store->Records(bySerial).size(), 2u);
    bySerial.sinceUtc = "2026-12-02";
    ASSERT_EQ(store->Records(bySerial).size(), 1u);
    EXPECT_EQ(store->Records(bySerial)[0].uid, c.uid);
    HistoryQuery limited;
    limited.limit = 1;
    ASSERT_EQ(store->Records(limited).size(), 1u);
    EXPECT_EQ(store->Records(limited)[0].uid, c.uid);

    // The same record delivered again is kept once, under its first id.
    const int64_t again = store->AddRecord(a);
    EXPECT_EQ(again, got.id);
    EXPECT_EQ(store->Records({}).size(), 3u);
}

TEST_F(Store, BackupsKeepTheirImagesByteForByte) {
    const std::string url = server.NewStore("backups");
    int64_t first = 0, second = 0;
    {
        auto store = OpenHistoryStore(At(url));
        StoredBackup b;
        b.uid = NewUid();
        b.serial = 170001;
        b.timeUtc = "2026-12-01T09:00:00.000Z";
        b.bench = "bench-1";
        b.user = "tech";
        b.images = Images(7, true);
        b.infoText = "Серийный номер: 170001\n";
        b.configXml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Config/>\n";
        first = store->AddBackup(b);
        b.uid = NewUid();
        b.serial.reset();
        b.images = Images(9, false);
        b.timeUtc = "2026-12-02T09:00:00.000Z";
        second = store->AddBackup(b);
    }
    // Another connection, as another bench would open it.
    auto store = OpenHistoryStore(At(url));
    StoredBackup got;
    ASSERT_TRUE(store->Backup(first, got));
    EXPECT_EQ(got.images.channels0_99, Images(7, true).channels0_99);
    EXPECT_EQ(got.images.channels100_199, Images(7, true).channels100_199);
    EXPECT_EQ(got.images.settings, Images(7, true).settings);
    EXPECT_TRUE(got.images.hasChannels100_199);
    EXPECT_EQ(got.serial, 170001u);
    EXPECT_EQ(got.infoText, "Серийный номер: 170001\n");
    EXPECT_NE(got.configXml.find("<Config/>"), std::string::npos);
    ASSERT_TRUE(store->Backup(second, got));
    EXPECT_FALSE(got.images.hasChannels100_199);
    EXPECT_FALSE(got.serial.has_value());
    EXPECT_FALSE(store->Backup(second + 100, got));
    EXPECT_EQ(store->Backups(std::nullopt).size(), 2u);
    ASSERT_EQ(store->Backups(170001u).size(), 1u);
    EXPECT_EQ(store->Backups(170001u)[0].id, first);
}

TEST_F(Store, UpgradesFromTheFirstSchemaKeepingWhatItHeld) {
    const std::string url = server.NewStore("upgrade");
    int64_t oldRecord = 0;
    {
        auto v1 = OpenHistoryStore(At(url), STORE_SCHEMA_FIRST);
        EXPECT_EQ(v1->SchemaVersion(), 1);
        oldRecord = v1->AddRecord(Full(170001, "2026-11-01T10:00:00.000Z"));
        StoredBackup b;
        b.timeUtc = "2026-11-01T10:00:00.000Z";
        b.bench = "old";
        b.user = "old";
        b.images = Images(3, true);
        v1->AddBackup(b);
    }
    auto store = OpenHistoryStore(At(url));
    EXPECT_EQ(store->SchemaVersion(), STORE_SCHEMA_CURRENT);
    const OperationRecord fresh = Full(170001, "2026-12-01T10:00:00.000Z");
    store->AddRecord(fresh);
    store->AddRecord(fresh); // the upgrade's uid keeps it once
    const std::vector<OperationRecord> records = store->Records({});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].id, oldRecord);
    EXPECT_EQ(records[1].uid, "");
    EXPECT_EQ(records[0].uid, fresh.uid);
    ASSERT_EQ(store->Backups(std::nullopt).size(), 1u);
    EXPECT_EQ(store->Backups(std::nullopt)[0].images.settings, Images(3, true).settings);
    // Opening an upgraded store again changes nothing.
    EXPECT_EQ(OpenHistoryStore(At(url))->Records({}).size(), 2u);
}

TEST_F(Store, EightWritersAtOnceLoseNothing) {
    const std::string url = server.NewStore("writers");
    constexpr int WRITERS = 8, RECORDS = 40, BACKUPS = 3;
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            try {
                // Each writer is a program of its own: its own connection, from the first
                // use of an empty store on.
                auto store = OpenHistoryStore(At(url));
                for (int i = 0; i < RECORDS; ++i) {
                    OperationRecord r = Full(170000 + w, "2026-12-01T10:00:00.000Z");
                    r.uid = "w" + std::to_string(w) + "-" + std::to_string(i);
                    store->AddRecord(r);
                }
                for (int i = 0; i < BACKUPS; ++i) {
                    StoredBackup b;
                    b.uid = "b" + std::to_string(w) + "-" + std::to_string(i);
                    b.serial = 170000 + w;
                    b.timeUtc = "2026-12-01T10:00:00.000Z";
                    b.bench = "bench-" + std::to_string(w);
                    b.user = "tech";
                    b.images = Images(static_cast<uint8_t>(w * 10 + i), w % 2 == 0);
                    store->AddBackup(b);
                }
            } catch (const StoreError& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    }
    for (std::thread& t : writers) {
        t.join();
    }
    ASSERT_EQ(failures.load(), 0);
    auto store = OpenHistoryStore(At(url));
    const std::vector<OperationRecord> records = store->Records({});
    EXPECT_EQ(records.size(), static_cast<size_t>(WRITERS * RECORDS));
    std::set<std::string> uids;
    for (const OperationRecord& r : records) {
        uids.insert(r.uid);
    }
    EXPECT_EQ(uids.size(), static_cast<size_t>(WRITERS * RECORDS));
    const std::vector<StoredBackup> backups = store->Backups(std::nullopt);
    ASSERT_EQ(backups.size(), static_cast<size_t>(WRITERS * BACKUPS));
    for (const StoredBackup& b : backups) {
        const int w = static_cast<int>(*b.serial - 170000);
        const int i = std::stoi(b.uid.substr(b.uid.find('-') + 1));
        EXPECT_EQ(b.images.channels0_99,
                  Images(static_cast<uint8_t>(w * 10 + i), true).channels0_99)
            << b.uid;
    }
}

TEST_F(Store, ARecordThatCannotReachTheStoreWaitsAndGoesInAtTheNextRun) {
    const std::string url = server.Absent("later");
    const std::string bench = "sqlite:" + (dir / "bench" / "zorvex.sqlite").string();
    const OperationRecord first = Full(170001, "2026-12-01T10:00:00.000Z");
    {
        HistoryRecorder recorder(url, bench);
        const HistoryRecorder::Delivery d = recorder.Record(first);
        EXPECT_FALSE(d.stored);
        EXPECT_TRUE(d.waiting) << d.problem;
        EXPECT_FALSE(d.problem.empty());
        std::string problem;
        const std::vector<OperationRecord> waiting = recorder.WaitingRecords(problem);
        ASSERT_EQ(waiting.size(), 1u) << problem;
        EXPECT_TRUE(waiting[0].waiting);
        EXPECT_EQ(waiting[0].uid, first.uid);
    }
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(stat((dir / "bench" / "zorvex.sqlite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    server.Create(url);
    const OperationRecord second = Full(170001, "2026-12-01T11:00:00.000Z");
    HistoryRecorder recorder(url, bench);
    const HistoryRecorder::Delivery d = recorder.Record(second);
    EXPECT_TRUE(d.stored) << d.problem;
    EXPECT_EQ(d.delivered, 1);
    const std::vector<OperationRecord> records = recorder.Store().Records({});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].uid, second.uid);
    EXPECT_EQ(records[1].uid, first.uid);
    EXPECT_FALSE(records[1].waiting);
    std::string problem;
    EXPECT_TRUE(recorder.WaitingRecords(problem).empty()) << problem;
}

} // namespace
