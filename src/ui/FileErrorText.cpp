/*
 * Builds the messages shown when a file cannot be opened, saved or exported. A system error number
 * is first turned into a reason through SystemReasonText; when no text exists for it, a fallback
 * reason is chosen from the number and the action. The reason is then set into a sentence chosen
 * by the action. The exception overload takes the number from a FileError and uses 0 for any other
 * exception. ExportFolderProblem finds a reason in the target folder itself when an export fails.
 */
#include "ui/FileErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "files/FileError.h"

namespace {

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

} // namespace

// Only the errno values listed get a phrase; any other value, 0 included, gives an empty string,
// which callers treat as "no known reason".
QString SystemReasonText(int systemError) {
    switch (systemError) {
    case ENOENT:
        return QCoreApplication::translate("FileErrorText", "нет такого файла или папки");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("FileErrorText", "нет прав доступа");
    case ENOSPC:
        return QCoreApplication::translate("FileErrorText", "на диске нет свободного места");
#ifdef EDQUOT
    case EDQUOT:
        return QCoreApplication::translate("FileErrorText", "исчерпана дисковая квота");
#endif
    case EFBIG:
        return QCoreApplication::translate("FileErrorText", "превышен допустимый размер файла");
    case EROFS:
        return QCoreApplication::translate("FileErrorText", "диск доступен только для чтения");
    case EISDIR:
        return QCoreApplication::translate("FileErrorText", "это папка, а не файл");
    case ENOTDIR:
        return QCoreApplication::translate("FileErrorText", "часть пути не является папкой");
    case EBUSY:
    case ETXTBSY:
        return QCoreApplication::translate("FileErrorText", "файл занят другой программой");
    case ENAMETOOLONG:
        return QCoreApplication::translate("FileErrorText", "слишком длинное имя файла");
    case EIO:
        return QCoreApplication::translate("FileErrorText", "ошибка ввода-вывода");
    default:
        return QString();
    }
}

QString FileErrorText(FileAction action, const QString& fileName, int systemError) {
    QString reason = SystemReasonText(systemError);
    if (reason.isEmpty()) {
        // A nonzero code without a phrase is shown as its number ("системная ошибка 999"). Code 0
        // means no system cause: for an open, the file is taken not to be a readable
        // configuration, and for a save or export it is a plain write error.
        if (systemError != 0)
            reason = QCoreApplication::translate("FileErrorText", "системная ошибка %1")
                         .arg(systemError);
        else if (action == FileAction::Open)
            reason = QCoreApplication::translate(
                "FileErrorText", "это не файл настроек радиостанции (XML) или он повреждён");
        else
            reason = QCoreApplication::translate("FileErrorText", "ошибка записи");
    }
    return FileErrorText(action, fileName, reason);
}

QString FileErrorText(FileAction action, const QString& fileName, const QString& reason) {
    const QString shown = Shown(fileName);
    switch (action) {
    case FileAction::Open:
        return QCoreApplication::translate("FileErrorText", "Не удалось открыть файл «%1»: %2.")
            .arg(shown, reason);
    case FileAction::Save:
        return QCoreApplication::translate("FileErrorText", "Не удалось сохранить файл «%1»: %2.")
            .arg(shown, reason);
    case FileAction::Export:
        // Export falls through to the neutral "записать" wording below.
        break;
    }
    return QCoreApplication::translate("FileErrorText", "Не удалось записать файл «%1»: %2.")
        .arg(shown, reason);
}

QString FileErrorText(FileAction action, const QString& fileName, const std::exception& error) {
    // Only a FileError carries a system error; any other exception gives 0 and so the fallback
    // reason.
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return FileErrorText(action, fileName, fileError ? fileError->systemError() : 0);
}

QString ExportFolderProblem(const QString& fileName) {
    const QFileInfo folder(QFileInfo(fileName).absolutePath());
    // The checks run in order (missing, not a folder, not writable), and only the first that fails
    // is reported. An empty result means the folder looks usable, and the caller then falls back
    // to the generic reason.
    if (!folder.exists())
        return QCoreApplication::translate("FileErrorText", "папка «%1» не существует")
            .arg(Shown(folder.filePath()));
    if (!folder.isDir())
        return QCoreApplication::translate("FileErrorText", "«%1» не является папкой")
            .arg(Shown(folder.filePath()));
    if (!folder.isWritable())
        return QCoreApplication::translate("FileErrorText", "нет прав на запись в папку «%1»")
            .arg(Shown(folder.filePath()));
    return QString();
}
