#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/ChannelsContext.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "report/CellPainter.h"
#include "ui/BulkEdit.h"
#include "ui/ConfigSnapshot.h"
#include "ui/StatusPanelBar.h"

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QUndoStack;
class ChannelGrid;
class FleetPlanActions;
class GridFindBar;
class RangeListSession;
struct RangeListLocation;
class SettingsPages;
class TFormAbout;
class TFormChan;
class TFormComPort;
class TFormFreqRange;
class TFormProgress;
class HistoryActions;
class LanguageMenu;
class PrintActions;
class TFormRestore;
class WaveNetHandOver;
class EditHistory;
class GridActions;
class FileActions;
class RadioActions;
class CompareActions;

// The program's main window. It owns the model for the program's whole life (the channel
// table with its range list, the settings, the radio information and the grid painter),
// creates the program's other windows once and reuses them, and offers every command as an
// action of its menu bar, tool bar and shortcuts.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The range list is read from (and at exit written to) the file next to the executable.
    explicit TForm1(QWidget* parent = nullptr);
    // The same with the range-list file elsewhere (tests).
    explicit TForm1(const RangeListLocation& rangeList, QWidget* parent = nullptr);
    ~TForm1() override;

    // The smallest the window can be made (logical pixels).
    static constexpr int MinimumWidth = 600;
    static constexpr int MinimumHeight = 340;

    // ---- the model ----
    ChannelsContext channels;
    SettingsContext settings;
    TInfoContext info;
    CellPainter painter;

    // ---- the program's other windows, created once in this order ----
    TFormChan* FormChan = nullptr;
    TFormAbout* FormAbout = nullptr;
    TFormComPort* FormComPort = nullptr;
    TFormProgress* FormProgress = nullptr;
    // The history store: records of the operations, backups kept there, their windows.
    HistoryActions* History = nullptr;
    // "Установки → Язык".
    LanguageMenu* Languages = nullptr;
    PrintActions* Printing = nullptr; // printing the channel list, the programming report
    TFormFreqRange* FormFreqRange = nullptr;

    // ---- actions ----
    QAction* FileCreate = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* FileSaveAs2 = nullptr;
    QAction* FileImportCsv = nullptr;
    QAction* FileExportCsv = nullptr;
    QAction* ActionGetInfo = nullptr;
    QAction* ActionRead = nullptr;
    QAction* ActionWrite = nullptr;
    QAction* ActionComPort = nullptr;
    QAction* ActionSelectFreqRange = nullptr;
    QAction* ActionWaveNet = nullptr;
    QAction* ActionAbout = nullptr;
    QAction* ActionEditChannel = nullptr;
    QAction* ActionSecondType = nullptr;
    QAction* ActionRestore = nullptr;
    // Checkable items of "Установки", on by default, remembered in the program's settings
    // (keys BackupBeforeWrite and VerifyAfterWrite).
    QAction* ActionBackupBeforeWrite = nullptr;
    QAction* ActionVerifyAfterWrite = nullptr;
    // The fleet plan's items ("Файл"), its status-bar note and the switch "write every table".
    FleetPlanActions* FleetPlan = nullptr;
    // "Сохранить" (in place, F2), "Последние файлы" and "Выход" (Ctrl+Q) of "Файл".
    QAction* FileSave = nullptr;
    QMenu* MenuFile = nullptr;
    QMenu* MenuRecentFiles = nullptr;
    QAction* FileExit = nullptr;
    // "Найти…" (Ctrl+Shift+F), "Найти далее" (Ctrl+G), "Найти ранее" (Ctrl+Shift+G).
    QAction* EditFind = nullptr;
    // "Только занятые ячейки" (checkable; remembered with the grid's sort order).
    QAction* EditUsedOnly = nullptr;
    QAction* EditFindNext = nullptr;
    QAction* EditFindPrevious = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditRedo = nullptr;

    // Every change to the configuration in hand is one step here; opening a file, "Создать"
    // and a read start it afresh.
    QUndoStack* UndoStack = nullptr;

    // ---- controls ----
    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetChannels = nullptr;
    QWidget* TabSheetSettings = nullptr;
    QWidget* TabSheetSettings2 = nullptr;
    QWidget* TabSheetInfo = nullptr;
    ChannelGrid* DrawGridChannels = nullptr;
    GridFindBar* FindBar = nullptr;
    SettingsPages* Pages = nullptr;
    QPlainTextEdit* MemoInfo = nullptr;
    StatusPanelBar* StatusBar = nullptr;

    // True while a modal dialog opened from this window is showing.
    bool modalBusy = false;

    // ---- operations ----
    void StatusBarMouseDown(int x);
    void ShowPortStatus();
    void SelectRangeFromRadio();
    void UpdateInfoPage();
    void LayoutGrid();
    // Refreshes both settings pages from the settings (after they were replaced).
    void RefreshSettings();
    // Whether a tab page is shown.
    bool PageVisible(QWidget* page) const;

    // The hand-over to the wave-network tool (tool directory and pauses can be changed).
    WaveNetHandOver& WaveNet() { return *waveNet_; }

    // ---- test seams ----
    // When set, message boxes are handed here instead of being shown.
    std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>
        messageBoxHook;
    // When set, asked for a file name instead of showing a file dialog; an empty result
    // cancels. filter is in Qt form ("Настройки радиостанции (*.xml)").
    // Each kind of file remembers the folder it was last opened from or saved to.
    enum class FileKind { Configuration, Export };
    struct FileDialogRequest {
        bool save = false;
        QString filter;
        QString defaultSuffix;
        FileKind kind = FileKind::Configuration;
        QString folder;        // the folder the dialog opens in (empty: the platform's choice)
        QString suggestedName; // a save dialog's proposed file name (empty: none)
    };
    std::function<QString(const FileDialogRequest& request)> fileDialogHook;
    // When set, answers the question about unsaved changes instead of showing it.
    enum class UnsavedChoice { Save, Discard, Cancel };
    std::function<UnsavedChoice()> unsavedChangesHook;
    // When set, runs the restore dialog (filled with the radio's backups) instead of exec()
    // and returns its result.
    std::function<int(TFormRestore& dialog)> restoreDialogHook;
    // When set, answers a yes/no question instead of showing it (true: yes).
    std::function<bool(const QString& text)> questionHook;

    // Makes what changed in the configuration since the last step one undo step named what
    // ("изменение канала 5"); nothing when nothing changed. Steps with the same non-empty
    // mergeKey that follow each other become one.
    void RecordChange(const QString& what, const QString& mergeKey = QString());
    // The grid's context menu (rebuilt on every call, owned by the window): bulk edits of the
    // selected slots, copy and paste of whole channels.
    QMenu* GridMenu();
    // The grid's clipboard, insert and delete actions.
    GridActions& Grid() { return *gridActions_; }
    // The file actions ("Файл").
    FileActions& Files() { return *fileActions_; }
    // Sets one field of every selected used slot as one undo step named what; slots the
    // value does not suit are left and named in a message.
    void BulkEditSelected(const BulkEdit& edit, const QString& what);
    // Whole channels of the selected slots to the program's channel clipboard, and from it
    // into the slots from the first selected one on (one undo step).
    void CopySelectedChannels();
    void PasteChannels();
    // When set, asked for a number instead of showing an input dialog (nullopt: cancelled).
    std::function<std::optional<int>(const QString& prompt)> numberInputHook;

    // Replaces the configuration's 200 channels as one undoable step (an import); range set,
    // settings and flag captions stay.
    void ReplaceChannels(const std::array<Channel, CHANNEL_COUNT>& replacement,
                         const QString& what);

    // Whether the configuration in hand differs from the one last saved, opened, created,
    // read from or written to a radio: what "Создать", opening a file, a read or closing the
    // program would lose.
    bool HasUnsavedChanges() const;

    // The main window's caption without a file name.
    static QString MainCaption();
    // The configuration file in hand (empty: none).
    QString CurrentFile() const;
    // The window's size at its first showing on a screen with that much room: the default
    // client area, taller where the screen has room for 20 channel rows.
    QSize FirstSize(const QSize& available) const;

    // The application's title.
    static QString ApplicationTitle();
    // Program-wide settings made once at start, before the first window is created: the
    // program's icon for every window, Qt's own texts in Russian.
    static void SetUpApplication();

    // ---- action handlers ----
    // Opens the configuration file name (from the command line): its error as when opened
    // through the dialog, and the configuration in hand stays as it was. True on success.
    bool OpenConfiguration(const QString& name);

    void FileCreateExecute();
    void FileOpen1Execute();
    void FileSaveAs1Execute();
    void FileSaveAs2Execute();
    // The channels from a CSV channel list, only when the whole list is good; otherwise its
    // problems in one message and the configuration in hand unchanged.
    void FileImportCsvExecute();
    // The channels as a CSV channel list in the Russian form (semicolons, decimal commas).
    void FileExportCsvExecute();
    void ActionGetInfoExecute();
    void ActionReadExecute();
    void ActionWriteExecute();
    void ActionComPortExecute();
    void ActionSelectFreqRangeExecute();
    void ActionWaveNetExecute();
    void ActionAboutExecute();
    void ActionEditChannelExecute();
    void ActionSecondTypeExecute();
    void ActionRestoreExecute();

    // ---- used by the action classes ----
    void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                     QWidget* owner, const QString& detail = QString());
    // A list of problems in a scrollable window the user can copy from (through
    // messageBoxHook, when set, as one text).
    void ShowProblems(const QString& title, const QString& introduction,
                      const QStringList& problems);
    // Makes a message box wide enough for its whole caption.
    static void FitTitle(QMessageBox& box);
    // After an operation: the keyboard focus back on the grid's current row (when the
    // channel page is the one shown).
    void FocusGrid();
    // A yes/no question; true when answered yes (the default answer is no).
    bool AskQuestion(const QString& text);
    // A fresh undo history starting at the configuration in hand.
    void ResetUndo();
    // The configuration in hand changed in a way that is no step of its own (normalised by a
    // save or a write): the next step starts from here.
    void AbsorbChange();
    // The configuration in hand is now kept somewhere (a file or the radio).
    // unwrittenSecondTable: slots 100-199 did not reach the radio, so they stay unsaved.
    void MarkConfigurationKept(bool unwrittenSecondTable = false);
    // Before the configuration in hand is replaced or the program ends: with unsaved
    // changes, asks whether to save them. False when the user cancels (or the save fails).
    bool MayReplaceConfiguration();

    // Shows the error of a failed file action in the application's error dialog; detail (the
    // library's own words) goes underneath.
    void ShowError(const QString& text, const QString& detail = QString());
    // The detail shown under the last message box's text (tests).
    QString LastMessageDetail() const { return lastDetail_; }

protected:
    void showEvent(QShowEvent* event) override;                 // FormShow
    void resizeEvent(QResizeEvent* event) override;             // FormResize
    bool eventFilter(QObject* watched, QEvent* event) override; // FormMouseWheel
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void CreateActions();
    void CreateMenusAndToolBar();
    void CreatePages();
    void CreateWindows();
    void FormShow();
    // closeOnSuccess: the progress window closes by itself when the operation succeeds.
    void RunOperation(int32_t mode, bool closeOnSuccess = false);
    void SetStatusRangeText();
    // A settings page inside a scroll area, for screens smaller than the page.
    static QWidget* Scrolled(QWidget* page);
    void SetPageVisible(QWidget* page, bool visible);
    // After undo or redo put a configuration back: its captions, the range and the views.
    void ShowSnapshot(const ConfigSnapshot& snapshot);

    // Saves the range list when it changed, telling the user of anything that went wrong.
    void SaveRangeList();

    std::unique_ptr<RangeListSession> rangeList_;
    QStringList rangeListNotes_; // what the range-list save had to say
    std::unique_ptr<WaveNetHandOver> waveNet_;
    bool shown_ = false;
    EditHistory* history_ = nullptr;
    GridActions* gridActions_ = nullptr;
    FileActions* fileActions_ = nullptr;
    RadioActions* radioActions_ = nullptr;
    CompareActions* compareActions_ = nullptr;
    QString lastDetail_;
    const QEvent* lastWheel_ = nullptr;
    quint64 lastWheelTime_ = 0;
};

// Holds the main window's modal-busy mark for the life of a modal dialog.
class ModalBusy {
public:
    explicit ModalBusy(TForm1& window) : window_(window), before_(window.modalBusy) {
        window_.modalBusy = true;
    }
    ~ModalBusy() { window_.modalBusy = before_; } // a dialog opened from a dialog
    ModalBusy(const ModalBusy&) = delete;
    ModalBusy& operator=(const ModalBusy&) = delete;

private:
    TForm1& window_;
    bool before_;
};
