#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"
#include "files/ImageFolder.h"
#include "files/TestFiles.h"
#include "model/SettingsContext.h"
#include "model/TableImage.h"

namespace fs = std::filesystem;
using testfiles::TempDir;

namespace {

// A sound image of that version and length whose records are all fill.
ImageBuffer Sealed(uint16_t version, uint16_t length, uint8_t fill) {
    ImageBuffer image{};
    StartImage(image.data(), version, length);
    std::fill(image.begin() + IMAGE_HEADER_SIZE, image.begin() + length, fill);
    SealImage(image.data());
    return image;
}

ImageSet Images(uint8_t fill, bool second) {
    ImageSet images;
    images.channels0_99 = Sealed(0x0200, 2012, fill);
    images.channels100_199 = Sealed(0x0200, 2012, static_cast<uint8_t>(fill + 1));
    images.settings = Sealed(SETTINGS_V1_3, 48, static_cast<uint8_t>(fill + 2));
    images.hasChannels100_199 = second;
    return images;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Bytes(const ImageBuffer& image, size_t count = 2048) {
    return std::string(reinterpret_cast<const char*>(image.data()), count);
}

// A full disk in the middle of a folder (the images fit, the larger file after them does
// not) leaves the folder as it was: never some images of one run beside older ones.
TEST(ImageFolder, FullDiskHalfwayChangesNothing) {
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "folder exists" : "new folder");
        TempDir tmp;
        const fs::path dir = tmp / "images";
        if (existing) {
            WriteImageFolder(dir, Images(0x10, true));
        }
        {
            testfiles::FileSizeLimit limit(4096);
            EXPECT_THROW(
                WriteImageFolder(dir, Images(0x20, true), {{"big.txt", std::string(8192, 'x')}}),
                FileError);
        }
        if (existing) {
            const ImageSet kept = ReadImageFolder(dir);
            EXPECT_EQ(kept.channels0_99[100], 0x10);
            EXPECT_EQ(kept.settings[40], 0x12);
            EXPECT_EQ(testfiles::ReadAll(dir / "channels-0-99.bin").size(), 2048u);
            std::set<std::string> names;
            for (const auto& e : fs::directory_iterator(dir)) {
                names.insert(e.path().filename().string());
            }
            EXPECT_EQ(names, (std::set<std::string>{"channels-0-99.bin", "channels-100-199.bin",
                                                    "settings.bin"}));
        } else {
            EXPECT_TRUE(tmp.Entries().empty());
        }
    }
}

// However a new folder is spelt, the first write makes it with the images in it (a trailing
// separator once made the folder as its own parent and then found it "exists"), and a second
// write into it works too.
TEST(ImageFolder, NewFolderInAnySpellingIsWrittenTheFirstTime) {
    TempDir tmp;
    struct InFolder { // relative spellings are relative to tmp, for this test only
        fs::path before = fs::current_path();
        explicit InFolder(const fs::path& dir) { fs::current_path(dir); }
        ~InFolder() { fs::current_path(before); }
    };
    std::optional<InFolder> in(std::in_place, tmp.path());
    struct Case {
        std::string spelling;
        fs::path made; // relative to tmp
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"slash/", "slash"},
        {"./dot-slash/", "dot-slash"},
        {"double//", "double"},
        {"dot/.", "dot"},
        {"nested/deeper/", "nested/deeper"},
        {(tmp / "absolute").string() + "/", "absolute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spelling);
        EXPECT_NO_THROW(WriteImageFolder(c.spelling, Images(0x10, true)));
        EXPECT_EQ(ReadImageFolder(tmp.path() / c.made).channels0_99[100], 0x10);
        EXPECT_NO_THROW(WriteImageFolder(c.spelling, Images(0x40, false)));
        const ImageSet again = ReadImageFolder(tmp.path() / c.made);
        EXPECT_EQ(again.channels0_99[100], 0x40);
        EXPECT_FALSE(again.hasChannels100_199);
    }
    in.reset();
    // Nothing but the folders: no temporary inside or beside them.
    EXPECT_EQ(tmp.Entries(), (std::set<std::string>{"absolute", "dot", "dot-slash", "double",
                                                    "nested", "plain", "slash"}));
    std::set<std::string> inside;
    for (const auto& e : fs::directory_iterator(tmp / "slash")) {
        inside.insert(e.path().filename().string());
    }
    EXPECT_EQ(inside, (std::set<std::string>{"channels-0-99.bin", "settings.bin"}));
}

TEST(ImageFolder, AFileThatCannotBeReplacedLeavesNoTemporaries) {
    TempDir tmp;
    const fs::path dir = tmp / "images";
    WriteImageFolder(dir, Images(0x10, true));
    // settings.bin turned into a folder with something in it: no file can be renamed over it.
    fs::remove(dir / "settings.bin");
    fs::create_directories(dir / "settings.bin" / "inside");
    EXPECT_THROW(WriteImageFolder(dir, Images(0x20, true)), FileError);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.insert(e.path().filename().string());
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"channels-0-99.bin", "channels-100-199.bin", "settings.bin"}));
}

TEST(ImageFolder, ImagesOfAnEarlierRadioDoNotStay) {
    TempDir tmp;
    const fs::path dir = tmp / "images";
    WriteImageFolder(dir, Images(0x10, true));
    WriteImageFolder(dir, Images(0x30, false));
    const ImageSet read = ReadImageFolder(dir);
    EXPECT_FALSE(read.hasChannels100_199);
    EXPECT_EQ(read.channels0_99[100], 0x30);
}

TEST(BackupStore, FoldersPerSerialNewestFirst) {
    TempDir tmp;
    BackupContent content;
    content.images = Images(0x00, true);
    content.infoText = "report";
    const std::time_t t = 1765450000;
    const fs::path a = WriteBackup(tmp.path(), 170001, t, content);
    const fs::path b = WriteBackup(tmp.path(), 170001, t, content); // the same second
    const fs::path c = WriteBackup(tmp.path(), NO_SERIAL, t + 60, content);
    EXPECT_EQ(a.parent_path(), tmp / "170001");
    EXPECT_EQ(b.filename().string(), a.filename().string() + "-2");
    EXPECT_EQ(c.parent_path(), tmp / "no-serial");
    EXPECT_EQ(testfiles::ReadAll(a / "info.txt"), "report");
    EXPECT_FALSE(fs::exists(a / "radio.xml"));

    fs::create_directories(tmp / "170001" / "not-a-backup");
    const std::vector<BackupEntry> all = ListBackups(tmp.path());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].folder, c);
    EXPECT_EQ(all[1].folder, b);
    EXPECT_EQ(all[2].folder, a);
    EXPECT_EQ(ListBackups(tmp.path(), 170001u).size(), 2u);
    EXPECT_TRUE(ListBackups(tmp / "none").empty());
    uint32_t serial = 0;
    ASSERT_TRUE(BackupSerial(a, serial));
    EXPECT_EQ(serial, 170001u);
    ASSERT_TRUE(BackupSerial(c.string() + "/", serial));
    EXPECT_EQ(serial, NO_SERIAL);
}

TEST(BackupStore, DefaultLocationFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultBackupRoot(), fs::path("/srv/data/Zorvex_Prog/backups"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(DefaultBackupRoot(),
              fs::path(std::getenv("HOME")) / ".local/share/Zorvex_Prog/backups");
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// Every image taken from a folder is checked before anyone uses it: a damaged one is refused
// naming its file and what is wrong, whichever table it is.
TEST(ImageFolder, ADamagedImageIsRefusedNamingTheFileAndTheReason) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* reason;
    };
    ImageBuffer flipped = Images(0x10, true).settings;
    flipped[20] ^= 0x01;
    ImageBuffer flipped2 = Images(0x10, true).channels100_199;
    flipped2[700] ^= 0x80;
    const Case cases[] = {
        {"checksum", SETTINGS_FILE, Bytes(flipped), "checksum error: computed "},
        {"checksum of the second table", CHANNELS_100_199_FILE, Bytes(flipped2),
         "checksum error: computed "},
        {"length field", CHANNELS_0_99_FILE, Bytes(Sealed(0x0200, 2000, 0x10)),
         "its length field gives 2000 bytes, but a channel table of version 2.0 has 2012"},
        {"settings length field", SETTINGS_FILE, Bytes(Sealed(SETTINGS_V1_3, 34, 0x10)),
         "its length field gives 34 bytes, but a settings table of version 1.3 has 48"},
        {"unknown version", SETTINGS_FILE, Bytes(Sealed(0x0107, 48, 0x10)),
         "version 1.7 of the settings table is not known to this program"},
        {"channel version", CHANNELS_0_99_FILE, Bytes(Sealed(0x0300, 2012, 0x10)),
         "version 3.0 of the channel table is not known to this program"},
        {"cut short", CHANNELS_0_99_FILE, Bytes(Images(0x10, true).channels0_99, 1000),
         "the file holds 1000 bytes of the 2012 its length field gives: it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path dir = tmp / "backup";
        WriteImageFolder(dir, Images(0x10, true));
        WriteBytes(dir / c.file, c.bytes);
        try {
            ReadImageFolder(dir);
            ADD_FAILURE() << "read";
        } catch (const DamagedImage& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind((dir / c.file).string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    // Sound images read, also a file cut at its image's own length.
    TempDir tmp;
    WriteImageFolder(tmp / "sound", Images(0x10, false));
    WriteBytes(tmp / "sound" / SETTINGS_FILE, Bytes(Images(0x10, false).settings, 48));
    EXPECT_EQ(ReadImageFolder(tmp / "sound").settings, Images(0x10, false).settings);
}

TEST(BackupStore, RadiosSavingInTheSameSecondEachGetTheirOwnFolder) {
    TempDir tmp;
    BackupContent content;
    content.images = Images(0x00, true);
    content.infoText = "report";
    constexpr int RADIOS = 8;
    std::vector<fs::path> folders(RADIOS);
    std::vector<std::string> errors(RADIOS);
    std::vector<std::thread> threads;
    for (int i = 0; i < RADIOS; ++i) {
        threads.emplace_back([&, i] {
            try {
                folders[static_cast<size_t>(i)] =
                    WriteBackup(tmp.path(), 170001, 1765450000, content);
            } catch (const FileError& e) {
                errors[static_cast<size_t>(i)] = e.what();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& error : errors) {
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(std::set<fs::path>(folders.begin(), folders.end()).size(), size_t{RADIOS});
    const std::vector<BackupEntry> listed = ListBackups(tmp.path());
    ASSERT_EQ(listed.size(), size_t{RADIOS});
    for (const BackupEntry& e : listed) {
        EXPECT_EQ(e.damage, "") << e.folder;
    }
    EXPECT_EQ((tmp / "170001").string(), listed[0].folder.parent_path().string());
}

TEST(BackupStore, ATemporaryFolderOfAKilledSaveGoesWithTheNextSave) {
    TempDir tmp;
    const fs::path serial = tmp / "170001";
    // A save killed before its rename (by a process that is gone), and one still running.
    const fs::path stale = serial / ".20261213-101155.zorvex-tmp-999999999-0";
    const fs::path running = serial / ".20261213-101156.zorvex-tmp-1-0";
    for (const fs::path& p : {stale, running}) {
        fs::create_directories(p);
        WriteBytes(p / SETTINGS_FILE, "x");
    }
    BackupContent content;
    content.images = Images(0x00, false);
    const fs::path made = WriteBackup(tmp.path(), 170001, 1765450000, content);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running / SETTINGS_FILE));
    EXPECT_TRUE(fs::exists(made / SETTINGS_FILE));
}

// The newest backup is the last one saved, whatever the local clock said: the end of summer
// time sets it back an hour, and so does a move to a time zone further west.
TEST(BackupStore, TheNewestIsTheLastSavedWhateverTheClockSaid) {
    const char* old = std::getenv("TZ");
    const std::string saved = old != nullptr ? old : "";
    struct Case {
        const char* name;
        const char* zoneFirst;
        const char* zoneSecond;
        std::time_t first, second; // the second is saved later, under a smaller local name
    };
    const Case cases[] = {
        // 02:30 summer time, then 02:15 winter time 45 minutes later.
        {"end of summer time", "CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3",
         1792888200, 1792890900},
        {"a move west", "UTC-3", "UTC0", 1765450000, 1765450000 + 3600},
    };
    BackupContent content;
    content.images = Images(0x00, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        setenv("TZ", c.zoneFirst, 1);
        tzset();
        const fs::path first = WriteBackup(tmp.path(), 5, c.first, content);
        setenv("TZ", c.zoneSecond, 1);
        tzset();
        const fs::path second = WriteBackup(tmp.path(), 5, c.second, content);
        ASSERT_LT(second.filename().string(), first.filename().string());
        const std::vector<BackupEntry> listed = ListBackups(tmp.path());
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].folder, second);
        EXPECT_EQ(listed[0].savedAt, c.second);
        EXPECT_EQ(listed[1].folder, first);
    }
    // A backup of an earlier version has only its name: read as local time.
    setenv("TZ", "UTC0", 1);
    tzset();
    TempDir tmp;
    const fs::path named = WriteBackup(tmp.path(), 5, 1765450000, content);
    const fs::path older = WriteBackup(tmp.path(), 5, 1765450000 - 7200, content);
    fs::remove(older / BACKUP_TIME_FILE);
    const std::vector<BackupEntry> listed = ListBackups(tmp.path());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].folder, named);
    EXPECT_EQ(listed[1].savedAt, 1765450000 - 7200);
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(BackupStore, ListingShowsTheCountTheRadioReportedAndTheDamage) {
    TempDir tmp;
    BackupContent content;
    content.images = Images(0x00, false);
    content.infoText = "Серийный номер: 5\nКоличество попыток программирования: 41\n\n";
    const fs::path counted = WriteBackup(tmp.path(), 5, 1765450000, content);
    content.infoText = "a report of another kind";
    const fs::path uncounted = WriteBackup(tmp.path(), 5, 1765450060, content);
    ImageBuffer damaged = content.images.settings;
    damaged[30] ^= 1;
    WriteBytes(uncounted / SETTINGS_FILE, Bytes(damaged));
    const std::vector<BackupEntry> listed = ListBackups(tmp.path());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].folder, counted);
    EXPECT_EQ(listed[1].programmingCount, 41);
    EXPECT_EQ(listed[1].usedChannels, 0);
    EXPECT_EQ(listed[1].damage, "");
    EXPECT_EQ(listed[0].programmingCount, -1);
    EXPECT_EQ(listed[0].usedChannels, -1);
    EXPECT_NE(listed[0].damage.find("settings.bin: checksum error"), std::string::npos)
        << listed[0].damage;
}

TEST(BackupStore, RootProblemsAreNamed) {
    TempDir tmp;
    WriteBytes(tmp / "file", "x");
    fs::create_directories(tmp / "folder");
    bool missing = false;
    EXPECT_NE(BackupRootProblem(tmp / "none", missing).find("does not exist"), std::string::npos);
    EXPECT_TRUE(missing);
    EXPECT_NE(BackupRootProblem(tmp / "file", missing).find("is not a folder"), std::string::npos);
    EXPECT_FALSE(missing);
    EXPECT_EQ(BackupRootProblem(tmp / "folder", missing), "");
}

// A radio that does not keep what is written: the backup to go back to stays the one made
// before the first failed attempt until a write verifies.
TEST(BackupStore, TheBackupBeforeTheFirstUnkeptWriteIsRemembered) {
    TempDir tmp;
    BackupContent content;
    content.images = Images(0x00, false);
    const fs::path b1 = WriteBackup(tmp.path(), 7, 1765450000, content);
    const fs::path b2 = WriteBackup(tmp.path(), 7, 1765450060, content);
    const fs::path b3 = WriteBackup(tmp.path(), 7, 1765450120, content);
    EXPECT_EQ(NoteUnkeptWrite(tmp.path(), 7, b1), b1);
    EXPECT_EQ(NoteUnkeptWrite(tmp.path(), 7, b2), b1); // the restore of b1 backed up b2
    EXPECT_EQ(NoteUnkeptWrite(tmp.path(), 8, b3), b3); // another radio keeps its own
    EXPECT_EQ(ListBackups(tmp.path(), 7u).size(), 3u); // the record is no backup
    ForgetUnkeptWrites(tmp.path(), 7);
    EXPECT_EQ(NoteUnkeptWrite(tmp.path(), 7, b2), b2);
    fs::remove_all(b2); // the remembered backup is gone: the one just made
    EXPECT_EQ(NoteUnkeptWrite(tmp.path(), 7, b3), b3);
}

} // namespace
