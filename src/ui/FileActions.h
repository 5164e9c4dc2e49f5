#pragma once

#include <QObject>
#include <QString>

#include "ui/MainWindow.h"

// The file actions of the main window: a new configuration, opening and saving configuration
// files, the spreadsheet export and the CSV channel list; and the question about unsaved
// changes before the configuration in hand is replaced. They work on the window's model.
class QMenu;

class FileActions : public QObject {
    Q_OBJECT
public:
    using FileKind = TForm1::FileKind;
    using FileDialogRequest = TForm1::FileDialogRequest;
    using UnsavedChoice = TForm1::UnsavedChoice;

    explicit FileActions(TForm1& window);

    void Create();
    void Open();
    // Opens the configuration file name: its error shown, and the configuration in hand
    // unchanged, when it cannot be read. True on success.
    bool OpenConfiguration(const QString& name);
    void SaveAs();
    // "Сохранить": the configuration into the file it came from or was last saved to; asks
    // for a name, as "Сохранить как", when there is none. False when cancelled or failed.
    bool Save();
    void ExportSpreadsheet();
    // The channels from a CSV channel list, only when the whole list is good; otherwise its
    // problems in one message and the configuration in hand unchanged.
    void ImportCsv();
    // The channels as a CSV channel list in the Russian form (semicolons, decimal commas).
    void ExportCsv();

    // Before the configuration in hand is replaced or the program ends: with unsaved
    // changes, asks whether to save them. False when the user cancels (or the save fails).
    bool MayReplaceConfiguration();
    // Asks for a file name and saves the configuration there; false when cancelled or failed.
    bool SaveConfigurationAs();

    // The configuration file in hand (empty: none, after "Создать" or a read).
    const QString& CurrentFile() const { return currentFile_; }
    // The configuration in hand came from somewhere else than a file (a radio).
    void ForgetFile();
    // The configuration files last opened or saved, newest first (at most RecentCount).
    static constexpr int RecentCount = 8;
    static QStringList RecentFiles();
    // Opens one of them (after the question about unsaved changes); a file that is gone is
    // said so and leaves the list.
    void OpenRecent(const QString& name);
    // Fills the "Последние файлы" menu.
    void FillRecentMenu(QMenu* menu);
    // The window's caption: the program's caption, the file's name and "*" while there are
    // unsaved changes ("… — radio.xml*").
    QString Title() const;
    void UpdateTitle();

    // Asks for a file name (the file dialog, or the window's fileDialogHook) in the folder
    // remembered for the request's kind of file; empty when cancelled.
    QString AskFileName(const FileDialogRequest& request);

    // The settings-store key of the folder remembered for a kind of file.
    static QString FolderKey(FileKind kind);

    // The name a save dialog suggests: the radio's serial number (or "radio") and today's
    // date, "170001_2026-12-13.xml".
    QString SuggestedName(const QString& extension) const;

private:
    // Saves the configuration into name; the file becomes the current one.
    bool SaveTo(const QString& name);
    // name becomes the file in hand and the newest of the recent files.
    void SetCurrentFile(const QString& name);

    QString currentFile_;

    TForm1& window_;
};
