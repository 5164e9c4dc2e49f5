/*
 * Shows the stored operation records in a dialog. The constructor builds a filter row (serial
 * number and an optional start day), a nine-column read-only table and a status label, then calls
 * Refresh once so the dialog opens with records listed. Refresh turns the filters into a
 * HistoryQuery, asks a new HistoryRecorder for the records and rewrites every row. The two helpers
 * in the anonymous namespace turn the stored operation and result keys into the texts the table
 * shows. Only the Показать button, Enter in the serial field and toggling the date box start a
 * Refresh; changing the date alone does not.
 */
#include "ui/HistoryWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/InfoContext.h"
#include "store/BenchIdentity.h"
#include "store/HistoryRecorder.h"

namespace {

// The result as the desktop program says it.
QString ResultText(const std::string& result) {
    // One row of the lookup pairs the key as stored in a record with the Russian source text.
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the translation happens
    // when the text is returned.
    struct Name {
        const char* key;
        const char* text;
    };
    static const Name names[] = {
        {"succeeded", QT_TRANSLATE_NOOP("HistoryWindow", "выполнено")},
        {"refused", QT_TRANSLATE_NOOP("HistoryWindow", "отказ")},
        {"link_error", QT_TRANSLATE_NOOP("HistoryWindow", "ошибка связи")},
        {"table_error", QT_TRANSLATE_NOOP("HistoryWindow", "ошибка в таблице")},
        {"port_not_opened", QT_TRANSLATE_NOOP("HistoryWindow", "порт не открыт")},
        {"cancelled", QT_TRANSLATE_NOOP("HistoryWindow", "прервано")},
        {"backup_failed", QT_TRANSLATE_NOOP("HistoryWindow", "резервная копия не сохранена")},
        {"verify_failed", QT_TRANSLATE_NOOP("HistoryWindow", "проверка не пройдена")},
    };
    // Keys must match in full; a key not in the table, such as "timeout", is shown exactly as
    // stored rather than dropped.
    for (const Name& n : names) {
        if (result == n.key) {
            return QCoreApplication::translate("HistoryWindow", n.text);
        }
    }
    return QString::fromStdString(result);
}

// Maps the four known operation keys to names and shows any other key verbatim; a dry run wraps
// the name in the "(пробная)" pattern, so "write" with dryRun shows as "запись (пробная)" in the
// Russian texts.
QString OperationText(const OperationRecord& r) {
    const QString name =
        r.operation == "identify" ? QCoreApplication::translate("HistoryWindow", "информация")
        : r.operation == "read"  ? QCoreApplication::translate("HistoryWindow", "чтение")
        : r.operation == "write" ? QCoreApplication::translate("HistoryWindow", "запись")
        : r.operation == "restore" ? QCoreApplication::translate("HistoryWindow", "восстановление")
                                   : QString::fromStdString(r.operation);
    return r.dryRun ? QCoreApplication::translate("HistoryWindow", "%1 (пробная)").arg(name) : name;
}

} // namespace

HistoryWindow::HistoryWindow(std::string storeUrl, const TInfoContext* info, QWidget* parent)
    : QDialog(parent), storeUrl_(std::move(storeUrl)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("Журнал программирования"));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Серийный номер:")));
    EditSerial = new QLineEdit;
    EditSerial->setObjectName(QStringLiteral("EditSerial"));
    EditSerial->setPlaceholderText(tr("все станции"));
    // The identified radio's serial number becomes the first filter only when block 0 was read and
    // the number is not 0xFFFFFFFF; otherwise the field stays empty, and the placeholder says that
    // all stations are listed.
    if (info != nullptr && info->has_block0 && info->serial_number != 0xFFFFFFFFu) {
        EditSerial->setText(QString::number(info->serial_number));
    }
    filters->addWidget(EditSerial);
    CheckSince = new QCheckBox(tr("начиная с"));
    CheckSince->setObjectName(QStringLiteral("CheckSince"));
    filters->addWidget(CheckSince);
    // The start day defaults to one month back, but Refresh reads it only while CheckSince is
    // ticked.
    EditSince = new QDateEdit(QDate::currentDate().addMonths(-1));
    EditSince->setObjectName(QStringLiteral("EditSince"));
    EditSince->setCalendarPopup(true);
    EditSince->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    filters->addWidget(EditSince);
    auto* show = new QPushButton(tr("Показать"));
    filters->addWidget(show);
    filters->addStretch(1);
    layout->addLayout(filters);

    // The nine columns are in the same order as the cells list that Refresh builds for each
    // record, so a new column needs its cell there too.
    TableRecords = new QTableWidget(0, 9);
    TableRecords->setObjectName(QStringLiteral("TableRecords"));
    TableRecords->setHorizontalHeaderLabels(
        {tr("Время (UTC)"), tr("Рабочее место"), tr("Пользователь"), tr("Операция"),
         tr("Серийный номер"), tr("Результат"), tr("Файл"), tr("Резервная копия"), tr("Ошибка")});
    TableRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRecords->verticalHeader()->hide();
    TableRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableRecords->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(TableRecords, 1);
    LabelStatus = new QLabel;
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    layout->addWidget(LabelStatus);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(show, &QPushButton::clicked, this, &HistoryWindow::Refresh);
    connect(EditSerial, &QLineEdit::returnPressed, this, &HistoryWindow::Refresh);
    connect(CheckSince, &QCheckBox::toggled, this, &HistoryWindow::Refresh);
    resize(900, 420);
    Refresh();
}

void HistoryWindow::Refresh() {
    HistoryQuery query;
    const QString serial = EditSerial->text().trimmed();
    if (!serial.isEmpty()) {
        bool ok = false;
        const qulonglong number = serial.toULongLong(&ok);
        // Text that is not a number, and any value of 0xFFFFFFFF or above, is refused: "12a" and
        // "4294967295" stop here, while "4294967294" passes. The early return leaves the table
        // showing the previous result.
        if (!ok || number >= 0xFFFFFFFFull) {
            LabelStatus->setText(tr("Серийный номер — число."));
            return;
        }
        query.serial = static_cast<uint32_t>(number);
    }
    // With the box ticked, the chosen day is passed as yyyy-MM-dd text and LocalDayStartUtc fills
    // query.sinceUtc; unticked, the query keeps its default.
    if (CheckSince->isChecked()) {
        LocalDayStartUtc(EditSince->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString(),
                         query.sinceUtc);
    }
    // A new recorder is made from the stored URL on each Refresh. When storeProblem comes back
    // non-empty, its text goes into the status line, and the records returned are still counted
    // and listed.
    HistoryRecorder recorder(storeUrl_);
    std::string storeProblem;
    const std::vector<OperationRecord> records = recorder.History(query, storeProblem);
    const QString count = QString::number(records.size());
    LabelStatus->setText(
        storeProblem.empty()
            ? tr("Журнал: %1. Записей: %2").arg(QString::fromStdString(recorder.Shown()), count)
            : tr("Журнал недоступен: %1. Записей: %2")
                  .arg(QString::fromUtf8(storeProblem.c_str()), count));
    // clearContents drops the old items, and setRowCount then sizes the table to one row per
    // record.
    TableRecords->clearContents();
    TableRecords->setRowCount(static_cast<int>(records.size()));
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
        const OperationRecord& r = records[static_cast<size_t>(row)];
        // Joins the first ten characters of timeUtc and the eight after the eleventh with a space;
        // the character between them is dropped.
        const QString when =
            QString::fromStdString(r.timeUtc.substr(0, 10) + " " + r.timeUtc.substr(11, 8));
        const QString time = r.waiting ? tr("%1 (ожидает)").arg(when) : when;
        const QStringList cells = {
            time,
            QString::fromStdString(r.bench),
            QString::fromStdString(r.user),
            OperationText(r),
            r.serial ? QString::number(*r.serial) : QStringLiteral("—"),
            ResultText(r.result),
            QString::fromStdString(r.file),
            r.backupId != 0 ? QString::fromStdString(StoredBackupId(r.backupId)) : QString(),
            QString::fromStdString(r.error)};
        for (int c = 0; c < cells.size(); ++c) {
            // The table takes ownership of each new item; an empty cell, such as a zero backup id,
            // still gets an item.
            TableRecords->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
    }
}
