/*
 * Turns a range-list save event into the Russian notice the desktop program shows, with the file
 * in guillemets and native separators. A system error code is given in words when SystemReasonText
 * knows it; otherwise the library's own text is used. The Replacing kind, and any kind not listed,
 * give an empty string, which means no notice.
 */
#include "ui/RangeListNotice.h"

#include <QCoreApplication>
#include <QDir>

#include "ui/FileErrorText.h"

namespace {

QString Shown(const std::filesystem::path& path) {
    // The path goes through UTF-16, so non-Latin folder names reach the QString intact. Native
    // separators turn "/" into "\" on Windows.
    return QStringLiteral("«%1»").arg(
        QDir::toNativeSeparators(QString::fromStdU16String(path.generic_u16string())));
}

// The system's reason in Russian, else as the library gave it.
QString Reason(const RangeListEvent& e) {
    const QString text = SystemReasonText(e.systemError);
    // The reason is taken as UTF-8 only when the system text is empty.
    return text.isEmpty() ? QString::fromUtf8(e.reason.c_str()) : text;
}

} // namespace

QString RangeListNoticeText(const RangeListEvent& e) {
    switch (e.kind) {
    case RangeListEvent::Kind::Waiting:
        // Placeholders are filled in order: %1 is the wait in seconds, %2 the file.
        return QCoreApplication::translate(
                   "RangeListNotice",
                   "Ожидание (до %1 с): список диапазонов частот %2 сохраняет другая "
                   "программа. Если она остановлена, продолжите или закройте ее.")
            .arg(e.waitSeconds)
            .arg(Shown(e.file));
    case RangeListEvent::Kind::WaitedOut:
        // Here %1 is the file and %2 the seconds, the reverse of the waiting notice.
        return QCoreApplication::translate(
                   "RangeListNotice",
                   "Другая программа держала список диапазонов частот %1 "
                   "заблокированным %2 с: список сохранен без блокировки, с проверкой, "
                   "что наборы других программ не потеряны.")
            .arg(Shown(e.file))
            .arg(e.waitSeconds);
    case RangeListEvent::Kind::NoLock:
        return QCoreApplication::translate(
                   "RangeListNotice",
                   "Не удалось заблокировать список диапазонов частот (%1: %2): список "
                   "сохранен без блокировки, с проверкой, что наборы других программ не "
                   "потеряны.")
            .arg(Shown(e.lockFile), Reason(e));
    case RangeListEvent::Kind::NotSaved:
        return QCoreApplication::translate(
                   "RangeListNotice",
                   "Список диапазонов частот %1 не сохранен (%2). Наборы диапазонов, "
                   "встреченные в этом сеансе, не запомнены.")
            .arg(Shown(e.file), Reason(e));
    case RangeListEvent::Kind::Replacing:
        break;
    }
    // Replacing events and any other kind give an empty string, which the caller takes as nothing
    // to show.
    return {};
}
