/*
 * Builds the one-page sheet given to the customer after a write or restore, and paints it on a
 * paged device. ReportFields turns the record into labelled rows, using small helpers that map
 * stored codes (operation, result, table names) to readable text and show a dash for empty values.
 * PrintProgrammingReport lays those rows out as a framed two-column table under a centred title,
 * then adds two signature lines. Each row is measured before it is drawn, so the page is painted
 * top to bottom in one pass with a running y position.
 */
#include "report/ProgrammingReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// An empty text becomes a dash, so no row of the table is left blank.
QString OrDash(const std::string& text) {
    return text.empty() ? QStringLiteral("—") : Utf8(text);
}

// A negative count means the number is not known and is shown as a dash. Zero is printed as "0".
QString CountText(int64_t count) {
    return count >= 0 ? QString::number(count) : QStringLiteral("—");
}

// "channels_0_99,settings" as the customer reads it.
QString TablesText(const std::string& list) {
    // An empty list gets its own word instead of an empty cell.
    if (list.empty())
        return QCoreApplication::translate("ProgrammingReport", "нет");
    QStringList names;
    // Empty pieces are skipped, so a trailing or doubled comma adds no blank name. A table name
    // that is not known is shown as it is stored.
    for (const QString& table : Utf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (table == QLatin1String("channels_0_99"))
            names << QCoreApplication::translate("ProgrammingReport", "каналы 0–99");
        else if (table == QLatin1String("channels_100_199"))
            names << QCoreApplication::translate("ProgrammingReport", "каналы 100–199");
        else if (table == QLatin1String("settings"))
            names << QCoreApplication::translate("ProgrammingReport", "настройки");
        else
            names << table;
    }
    return names.join(QStringLiteral(", "));
}

QString OperationText(const OperationRecord& r) {
    // Restore is checked first, so a restore record reads as a restore even if its dryRun flag is
    // set.
    if (r.operation == "restore")
        return QCoreApplication::translate("ProgrammingReport",
                                           "восстановление из резервной копии");
    if (r.dryRun)
        return QCoreApplication::translate("ProgrammingReport",
                                           "пробная запись (в радиостанцию ничего не записано)");
    return QCoreApplication::translate("ProgrammingReport", "запись конфигурации");
}

QString ResultText(const std::string& result) {
    if (result == "succeeded")
        return QCoreApplication::translate("ProgrammingReport", "выполнено успешно");
    if (result == "refused")
        return QCoreApplication::translate("ProgrammingReport",
                                           "отказано, в радиостанцию ничего не записано");
    if (result == "port_not_opened")
        return QCoreApplication::translate("ProgrammingReport", "порт не открыт");
    if (result == "link_error")
        return QCoreApplication::translate("ProgrammingReport", "ошибка связи с радиостанцией");
    if (result == "table_error")
        return QCoreApplication::translate("ProgrammingReport", "ошибка в таблице радиостанции");
    if (result == "cancelled")
        return QCoreApplication::translate("ProgrammingReport", "прервано");
    if (result == "backup_failed")
        return QCoreApplication::translate("ProgrammingReport",
                                           "резервная копия не сохранена, запись не начата");
    if (result == "verify_failed")
        return QCoreApplication::translate("ProgrammingReport", "проверка не пройдена");
    // Any other result code, including an empty one, falls back to the generic "not done" text.
    return QCoreApplication::translate("ProgrammingReport", "не выполнено");
}

QString VerifyText(const OperationRecord& r) {
    // With verification off, the reason depends on the dry-run flag: nothing was written, or
    // verification was disabled.
    if (!r.verify)
        return r.dryRun
                   ? QCoreApplication::translate("ProgrammingReport",
                                                 "не выполнялась (ничего не записано)")
                   : QCoreApplication::translate("ProgrammingReport", "не выполнялась (отключена)");
    if (r.result == "succeeded")
        return QCoreApplication::translate("ProgrammingReport",
                                           "пройдена: прочитанное совпало с записанным");
    if (r.result == "verify_failed")
        return QCoreApplication::translate("ProgrammingReport",
                                           "не пройдена: прочитанное не совпало с записанным");
    // Verification was on but the result is some other failure, for example "link_error", so the
    // operation stopped before the check.
    return QCoreApplication::translate("ProgrammingReport",
                                       "не выполнена: операция не дошла до проверки");
}

QString BackupText(const ProgrammingReport& report) {
    QStringList places;
    // The backup folder and the stored backup id can both appear, one per line. A backupId of 0 or
    // less means no backup was stored.
    if (!report.backupFolder.empty())
        places << Utf8(report.backupFolder);
    if (report.record.backupId > 0)
        places << Utf8(StoredBackupId(report.record.backupId));
    if (places.isEmpty())
        return QCoreApplication::translate("ProgrammingReport", "не сделана");
    return places.join(QLatin1Char('\n'));
}

// A value without blanks (a path) in lines that fit width, broken after its separators where
// it can be: a folder's name stays whole.
QString BreakAtSeparators(const QString& value, const QFontMetricsF& metrics, qreal width) {
    // Each input line is handled on its own, so the newlines BackupText puts between places are
    // kept. Each part runs up to and including a '/' or '\'. For "C:\a\b.txt" the parts are "C:\",
    // "a\" and "b.txt", and a new output line starts only before a part that would overflow width.
    QStringList out;
    for (const QString& line : value.split(QLatin1Char('\n'))) {
        QString current;
        QString part;
        auto flush = [&] {
            // The emptiness check means the first part of a line is always taken, even if it alone
            // is wider than width. Such a part stays whole, and the caller's wrap-anywhere drawing
            // breaks it.
            if (!current.isEmpty() && metrics.horizontalAdvance(current + part) > width) {
                out << current;
                current.clear();
            }
            current += part;
            part.clear();
        };
        for (const QChar ch : line) {
            part += ch;
            if (ch == QLatin1Char('/') || ch == QLatin1Char('\\'))
                flush();
        }
        // Adds the tail after the last separator, such as a file name.
        flush();
        // Pushed even when empty, so an empty input line stays an empty output line.
        out << current;
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

QString ReportTitle(const ProgrammingReport& report) {
    return report.record.operation == "restore"
               ? QCoreApplication::translate("ProgrammingReport",
                                             "Отчёт о восстановлении радиостанции")
               : QCoreApplication::translate("ProgrammingReport",
                                             "Отчёт о программировании радиостанции");
}

QString ReportTimeText(const OperationRecord& record) {
    // If the stored UTC text cannot be parsed, it is returned unchanged.
    QDateTime utc = QDateTime::fromString(Utf8(record.timeUtc), Qt::ISODateWithMs);
    if (!utc.isValid())
        return Utf8(record.timeUtc);
    const int offset = record.utcOffsetMinutes;
    // toOffsetFromUtc takes seconds, hence the factor of 60. For an offset of -330 minutes: hours
    // 5, minutes 30, sign '-', giving "UTC-05:30". Hours and minutes are zero-padded to two
    // digits.
    const QDateTime local = utc.toOffsetFromUtc(offset * 60);
    const int hours = std::abs(offset) / 60;
    const int minutes = std::abs(offset) % 60;
    return QStringLiteral("%1 (UTC%2%3:%4)")
        .arg(local.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

// Rows come in a fixed order. A restore gets the backup it came from, while a write gets the
// configuration file, its digest and the change counts. The plan, error and journal rows appear
// only when they have a value.
std::vector<ReportField> ReportFields(const ProgrammingReport& report) {
    const OperationRecord& r = report.record;
    const bool restore = r.operation == "restore";
    std::vector<ReportField> f;
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Тип радиостанции"),
                 OrDash(r.radioType)});
    f.push_back(
        {QCoreApplication::translate("ProgrammingReport", "Серийный номер"),
         r.serial ? QString::number(*r.serial)
                  : QCoreApplication::translate("ProgrammingReport", "не сообщён радиостанцией")});
    f.push_back(
        {QCoreApplication::translate("ProgrammingReport", "Версия прошивки"), OrDash(r.firmware)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Счётчик программирований"),
                 CountText(r.programmingCount)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Операция"), OperationText(r)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Время"), ReportTimeText(r)});
    f.push_back(
        {QCoreApplication::translate("ProgrammingReport", "Рабочее место"), OrDash(r.bench)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Пользователь"), OrDash(r.user)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Порт"), OrDash(r.port)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Программа"),
                 Utf8(r.program + " " + r.programVersion).trimmed()});
    if (restore) {
        f.push_back(
            {QCoreApplication::translate("ProgrammingReport", "Восстановлено из резервной копии"),
             OrDash(report.restoredFrom)});
    } else {
        f.push_back({QCoreApplication::translate("ProgrammingReport", "Файл конфигурации"),
                     OrDash(r.file)});
        f.push_back({QCoreApplication::translate("ProgrammingReport", "SHA-256 файла"),
                     OrDash(r.fileSha256), true});
    }
    // A plan row number of 0 or less means the operation came from no plan, so the row is left
    // out.
    if (r.planRow > 0) {
        f.push_back({QCoreApplication::translate("ProgrammingReport", "План"),
                     QCoreApplication::translate("ProgrammingReport", "%1, строка %2")
                         .arg(Utf8(r.planFile))
                         .arg(r.planRow)});
    }
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Записанные таблицы"),
                 TablesText(r.tablesWritten)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Таблицы без изменений"),
                 TablesText(r.tablesSkipped)});
    if (!restore) {
        f.push_back({QCoreApplication::translate("ProgrammingReport", "Изменено каналов"),
                     CountText(r.changedChannels)});
        f.push_back(
            {QCoreApplication::translate("ProgrammingReport", "Изменено параметров настроек"),
             CountText(r.changedSettings)});
    }
    f.push_back(
        {QCoreApplication::translate("ProgrammingReport", "Проверка записи"), VerifyText(r)});
    f.push_back({QCoreApplication::translate("ProgrammingReport", "Резервная копия перед записью"),
                 BackupText(report)});
    f.push_back(
        {QCoreApplication::translate("ProgrammingReport", "Результат"), ResultText(r.result)});
    if (!r.error.empty())
        f.push_back({QCoreApplication::translate("ProgrammingReport", "Ошибка"), Utf8(r.error)});
    // Only a record that has received a positive id gets the journal row.
    if (r.id > 0)
        f.push_back({QCoreApplication::translate("ProgrammingReport", "Запись в журнале"),
                     QString::number(r.id)});
    return f;
}

// The orientation and margins are set before painting starts. width and height below are then read
// from the device as its paintable size in device units.
bool PrintProgrammingReport(QPagedPaintDevice& device, const ProgrammingReport& report) {
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(18, 18, 12, 18), QPageLayout::Millimeter);
    QPainter p;
    // If the painter cannot start on the device, nothing is drawn and the caller gets false.
    if (!p.begin(&device))
        return false;
    const qreal width = device.width();
    const qreal height = device.height();
    QFont titleFont;
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    QFont body;
    body.setPointSizeF(10);
    QFont label = body;
    label.setBold(true);
    QFont digest(QStringLiteral("monospace"));
    digest.setStyleHint(QFont::Monospace);
    digest.setPointSizeF(8);
    // The metrics are bound to the device so that sizes match its resolution rather than the
    // screen's.
    const QFontMetricsF bodyMetrics(body, &device);
    const QFontMetricsF labelMetrics(label, &device);
    // Cell padding on every side is 40% of a body line's height.
    const qreal pad = bodyMetrics.height() * 0.4;

    qreal y = 0;
    p.setPen(Qt::black);
    p.setFont(titleFont);
    // The title is measured first, because its wrapped height decides where the table begins.
    const QRectF title = p.boundingRect(QRectF(0, 0, width, height),
                                        Qt::AlignHCenter | Qt::TextWordWrap, ReportTitle(report));
    p.drawText(QRectF(0, 0, width, title.height()), Qt::AlignHCenter | Qt::TextWordWrap,
               ReportTitle(report));
    // Leaves two body lines of space between the title and the table.
    y += title.height() + 2 * bodyMetrics.height();

    const std::vector<ReportField> fields = ReportFields(report);
    qreal labelWidth = 0;
    for (const ReportField& field : fields)
        labelWidth = std::max(labelWidth, labelMetrics.horizontalAdvance(field.label));
    // The labels' column as wide as its longest label, but never so wide that a digest
    // would not fit beside it on one line (the longer labels wrap then).
    const qreal digestWidth =
        QFontMetricsF(digest, &device).horizontalAdvance(QString(64, QLatin1Char('0')));
    // Worked example: longest label 200, pad 10, page width 1000, digest width 500. min(220, 450,
    // 470) gives 220, so the value column is 780 wide and the digest fits in it beside the
    // padding.
    labelWidth = std::min({labelWidth + 2 * pad, width * 0.45, width - digestWidth - 3 * pad});
    const qreal valueWidth = width - labelWidth;
    // Words wrap between words; a path or a digest, which has none, anywhere.
    auto valueFlags = [](const QString& value) {
        return Qt::AlignLeft | Qt::AlignTop |
               (value.contains(QLatin1Char(' ')) ? Qt::TextWordWrap : Qt::TextWrapAnywhere);
    };
    // A pen width of 0 is Qt's cosmetic pen, so frame lines stay one device pixel thick at any
    // resolution.
    const QPen frame(QColor(96, 96, 96), 0);
    // Each field is taken by copy so its value can be rewritten for breaking without touching
    // fields.
    for (ReportField field : fields) {
        const QFont& valueFont = field.digest ? digest : body;
        // Values with no spaces (paths) are broken at separators before they are measured, so the
        // row height matches the lines that will be drawn. Digests are left as they are.
        if (!field.digest && !field.value.contains(QLatin1Char(' ')))
            field.value =
                BreakAtSeparators(field.value, QFontMetricsF(body, &device), valueWidth - 2 * pad);
        p.setFont(valueFont);
        // The font is set before measuring, and the same flags are used as in the later drawText,
        // so the measured height equals the drawn height.
        const QRectF value = p.boundingRect(QRectF(0, 0, valueWidth - 2 * pad, height),
                                            valueFlags(field.value), field.value);
        p.setFont(label);
        const QRectF name = p.boundingRect(QRectF(0, 0, labelWidth - 2 * pad, height),
                                           Qt::AlignLeft | Qt::TextWordWrap, field.label);
        // The row is as tall as the taller of its two cells, plus padding above and below.
        const qreal row = std::max(value.height(), name.height()) + 2 * pad;
        // Only the label cell is shaded. Both cells get the grey frame.
        p.fillRect(QRectF(0, y, labelWidth, row), QColor(236, 236, 236));
        p.setPen(frame);
        p.drawRect(QRectF(0, y, labelWidth, row));
        p.drawRect(QRectF(labelWidth, y, valueWidth, row));
        // The pen goes back to black after the frame, so the text is not drawn in grey.
        p.setPen(Qt::black);
        p.drawText(QRectF(pad, y + pad, labelWidth - 2 * pad, row - 2 * pad),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, field.label);
        p.setFont(valueFont);
        p.drawText(QRectF(labelWidth + pad, y + pad, valueWidth - 2 * pad, row - 2 * pad),
                   valueFlags(field.value), field.value);
        y += row;
    }

    // Signatures under the table.
    p.setFont(body);
    // Leaves four body lines of space between the table and the first signature line.
    y += 4 * bodyMetrics.height();
    const QString line = QStringLiteral("______________________");
    p.drawText(QRectF(0, y, width, bodyMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("ProgrammingReport", "Программирование выполнил: %1")
                   .arg(line));
    // The second signature line sits two and a half body lines below the first.
    y += 2.5 * bodyMetrics.height();
    p.drawText(
        QRectF(0, y, width, bodyMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QCoreApplication::translate("ProgrammingReport", "Радиостанцию получил: %1").arg(line));
    // The result of end() tells the caller whether the painting finished on the device.
    return p.end();
}
