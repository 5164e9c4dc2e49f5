/*
 * Lists the backups kept under a root folder, all of them or one radio's, as tab-separated lines
 * or as one JSON document. The root is --backup-dir when given, else the default root. A missing
 * root still gives an empty listing with the reason on stderr, while any other problem with the
 * root fails with the file status. Counts that could not be read are negative and print as "?" or
 * null.
 */
#include "cli/BackupsCommand.h"

#include <optional>

#include "cli/ExitStatus.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalText.h"
#include "files/AtomicFile.h"
#include "files/BackupStore.h"

int RunBackupsCommand(const CliOptions& o, CliContext& c) {
    // DefaultBackupRoot comes back empty when neither XDG_DATA_HOME nor HOME is set, as the
    // message below says.
    const std::filesystem::path root =
        o.backupDir.empty() ? DefaultBackupRoot() : std::filesystem::path(o.backupDir);
    if (root.empty()) {
        c.err << "zorvex-cli: no folder for backups (neither XDG_DATA_HOME nor HOME is set); "
                 "give --backup-dir DIR\n";
        return EXIT_STATUS_FILE;
    }
    std::optional<uint32_t> serial;
    // The filter depends on whether --serial was given, not on the value of o.serial, so any given
    // serial filters, whatever its value.
    if (o.Given("--serial")) {
        serial = o.serial;
    }
    bool missing = false;
    // missing is set when the problem is only that the root does not exist. That case goes on to
    // an empty listing and prints the problem as its reason.
    const std::string problem = BackupRootProblem(root, missing);
    if (!problem.empty() && !missing) {
        return CliFail(c, EXIT_STATUS_FILE, "no backups listed: " + problem);
    }
    const std::vector<BackupEntry> entries = ListBackups(root, serial);
    if (entries.empty()) {
        // An empty list says why on stderr; standard output stays the (empty) listing.
        c.err << "zorvex-cli: no backups"
              << (serial ? " of the radio with serial number " + SerialFolderName(*serial)
                         : std::string())
              << ": " << (missing ? problem : "none in \"" + PathText(root) + "\"") << '\n';
    }
    if (o.json) {
        JsonWriter json;
        json.BeginObject().Key("root").String(PathText(root)).Key("backups").BeginArray();
        for (const BackupEntry& e : entries) {
            json.BeginObject().Key("folder").String(PathText(e.folder)).Key("serial");
            // NO_SERIAL marks a backup whose radio is not known; JSON writes it as null.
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
        return EXIT_STATUS_OK;
    }
    for (const BackupEntry& e : entries) {
        // The folder and the damage text are escaped, so control characters in a path or message
        // cannot break the one-line-per-backup form.
        c.out << EscapeControls(PathText(e.folder), false) << '\t' << SerialFolderName(e.serial)
              << '\t' << e.dateTime << "\tprogrammed "
              << (e.programmingCount >= 0 ? std::to_string(e.programmingCount) : std::string("?"))
              << "\tchannels "
              << (e.usedChannels >= 0 ? std::to_string(e.usedChannels) : std::string("?"));
        if (!e.damage.empty()) {
            c.out << "\tdamaged: " << EscapeControls(e.damage, false);
        }
        c.out << '\n';
    }
    return EXIT_STATUS_OK;
}
