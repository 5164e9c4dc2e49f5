#include "cli/BackupsCommand.h"

#include <optional>

#include "cli/ExitStatus.h"
#include "cli/HistoryWiring.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalText.h"
#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "store/BackupImport.h"
#include "store/StoredBackupCheck.h"

namespace {

// One line of the listing: a folder, or a backup in the store (id "store:N").
struct ListedBackup {
    BackupEntry entry;
    std::string id; // empty for a folder
};

// backups --import-folders [DIR]: the folders taken into the store once.
int ImportFolders(const CliOptions& o, CliContext& c, CliHistory& history,
                  const std::filesystem::path& root) {
    BackupImportResult result;
    try {
        result = ImportBackupFolders(history.recorder().Store(), root);
    } catch (const StoreError& e) {
        return CliFail(c, EXIT_STATUS_FAILED, e.what());
    }
    for (const std::string& failure : result.failed) {
        CliWarn(c, "not taken in: " + failure);
    }
    if (!o.quiet) {
        c.out << "backups taken into " << history.recorder().Shown() << ": " << result.added
              << " new, " << result.already << " there already\n";
    }
    return result.failed.empty() ? EXIT_STATUS_OK : EXIT_STATUS_FILE;
}

} // namespace

int RunBackupsCommand(const CliOptions& o, CliContext& c) {
    CliHistory history(o);
    int status = EXIT_STATUS_OK;
    if (!history.Usable(c, status)) {
        return status;
    }
    std::filesystem::path root =
        o.backupDir.empty() ? DefaultBackupRoot() : std::filesystem::path(o.backupDir);
    if (o.importFolders && !o.operands.empty()) {
        root = o.operands[0];
    }
    if (root.empty()) {
        c.err << "zorvex-cli: no folder for backups (neither XDG_DATA_HOME nor HOME is set); "
                 "give --backup-dir DIR\n";
        return EXIT_STATUS_FILE;
    }
    if (o.importFolders) {
        return ImportFolders(o, c, history, root);
    }
    std::optional<uint32_t> serial;
    if (o.Given("--serial")) {
        serial = o.serial;
    }
    bool missing = false;
    const std::string problem = BackupRootProblem(root, missing);
    if (!problem.empty() && !missing) {
        return CliFail(c, EXIT_STATUS_FILE, "no backups listed: " + problem);
    }
    std::vector<ListedBackup> listed;
    for (const BackupEntry& e : ListBackups(root, serial)) {
        listed.push_back({e, std::string()});
    }
    const size_t folders = listed.size();
    // The store's backups beside the folders; a store that cannot be reached is named.
    std::string storeProblem;
    try {
        std::optional<uint32_t> storeSerial = serial;
        if (serial && *serial == NO_SERIAL) {
            storeSerial.reset();
        }
        for (const StoredBackup& b : history.recorder().Store().Backups(storeSerial)) {
            if (serial && *serial == NO_SERIAL && b.serial) {
                continue;
            }
            ListedBackup item;
            item.id = StoredBackupId(b.id);
            item.entry.serial = b.serial ? *b.serial : NO_SERIAL;
            item.entry.dateTime = b.timeUtc.substr(0, 10) + " " + b.timeUtc.substr(11, 8) + " UTC";
            DescribeBackupImages(b.images, b.infoText, item.entry);
            item.entry.damage = StoredBackupFault(b);
            if (!item.entry.damage.empty()) {
                item.entry.usedChannels = -1;
            }
            listed.push_back(std::move(item));
        }
    } catch (const StoreError& e) {
        storeProblem = e.what();
    }
    if (folders == 0) {
        // No folders: why, on stderr (standard output stays the listing); "no backups" when
        // the store has none either.
        c.err << (listed.empty() ? "zorvex-cli: no backups" : "zorvex-cli: no backup folders")
              << (serial ? " of the radio with serial number " + SerialFolderName(*serial)
                         : std::string())
              << ": " << (missing ? problem : "none in \"" + PathText(root) + "\"") << '\n';
    }
    if (o.json) {
        JsonWriter json;
        json.BeginObject().Key("root").String(PathText(root));
        json.Key("store").String(history.recorder().Shown()).Key("backups").BeginArray();
        for (const ListedBackup& item : listed) {
            const BackupEntry& e = item.entry;
            json.BeginObject().Key("id");
            item.id.empty() ? json.Null() : json.String(item.id);
            json.Key("folder");
            item.id.empty() ? json.String(PathText(e.folder)) : json.Null();
            json.Key("serial");
            e.serial != NO_SERIAL ? json.Number(e.serial) : json.Null();
            json.Key("date_time").String(e.dateTime).Key("programming_count");
            e.programmingCount >= 0 ? json.Number(e.programmingCount) : json.Null();
            json.Key("used_channels");
            e.usedChannels >= 0 ? json.Number(e.usedChannels) : json.Null();
            json.Key("damage");
            e.damage.empty() ? json.Null() : json.String(e.damage);
            json.EndObject();
        }
        json.EndArray().EndObject();
        c.out << json.Text();
    } else {
        for (const ListedBackup& item : listed) {
            const BackupEntry& e = item.entry;
            c.out << (item.id.empty() ? EscapeControls(PathText(e.folder), false) : item.id) << '\t'
                  << SerialFolderName(e.serial) << '\t' << e.dateTime << "\tprogrammed "
                  << (e.programmingCount >= 0 ? std::to_string(e.programmingCount)
                                              : std::string("?"))
                  << "\tchannels "
                  << (e.usedChannels >= 0 ? std::to_string(e.usedChannels) : std::string("?"));
            if (!e.damage.empty()) {
                c.out << "\tdamaged: " << EscapeControls(e.damage, false);
            }
            c.out << '\n';
        }
    }
    if (!storeProblem.empty()) {
        CliWarn(c, "the history store's backups are not listed: " + storeProblem);
    }
    return EXIT_STATUS_OK;
}
