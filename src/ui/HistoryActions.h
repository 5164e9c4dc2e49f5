#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "files/BackupStore.h"
#include "report/ProgrammingReport.h"
#include "store/HistoryRecorder.h"

class QAction;
class QWidget;
class TFormProgress;

// The desktop program's history store: where it is ("Установки → Журнал и резервные
// копии…", remembered as HistoryStore in the program's settings), the backup of every write
// kept there and the record of every operation, the history window ("Радиостанция → Журнал
// программирования…") and the store's backups for the restore dialog.
class HistoryActions : public QObject {
    Q_OBJECT
public:
    // progress: the window the operations run in; its driver gets the backup hook and its
    // log the lines about the record.
    HistoryActions(TFormProgress& progress, QWidget* window);
    ~HistoryActions() override;

    QAction* ActionHistory = nullptr;       // "Журнал программирования…"
    QAction* ActionStoreSettings = nullptr; // "Журнал и резервные копии…"

    // The store chosen: the remembered one, else ZORVEX_STORE, else the bench's own file.
    std::string StoreUrl() const;

    // The store's backups of the radio as restore-dialog entries, their folder "store:N"
    // (empty when the store cannot be reached).
    std::vector<BackupEntry> StoreBackups(uint32_t serial);
    // The images of the store's backup "store:N"; false with error set when it cannot be read.
    bool StoreBackupImages(const std::string& id, ImageSet& images, QString& error);

    // The file the configuration in hand was opened from or saved to (UTF-8), while it holds
    // no change since: a write's record names it and the SHA-256 of its bytes. Empty: none.
    // Asked as the write begins (the write itself changes the configuration in hand).
    std::function<std::string()> configFile;

    // The backup a restore about to run brings back (a folder or "store:N"), for its report.
    std::string restoreSource;

    // The report of the last write or restore of this session: its record as the store keeps
    // it (as made when the store does not hold it). False before any.
    bool HasReport() const { return hasReport_; }
    const ProgrammingReport& LastReport() const { return lastReport_; }

    // When set, runs the dialogs instead of exec() (tests): returns the dialog's result.
    std::function<int(QWidget& dialog)> dialogHook;

signals:
    // A write or restore has ended: LastReport() is its report.
    void reportReady();

private:
    void OperationStarts();
    void OperationFinished();
    void ShowHistory();
    void ChooseStore();

    // The window may go first when the main window is destroyed.
    QPointer<TFormProgress> progress_;
    QWidget* window_;
    std::unique_ptr<HistoryRecorder> recorder_; // of the operation running
    std::chrono::system_clock::time_point start_;
    std::string writtenFile_; // configFile() as the write of the operation running began
    ProgrammingReport lastReport_;
    bool hasReport_ = false;
};
