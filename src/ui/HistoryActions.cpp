/*
 * Connects the programming progress window to the history store. The constructor installs two
 * hooks on the window's driver: one hands each write's backup to the running operation's
 * HistoryRecorder, and the other records the operation before the window's own end reaction runs.
 * Whichever hook comes first creates the recorder, and it is dropped after recording or when the
 * dialog closes. The store location is read from the program's settings on each use, so a choice
 * made in ChooseStore applies to the next operation, the history window and the restore list.
 */
#include "ui/HistoryActions.h"

#include <QAction>
#include <QSettings>

#include "model/Cp1251.h"
#include "operations/OperationDriver.h"
#include "store/OperationRecordBuilder.h"
#include "store/StoredBackupCheck.h"
#include "ui/FormProgress.h"
#include "ui/HistoryWindow.h"
#include "ui/StoreSettingsDialog.h"

namespace {

// ChooseStore saves the store location under this settings key, and StoreUrl reads it back.
const char* const STORE_KEY = "HistoryStore";

} // namespace

HistoryActions::HistoryActions(TFormProgress& progress, QWidget* window)
    : QObject(window), progress_(&progress), window_(window) {
    ActionHistory = new QAction(tr("Журнал программирования…"), this);
    ActionHistory->setObjectName(QStringLiteral("ActionHistory"));
    connect(ActionHistory, &QAction::triggered, this, &HistoryActions::ShowHistory);
    ActionStoreSettings = new QAction(tr("Журнал и резервные копии…"), this);
    ActionStoreSettings->setObjectName(QStringLiteral("ActionStoreSettings"));
    connect(ActionStoreSettings, &QAction::triggered, this, &HistoryActions::ChooseStore);

    OperationDriver& driver = progress.driver;
    driver.keepBackup = [this](const BackupContent& content, uint32_t serial, std::time_t when) {
        // A backup can arrive before anything has created the recorder, so it is made here for
        // this operation.
        if (!recorder_) {
            OperationStarts();
        }
        return recorder_->KeepBackup(content, serial, when);
    };
    // The window's own reaction to the end (closing itself after a success) follows the record.
    driver.onFinished = [this, windowsOwn = driver.onFinished] {
        OperationFinished();
        if (windowsOwn) {
            windowsOwn();
        }
    };
    // Closing the progress window drops any recorder left by an operation that did not finish
    // through the hook.
    connect(&progress, &QDialog::finished, this, [this] { recorder_.reset(); });
    connect(&progress, &TFormProgress::operationStarting, this, [this](int32_t mode) {
        // Only a write names its source file, and only when configFile is set. The name is read
        // now because the write itself changes the configuration in hand.
        writtenFile_ = mode == MODE_WRITE && configFile ? configFile() : std::string();
    });
}

HistoryActions::~HistoryActions() {
    if (progress_) {
        // The hooks capture this, so they are cleared before this object is destroyed; progress_
        // is null if the progress window was destroyed first.
        progress_->driver.keepBackup = nullptr;
        progress_->driver.onFinished = nullptr;
    }
}

std::string HistoryActions::StoreUrl() const {
    // A missing key yields an empty string, which is passed to ChooseStoreUrl like any remembered
    // value.
    const QString remembered = QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"))
                                   .value(QLatin1String(STORE_KEY))
                                   .toString();
    return ChooseStoreUrl(remembered.toStdString());
}

void HistoryActions::OperationStarts() {
    recorder_ = std::make_unique<HistoryRecorder>(StoreUrl());
}

void HistoryActions::OperationFinished() {
    OperationDriver& driver = progress_->driver;
    if (!recorder_) {
        OperationStarts();
    }
    OperationFacts facts;
    facts.program = "zorvex-prog";
    facts.programVersion = ZORVEX_VERSION;
    facts.port = "COM" + std::to_string(driver.port_number);
    facts.end = std::chrono::system_clock::now();
    facts.start = progress_->OperationStart();
    if (driver.mode == MODE_WRITE) {
        facts.file = writtenFile_;
    }
    // Any outcome other than success is recorded as exit status 1, with the first failure line of
    // the progress log as its error.
    facts.exitStatus = driver.Outcome() == OperationOutcome::Succeeded ? 0 : 1;
    if (facts.exitStatus != 0) {
        // The first line that reports a failure.
        for (const QString& line : progress_->LogLines()) {
            if (line.contains(QStringLiteral("!!!"))) {
                facts.error = line.trimmed().toStdString();
                break;
            }
        }
    }
    const HistoryRecorder::Delivery d = recorder_->Record(BuildOperationRecord(driver, facts));
    // The recorder is reset so the next operation starts with a fresh one.
    recorder_.reset();
    auto log = [&driver](const QString& line) {
        // Lines are converted from UTF-8 to CP1251 before they go into the driver's log.
        driver.log.LogLine(Utf8ToCp1251(line.toStdString()));
    };
    const QString problem = QString::fromStdString(d.problem);
    // The log counts the records that had been waiting on this workstation and reached the store
    // with this one.
    if (d.delivered > 0) {
        log(tr("Записи, ожидавшие на этом рабочем месте, внесены в журнал: %1.").arg(d.delivered));
    }
    if (d.waiting) {
        log(tr("Журнал недоступен (%1); запись сохранена на этом рабочем месте и будет внесена "
               "при следующей операции.")
                .arg(problem));
    } else if (!d.stored) {
        log(tr("Операция не записана в журнал: %1").arg(problem));
    }
}

std::vector<BackupEntry> HistoryActions::StoreBackups(uint32_t serial) {
    std::vector<BackupEntry> entries;
    HistoryRecorder recorder(StoreUrl());
    try {
        for (const StoredBackup& b : recorder.Store().Backups(serial)) {
            BackupEntry e;
            e.folder = StoredBackupId(b.id);
            e.serial = b.serial ? *b.serial : NO_SERIAL;
            // The date and time come from the first ten characters and characters 11–18 of the
            // stored UTC time, skipping the separator between them.
            e.dateTime = b.timeUtc.substr(0, 10) + " " + b.timeUtc.substr(11, 8) + " UTC (" +
                         StoredBackupId(b.id) + ")";
            DescribeBackupImages(b.images, b.infoText, e);
            e.damage = StoredBackupFault(b);
            entries.push_back(e);
        }
    } catch (const StoreError&) {
        // The folders alone are listed.
    }
    return entries;
}

bool HistoryActions::StoreBackupImages(const std::string& id, ImageSet& images, QString& error) {
    int64_t number = 0;
    if (!ParseStoredBackupId(id, number)) {
        error = tr("Резервная копия не прочитана: %1").arg(QString::fromStdString(id));
        return false;
    }
    HistoryRecorder recorder(StoreUrl());
    StoredBackup backup;
    try {
        if (!recorder.Store().Backup(number, backup)) {
            error = tr("Резервная копия не прочитана: в журнале нет копии %1")
                        .arg(QString::fromStdString(id));
            return false;
        }
    } catch (const StoreError& e) {
        error = tr("Резервная копия не прочитана: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
    // A damaged copy is refused before its images reach the caller, so nothing is written from it.
    if (const std::string fault = StoredBackupFault(backup); !fault.empty()) {
        error = tr("Резервная копия повреждена, в станцию ничего не записано: %1")
                    .arg(QString::fromStdString(fault));
        return false;
    }
    images = backup.images;
    return true;
}

void HistoryActions::ShowHistory() {
    HistoryWindow dialog(StoreUrl(), progress_->driver.info, window_);
    // dialogHook lets tests drive the dialog instead of running it with a modal exec.
    if (dialogHook) {
        dialogHook(dialog);
    } else {
        dialog.exec();
    }
}

void HistoryActions::ChooseStore() {
    QSettings settings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
    StoreSettingsDialog dialog(settings.value(QLatin1String(STORE_KEY)).toString(), window_);
    const int result = dialogHook ? dialogHook(dialog) : dialog.exec();
    // Only an accepted dialog replaces the remembered location.
    if (result == QDialog::Accepted) {
        settings.setValue(QLatin1String(STORE_KEY), dialog.Location());
    }
}
