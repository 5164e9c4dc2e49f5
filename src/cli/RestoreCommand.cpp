/*
 * Restores a backup to a radio. The backup comes either from the history store, by its id, or from
 * a backup folder. Its images are loaded and checked before any port is opened, and then a session
 * runs in MODE_RESTORE with the backup's serial. The outcome, including a refusal reason, becomes
 * the error line, the exit status and the history record.
 */
#include "cli/RestoreCommand.h"

#include <sstream>

#include "cli/ExitStatus.h"
#include "cli/FailureText.h"
#include "cli/HistoryWiring.h"
#include "cli/RadioSession.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalOutput.h"
#include "cli/WriteSafetyReport.h"
#include "files/BackupStore.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"
#include "model/ChannelsContext.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "store/StoredBackupCheck.h"

int RunRestoreCommand(const CliOptions& o, CliContext& c) {
    CliHistory history(o);
    int status = EXIT_STATUS_OK;
    if (!history.Usable(c, status)) {
        return status;
    }
    ImageSet images;
    uint32_t serial = NO_SERIAL;
    int64_t storeId = 0;
    // An operand that parses as a stored backup id is looked up in the store; anything else is
    // taken as a folder path.
    if (ParseStoredBackupId(o.operands[0], storeId)) {
        // A backup kept in the history store, made on this bench or any other.
        StoredBackup backup;
        try {
            if (!history.recorder().Store().Backup(storeId, backup)) {
                return CliFail(c, EXIT_STATUS_FILE,
                               "the history store " + history.recorder().Shown() +
                                   " has no backup " + o.operands[0] +
                                   " ('zorvex-cli backups' lists them)");
            }
        } catch (const StoreError& e) {
            return CliFail(c, EXIT_STATUS_FILE, e.what());
        }
        // The same checks as for a folder, before the port is opened.
        if (const std::string fault = StoredBackupFault(backup); !fault.empty()) {
            return CliFail(c, EXIT_STATUS_FAILED,
                           "restore refused: the backup is damaged: " + fault +
                               "; nothing was written");
        }
        images = backup.images;
        // A stored backup may have no serial, and then NO_SERIAL is used.
        serial = backup.serial ? *backup.serial : NO_SERIAL;
    } else {
        const std::filesystem::path folder = o.operands[0];
        try {
            // Every image is checked before the port is opened: a damaged backup never
            // reaches the radio, not even in part.
            images = ReadImageFolder(folder);
        } catch (const DamagedImage& e) {
            return CliFail(c, EXIT_STATUS_FAILED,
                           std::string("restore refused: the backup is damaged: ") + e.what() +
                               "; nothing was written");
        } catch (const FileError& e) {
            return CliFail(c, EXIT_STATUS_FILE, e.what());
        }
        // The serial comes from the folder layout; --force lets through a backup whose radio
        // cannot be told from its path.
        if (!BackupSerial(folder, serial) && !o.force) {
            return CliFail(c, EXIT_STATUS_FAILED,
                           "restore refused: " + o.operands[0] +
                               " is not in a folder named after a serial number "
                               "(BACKUPS/SERIAL/TIME), so its radio is unknown; --force "
                               "restores it anyway");
        }
    }

    ChannelsContext channels;
    SettingsContext settings;
    TInfoContext info;
    RadioTarget target;
    std::string error;
    if (!target.Setup(o.port, o.device, o.simulate, o.simState, error)) {
        // A failing state file gives the file status; any other setup error counts as a failed
        // operation.
        return CliFail(c, target.stateFileFailed() ? EXIT_STATUS_FILE : EXIT_STATUS_FAILED, error);
    }
    // The log goes to stdout unless --quiet; this command writes no JSON document.
    TerminalOutput output(o.quiet ? nullptr : &c.out, c.err, c.progressBar && !o.quiet);
    RadioSession session(channels, settings, info, output, o.verbose || o.trace, o.trace);
    session.driver().language = o.language;
    ApplyWriteSafety(o, session.driver());
    history.KeepBackups(session.driver());
    // force is passed to the driver, where it also overrides the serial check reported below as a
    // Serial refusal.
    session.driver().SetRestoreImages(images, serial, o.force);
    session.Run(MODE_RESTORE, target.port(), c.cancel);
    const OperationDriver& driver = session.driver();

    std::ostringstream failure;
    // A success leaves failure empty, a refusal is explained by its reason, and every other
    // outcome gets the generic failure text.
    switch (driver.Outcome()) {
    case OperationOutcome::Succeeded:
        break;
    case OperationOutcome::Refused:
        failure << "restore refused: ";
        switch (driver.Refusal()) {
        case WriteRefusal::Serial:
            failure << "the backup is of the radio with serial number " << SerialFolderName(serial)
                    << ", the radio on the port has " << SerialFolderName(info.serial_number)
                    << " (--force restores it anyway)";
            break;
        case WriteRefusal::Tables:
            failure << "the backup's tables do not fit this radio (a table missing, extra or of "
                       "another version; see the log)";
            break;
        case WriteRefusal::Programmer:
            failure << "the radio requires another programmer";
            break;
        default:
            failure << "see the log";
            break;
        }
        failure << "; nothing was written";
        break;
    default:
        failure << OperationFailureText("restore", driver);
        break;
    }
    // An empty failure text means the restore succeeded.
    if (!failure.str().empty()) {
        status = CliFail(c, EXIT_STATUS_FAILED, failure.str());
    }
    ReportWriteFailure(o, driver, c.err);
    std::string finishError;
    if (!target.Finish(finishError)) {
        // A finish error keeps an earlier failure status, so only a successful restore turns into
        // the file status.
        status = CliFail(c, status != EXIT_STATUS_OK ? status : EXIT_STATUS_FILE, finishError);
    }
    // The history shows the operation's failure first, and otherwise the finish error, which is
    // empty when both went well.
    history.Record(c, driver, "", status, !failure.str().empty() ? failure.str() : finishError);
    return status;
}
