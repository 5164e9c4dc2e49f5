#include "ui/RadioActions.h"

#include "ui/BoundaryText.h"

#include <QMessageBox>
#include <vector>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"
#include "files/ImageFolder.h"
#include "model/Cp1251.h"
#include "ui/ChannelGrid.h"
#include "ui/FileActions.h"
#include "ui/FleetPlanActions.h"
#include "ui/FormChannel.h"
#include "ui/FormProgress.h"
#include "ui/FormRestore.h"
#include "ui/HistoryActions.h"
#include "ui/MainWindow.h"

RadioActions::RadioActions(TForm1& window) : QObject(&window), window_(window) {}

void RadioActions::Run(int32_t mode, bool closeOnSuccess) {
    // A read replaces the configuration in hand.
    if (mode == MODE_READ && !window_.MayReplaceConfiguration())
        return;
    const bool keptBefore = !window_.HasUnsavedChanges();
    ApplyWriteSafety();
    if (mode == MODE_WRITE)
        window_.FleetPlan->BeforeWrite(window_.FormProgress->driver);
    {
        ModalBusy busy(window_);
        window_.FormProgress->RunOperation(mode, closeOnSuccess);
    }
    window_.FleetPlan->AfterWrite(window_.FormProgress->driver);
    const OperationDriver& driver = window_.FormProgress->driver;
    const OperationOutcome outcome = driver.Outcome();
    if ((mode == MODE_WRITE || mode == MODE_RESTORE) && outcome == OperationOutcome::Cancelled &&
        driver.RadioTouched()) {
        // The window was closed in the middle of the write.
        QString text = driver.BackupFolder().empty()
                           ? tr("Запись прервана. Станция может содержать частично "
                                "записанные таблицы.")
                           : tr("Запись прервана. Станция может содержать частично "
                                "записанные таблицы.\nРезервная копия: %1")
                                 .arg(QString::fromStdString(driver.BackupFolder()));
        text += QLatin1Char('\n') + FromCp1251(driver.WrittenTablesText());
        window_.ShowMessage(QMessageBox::Warning, TForm1::ApplicationTitle(), text, &window_);
    }
    window_.RefreshSettings();
    window_.UpdateInfoPage();
    switch (mode) {
    case MODE_READ:
        // Flag names follow the radio only when its tables really came in: a failed read
        // must not rename the flags of the configuration in hand.
        if (window_.info.has_block2 &&
            (outcome == OperationOutcome::Succeeded || outcome == OperationOutcome::TableError)) {
            window_.FormChan->SetFlagCaptions(window_.info.options);
        }
        window_.SelectRangeFromRadio();
        window_.DrawGridChannels->update();
        break;
    case MODE_WRITE:
    case MODE_RESTORE:
        window_.DrawGridChannels->update();
        break;
    case MODE_IDENTIFY: {
        window_.PageControl->update();
        const FreqRange* current = window_.channels.ranges.current();
        if (window_.info.has_block0 && window_.info.ranges.IsValid() &&
            (current == nullptr || !window_.info.ranges.Equals(*current))) {
            window_.ShowMessage(QMessageBox::Warning, TForm1::ApplicationTitle(),
                                tr("Выбранный диапазон частот не совпадает с диапазоном "
                                   "частот радиостанции"),
                                &window_);
        }
        window_.DrawGridChannels->update();
        break;
    }
    default:
        break;
    }
    // What a radio now holds is kept there; an identification only counts the programming.
    if (((mode == MODE_READ || mode == MODE_WRITE || mode == MODE_RESTORE) &&
         outcome == OperationOutcome::Succeeded) ||
        (mode == MODE_IDENTIFY && keptBefore)) {
        window_.MarkConfigurationKept(mode == MODE_WRITE && driver.UnwrittenChannels() > 0);
    }
    if (mode == MODE_READ || (mode == MODE_RESTORE && outcome == OperationOutcome::Succeeded)) {
        if (outcome == OperationOutcome::Succeeded || outcome == OperationOutcome::TableError)
            window_.Files().ForgetFile(); // the configuration in hand is the radio's now
        window_.ResetUndo();              // what came from the radio, or what a failed read left
    } else
        window_.AbsorbChange(); // a write normalises power levels and squelch
    window_.FocusGrid();
}

void RadioActions::ApplyWriteSafety() {
    OperationDriver& driver = window_.FormProgress->driver;
    driver.safety.backup = window_.ActionBackupBeforeWrite->isChecked();
    driver.safety.verify = window_.ActionVerifyAfterWrite->isChecked();
    driver.safety.dryRun = false;
    driver.safety.backupRoot.clear(); // the default location
    driver.safety.allTables = window_.FleetPlan->AllTablesAction->isChecked();
}

void RadioActions::Restore() {
    // The restore replaces the configuration in hand with what the radio will hold.
    if (!window_.MayReplaceConfiguration())
        return;
    Run(MODE_IDENTIFY, true); // the backup list follows without another click
    if (!window_.info.has_block0 ||
        window_.FormProgress->driver.Outcome() != OperationOutcome::Succeeded)
        return;
    std::vector<BackupEntry> backups = ListBackups(DefaultBackupRoot(), window_.info.serial_number);
    // Then the radio's backups kept in the history store, named "store:N".
    for (BackupEntry& stored : window_.History->StoreBackups(window_.info.serial_number))
        backups.push_back(std::move(stored));
    if (backups.empty()) {
        window_.ShowMessage(QMessageBox::Information, TForm1::ApplicationTitle(),
                            tr("Резервных копий этой станции нет."), &window_);
        return;
    }
    TFormRestore dialog(&window_);
    dialog.SetBackups(backups);
    int result = 0;
    {
        ModalBusy busy(window_);
        result = window_.restoreDialogHook ? window_.restoreDialogHook(dialog) : dialog.exec();
    }
    const BackupEntry* chosen = dialog.Chosen();
    if (result != QDialog::Accepted || chosen == nullptr)
        return;
    const QString question = tr("Записать в станцию резервную копию от %1? Таблицы станции будут "
                                "заменены.")
                                 .arg(QString::fromStdString(chosen->dateTime));
    if (!window_.AskQuestion(question)) // overwriting a radio defaults to "Нет"
        return;
    ImageSet images;
    QString storeError;
    if (chosen->folder.string().rfind("store:", 0) == 0) {
        // A backup kept in the history store: checked as a folder's images are.
        if (!window_.History->StoreBackupImages(chosen->folder.string(), images, storeError)) {
            window_.ShowError(storeError);
            return;
        }
    } else {
        try {
            images = ReadImageFolder(chosen->folder); // every image checked before the port opens
        } catch (const DamagedImage& e) {
            window_.ShowError(tr("Резервная копия повреждена, в станцию ничего не записано: %1")
                                  .arg(QString::fromUtf8(e.what())));
            return;
        } catch (const FileError& e) {
            window_.ShowError(
                tr("Резервная копия не прочитана: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
    }
    window_.History->restoreSource = PathText(chosen->folder);
    window_.FormProgress->driver.SetRestoreImages(images, chosen->serial, false);
    Run(MODE_RESTORE);
}
