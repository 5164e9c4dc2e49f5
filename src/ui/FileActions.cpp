/*
 * Carries out the main window's file commands on the window's channels, settings and flag
 * captions. Every action that replaces the configuration first passes MayReplaceConfiguration,
 * which can itself save. A successful open or save makes the file current, moves it to the front
 * of the recent list kept in QSettings, and marks the configuration as kept. AskFileName is the
 * single path to a file name. It uses the window's fileDialogHook when one is set, otherwise a
 * QFileDialog, and it remembers the chosen folder per kind of file. Errors come back as exceptions
 * or result structures and are turned into message boxes here.
 */
#include "ui/FileActions.h"

#include "ui/BoundaryText.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <exception>
#include <filesystem>

#include "files/BackupStore.h"
#include "files/ChannelCsv.h"
#include "files/ChannelExport.h"
#include "files/ConfigFile.h"
#include "model/Cp1251.h"
#include "ui/ChannelGrid.h"
#include "ui/FileErrorText.h"
#include "ui/FormChannel.h"
#include "ui/UiLanguage.h"

namespace {

// A file dialog for the filter ("caption|pattern") and default extension of a kind of file.
TForm1::FileDialogRequest DialogRequest(bool save, const char* filter, const char* suffix,
                                        TForm1::FileKind kind = TForm1::FileKind::Configuration) {
    TForm1::FileDialogRequest request;
    request.save = save;
    // DialogFilter turns the "caption|pattern" form into the filter text the dialog is given.
    request.filter = DialogFilter(filter);
    request.defaultSuffix = QString::fromUtf8(suffix);
    request.kind = kind;
    return request;
}

} // namespace

FileActions::FileActions(TForm1& window) : QObject(&window), window_(window) {}

QString FileActions::SuggestedName(const QString& extension) const {
    // The radio the configuration last came from or went to, and today's date.
    const TInfoContext& info = window_.info;
    // Without block 0 read from a radio, the name starts with "radio", giving names such as
    // "radio_<yyyy-MM-dd>.csv".
    const QString radio = info.has_block0
                              ? QString::fromStdString(SerialFolderName(info.serial_number))
                              : QStringLiteral("radio");
    return QStringLiteral("%1_%2.%3")
        .arg(radio, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension);
}

bool FileActions::MayReplaceConfiguration() {
    if (!window_.HasUnsavedChanges())
        return true;
    UnsavedChoice choice = UnsavedChoice::Cancel;
    // When unsavedChangesHook is set, it answers in place of the message box.
    if (window_.unsavedChangesHook) {
        choice = window_.unsavedChangesHook();
    } else {
        QMessageBox box(QMessageBox::Question, TForm1::ApplicationTitle(),
                        tr("Изменения каналов и настроек не сохранены в файл.\n"
                           "Сохранить изменения?"),
                        QMessageBox::NoButton, &window_);
        QPushButton* save = box.addButton(tr("Сохранить"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(tr("Не сохранять"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        {
            ModalBusy busy(window_);
            box.exec();
        }
        // Escape or closing the box leaves choice at Cancel, because neither save nor discard was
        // clicked.
        if (box.clickedButton() == save)
            choice = UnsavedChoice::Save;
        else if (box.clickedButton() == discard)
            choice = UnsavedChoice::Discard;
    }
    switch (choice) {
    case UnsavedChoice::Save:
        // The result of the save is returned, so a cancelled name dialog or a failed save also
        // keeps the configuration in hand.
        return SaveConfigurationAs();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

void FileActions::Create() {
    if (!MayReplaceConfiguration())
        return;
    NewConfig(window_.channels, window_.settings);
    // Without a current file, the next "Сохранить" asks for a name.
    ForgetFile();
    window_.FormChan->SetFlagCaptions(nullptr);
    window_.RefreshSettings();
    window_.UpdateInfoPage();
    window_.DrawGridChannels->update();
    // The new configuration is marked kept before the history is reset, so the title shows no "*"
    // and undo cannot go back past it.
    window_.MarkConfigurationKept();
    window_.ResetUndo();
}

void FileActions::Open() {
    if (!MayReplaceConfiguration())
        return;
    const QString name =
        // The same name for the kind of file as "Сохранить как" gives it.
        AskFileName(DialogRequest(false, CONFIG_SAVE_FILTER, CONFIG_DEFAULT_EXTENSION));
    if (name.isEmpty())
        return;
    OpenConfiguration(name);
}

bool FileActions::OpenConfiguration(const QString& name) {
    // The captions are read into a copy and handed back to FormChan only after the read succeeds,
    // so a thrown error leaves the editor's captions as they were.
    FlagCaptions captions = window_.FormChan->Captions();
    ConfigOpenResult result;
    try {
        result = OpenConfigFile(FsPath(name), window_.channels, window_.settings, captions);
    } catch (const std::exception& error) {
        window_.ShowError(FileErrorText(FileAction::Open, name, error),
                          QString::fromUtf8(error.what()));
        return false;
    }
    window_.FormChan->SetCaptions(captions);
    std::string rangeText; // result.rangeText in the language shown
    window_.channels.ranges.CurrentText(rangeText, CurrentUiLanguage());
    window_.StatusBar->SetPanelText(1, FromCp1251(rangeText));
    if (result.channelsRemoved) {
        window_.ShowMessage(QMessageBox::Warning, TForm1::ApplicationTitle(),
                            FromCp1251(RemovedChannelsWarning(result.removed, CurrentUiLanguage())),
                            &window_);
    }
    if (!result.problems.empty()) {
        // A hand-edited file: one list says what was taken in the reader's own way.
        QStringList lines;
        for (const ConfigProblem& problem : result.problems) {
            const QString text = FromCp1251(ConfigProblemText(problem, CurrentUiLanguage()));
            lines << (problem.line > 0
                          ? tr("Строка %1: %2").arg(QString::number(problem.line), text)
                          : text);
        }
        window_.ShowProblems(
            TForm1::ApplicationTitle(),
            tr("Файл «%1» прочитан, но в нём найдены ошибки:").arg(QFileInfo(name).fileName()),
            lines);
    }
    window_.DrawGridChannels->update();
    window_.RefreshSettings();
    window_.UpdateInfoPage();
    window_.MarkConfigurationKept();
    window_.ResetUndo();
    SetCurrentFile(name);
    return true;
}

void FileActions::SaveAs() {
    SaveConfigurationAs();
}

bool FileActions::SaveConfigurationAs() {
    FileDialogRequest request = DialogRequest(true, CONFIG_SAVE_FILTER, CONFIG_DEFAULT_EXTENSION);
    request.suggestedName = SuggestedName(QStringLiteral("xml"));
    const QString name = AskFileName(request);
    if (name.isEmpty())
        return false;
    return SaveTo(name);
}

bool FileActions::Save() {
    // An empty currentFile_ (after Create, a read from a radio or a start-up) falls back to asking
    // for a name.
    return currentFile_.isEmpty() ? SaveConfigurationAs() : SaveTo(currentFile_);
}

bool FileActions::SaveTo(const QString& name) {
    try {
        SaveConfigFile(FsPath(name), window_.channels, window_.settings,
                       window_.FormChan->Captions());
    } catch (const std::exception& error) {
        window_.ShowError(FileErrorText(FileAction::Save, name, error),
                          QString::fromUtf8(error.what()));
        return false;
    }
    window_.DrawGridChannels->update(); // saving normalises the power levels
    window_.MarkConfigurationKept();
    // Absorbing after marking kept makes the normalised state the start of the next undo step, not
    // a step of its own.
    window_.AbsorbChange();
    SetCurrentFile(name);
    return true;
}

void FileActions::ForgetFile() {
    currentFile_.clear();
    UpdateTitle();
}

void FileActions::SetCurrentFile(const QString& name) {
    // The absolute path keeps one entry per file, even when the same file is reached by different
    // relative names.
    currentFile_ = QFileInfo(name).absoluteFilePath();
    QStringList recent = RecentFiles();
    recent.removeAll(currentFile_);
    // Moving the name to the front reorders the list: opening b from [a, b, c] gives [b, a, c].
    // The list is then cut to RecentCount.
    recent.prepend(currentFile_);
    while (recent.size() > RecentCount)
        recent.removeLast();
    QSettings store(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
    store.setValue(QStringLiteral("RecentFiles"), recent);
    UpdateTitle();
}

QStringList FileActions::RecentFiles() {
    QSettings store(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
    QStringList recent = store.value(QStringLiteral("RecentFiles")).toStringList();
    recent.removeAll(QString());
    // Empty entries are dropped, and a longer stored list is capped at RecentCount.
    return recent.mid(0, RecentCount);
}

void FileActions::OpenRecent(const QString& name) {
    // A missing file is checked before the question about unsaved changes, so the user is never
    // asked to save for a file that cannot be opened. It is also dropped from the stored list.
    if (!QFileInfo::exists(name)) {
        QStringList recent = RecentFiles();
        recent.removeAll(name);
        QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"))
            .setValue(QStringLiteral("RecentFiles"), recent);
        window_.ShowError(tr("Файл «%1» не найден.").arg(QDir::toNativeSeparators(name)));
        return;
    }
    if (!MayReplaceConfiguration())
        return;
    OpenConfiguration(name);
}

void FileActions::FillRecentMenu(QMenu* menu) {
    menu->clear();
    const QStringList recent = RecentFiles();
    if (recent.isEmpty()) {
        menu->addAction(tr("(нет)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString name = recent[i];
        // The number makes a keyboard mnemonic, and a literal "&" is doubled so it is shown rather
        // than taken as one: "a&b.xml" as the first entry gives "&1 a&&b.xml".
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(name).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setToolTip(QDir::toNativeSeparators(name));
        action->setStatusTip(QDir::toNativeSeparators(name));
        // The name is captured by value, so each action opens its own file even after the menu is
        // refilled.
        connect(action, &QAction::triggered, this, [this, name] { OpenRecent(name); });
    }
}

QString FileActions::Title() const {
    QString title = TForm1::MainCaption();
    if (!currentFile_.isEmpty())
        title += QStringLiteral(" — ") + QFileInfo(currentFile_).fileName();
    if (window_.HasUnsavedChanges())
        title += QLatin1Char('*');
    return title;
}

void FileActions::UpdateTitle() {
    if (window_.DrawGridChannels == nullptr)
        return; // still being built
    window_.setWindowTitle(Title());
}

void FileActions::ExportSpreadsheet() {
    FileDialogRequest request =
        DialogRequest(true, EXPORT_FILTER, EXPORT_DEFAULT_EXTENSION, FileKind::Export);
    request.suggestedName = SuggestedName(QString::fromUtf8(EXPORT_DEFAULT_EXTENSION));
    const QString name = AskFileName(request);
    if (name.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ExportChannels reports failure through its result rather than by throwing, so the wait
    // cursor is always restored.
    const ExportResult result = ExportChannels(window_.channels, FsPath(name), CurrentUiLanguage());
    QApplication::restoreOverrideCursor();
    // The box says what the export says; why it failed goes underneath, in Russian first.
    QString detail;
    if (!result.ok) {
        const QString folder = ExportFolderProblem(name);
        // With no folder problem found, code 0 for an export gives "Не удалось записать файл «…»:
        // ошибка записи.". The exporter's own reason, when it has one, is added on a new line.
        detail = folder.isEmpty() ? FileErrorText(FileAction::Export, name, 0)
                                  : FileErrorText(FileAction::Export, name, folder);
        if (!result.reason.empty())
            detail += QLatin1Char('\n') + FromCp1251(result.reason);
    }
    window_.ShowMessage(result.ok ? QMessageBox::Information : QMessageBox::Critical,
                        FromCp1251(result.caption), FromCp1251(result.message), nullptr, detail);
}

void FileActions::ImportCsv() {
    const QString caption = tr("Импорт каналов из CSV");
    const QString name = AskFileName(
        DialogRequest(false, CHANNEL_CSV_FILTER, CHANNEL_CSV_EXTENSION, FileKind::Export));
    if (name.isEmpty())
        return;
    ChannelCsvImport list;
    try {
        list = ReadChannelCsv(FsPath(name), window_.channels);
    } catch (const std::exception& error) {
        window_.ShowError(QString::fromUtf8(error.what()));
        return;
    }
    if (!list.ok()) {
        // A problem on row 0 concerns the whole file rather than a row, so it is shown as one
        // message instead of a list.
        if (list.problems.front().row == 0) { // not a CSV file at all: its one problem
            window_.ShowMessage(
                QMessageBox::Warning, caption,
                tr("Каналы не загружены: %1.")
                    .arg(FromCp1251(CsvProblemText(list.problems.front(), CurrentUiLanguage()))),
                &window_);
            return;
        }
        QStringList lines;
        for (const CsvProblem& problem : list.problems)
            lines << FromCp1251(CsvProblemText(problem, CurrentUiLanguage()));
        window_.ShowProblems(caption, tr("Каналы не загружены: в списке найдены ошибки."), lines);
        return;
    }
    // The channels are replaced only once every row has been read without a problem. The
    // replacement is named as an undo step.
    window_.ReplaceChannels(list.channels, tr("импорт каналов из CSV"));
    window_.ShowMessage(QMessageBox::Information, caption,
                        tr("Загружено каналов: %1").arg(list.channelCount), &window_);
}

void FileActions::ExportCsv() {
    const QString caption = tr("Экспорт каналов в CSV");
    FileDialogRequest request =
        DialogRequest(true, CHANNEL_CSV_FILTER, CHANNEL_CSV_EXTENSION, FileKind::Export);
    request.suggestedName = SuggestedName(QString::fromUtf8(CHANNEL_CSV_EXTENSION));
    const QString name = AskFileName(request);
    if (name.isEmpty())
        return;
    try {
        // The Russian CSV form is used whatever the interface language is.
        SaveChannelCsv(FsPath(name), window_.channels, CsvLocale::Russian);
    } catch (const std::exception& error) {
        window_.ShowMessage(QMessageBox::Critical, caption, tr("Ошибка при экспорте!!!"), nullptr,
                            QString::fromUtf8(error.what()));
        return;
    }
    window_.ShowMessage(QMessageBox::Information, caption, tr("Экспорт прошел успешно."), nullptr);
}

QString FileActions::FolderKey(FileKind kind) {
    // Every kind other than Export shares the configuration folder. CSV import and export use
    // FileKind::Export, so they share the folder with spreadsheet exports.
    return kind == FileKind::Export ? QStringLiteral("LastExportFolder")
                                    : QStringLiteral("LastConfigFolder");
}

QString FileActions::AskFileName(const FileDialogRequest& asked) {
    QSettings store(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
    FileDialogRequest request = asked;
    const QString remembered = store.value(FolderKey(request.kind)).toString();
    // A remembered folder is used only while it still exists as a directory.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        request.folder = remembered;
    QString name;
    if (window_.fileDialogHook) {
        name = window_.fileDialogHook(request);
    } else {
        QFileDialog dialog(&window_);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.folder.isEmpty())
            dialog.setDirectory(request.folder);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
        // Wide enough that names and columns are not cut short, within the screen.
        QSize size(900, 560);
        if (const QScreen* screen = window_.screen())
            size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
        dialog.resize(size);
        ModalBusy busy(window_);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().front();
    }
    if (!name.isEmpty()) {
        // The chosen file's folder is stored and synced at once, so the next dialog of this kind
        // opens there.
        store.setValue(FolderKey(request.kind), QFileInfo(name).absolutePath());
        store.sync();
    }
    return name;
}
