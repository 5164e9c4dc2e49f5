/*
 * Takes backup folders found under a root into the history store. Each readable folder becomes a
 * StoredBackup carrying its images, info and configuration text, serial, folder time and the
 * current bench and user. Its uid is a SHA-256 over the serial folder name, the time stamp and the
 * image bytes, so importing the same folder again only counts it as already present. Folders whose
 * images cannot be read are listed as failed and skipped. Store errors are not caught here.
 */
#include "store/BackupImport.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "files/FileError.h"
#include "store/BenchIdentity.h"
#include "store/HistoryStore.h"
#include "store/Sha256.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty text rather than an error.
    return in ? text.str() : std::string();
}

// The folder's local "YYYY-MM-DD HH:MM:SS" as a store time.
std::string FolderTime(const std::string& dateTime) {
    std::tm local{};
    if (std::sscanf(dateTime.c_str(), "%d-%d-%d %d:%d:%d", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec) != 6) {
        return StoreTimeText(0, 0);
    }
    // std::tm counts years from 1900 and months from 0. A tm_isdst of -1 lets mktime work out
    // daylight saving itself.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return StoreTimeText(std::mktime(&local), 0);
}

} // namespace

BackupImportResult ImportBackupFolders(HistoryStore& store, const std::filesystem::path& root) {
    BackupImportResult result;
    const BenchIdentity bench = CurrentBench();
    for (const BackupEntry& entry : ListBackups(root)) {
        StoredBackup backup;
        try {
            backup.images = ReadImageFolder(entry.folder);
        } catch (const FileError& e) {
            result.failed.push_back(PathText(entry.folder) + ": " + e.what());
            continue;
        }
        // NO_SERIAL leaves the backup's serial unset.
        if (entry.serial != NO_SERIAL) {
            backup.serial = entry.serial;
        }
        backup.timeUtc = FolderTime(entry.dateTime);
        backup.bench = bench.bench;
        backup.user = bench.user;
        backup.infoText = ReadText(entry.folder / BACKUP_INFO_FILE);
        backup.configXml = ReadText(entry.folder / BACKUP_CONFIG_FILE);
        backup.source = PathText(entry.folder);
        // The same radio, time and tables give the same id wherever they are taken in.
        Sha256 sha;
        // The serial folder name and stamp are part of the hash, so identical images from two
        // different folders get different ids. The 100–199 channel image is hashed only when the
        // folder has it.
        const std::string head = SerialFolderName(entry.serial) + "/" + entry.stamp + "/";
        sha.Add(head.data(), head.size());
        sha.Add(backup.images.channels0_99.data(), backup.images.channels0_99.size());
        if (backup.images.hasChannels100_199) {
            sha.Add(backup.images.channels100_199.data(), backup.images.channels100_199.size());
        }
        sha.Add(backup.images.settings.data(), backup.images.settings.size());
        std::string uid = "folder:";
        static const char digits[] = "0123456789abcdef";
        // Each digest byte becomes two lowercase hex digits after the "folder:" prefix.
        for (uint8_t b : sha.Finish()) {
            uid += digits[b >> 4];
            uid += digits[b & 15];
        }
        backup.uid = uid;
        // A uid already in the store is counted, not added again.
        if (store.HasBackup(backup.uid)) {
            ++result.already;
        } else {
            store.AddBackup(backup);
            ++result.added;
        }
    }
    return result;
}
