#include "ui/HistoryWindow.h"

#include <QCheckBox>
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
    struct Name {
        const char* key;
        const char* text;
    };
    static const Name names[] = {
        {"succeeded", "выполнено"},
        {"refused", "отказ"},
        {"link_error", "ошибка связи"},
        {"table_error", "ошибка в таблице"},
        {"port_not_opened", "порт не открыт"},
        {"cancelled", "прервано"},
        {"backup_failed", "резервная копия не сохранена"},
        {"verify_failed", "проверка не пройдена"},
    };
    for (const Name& n : names) {
        if (result == n.key) {
            return QString::fromUtf8(n.text);
        }
    }
    return QString::fromStdString(result);
}

QString OperationText(const OperationRecord& r) {
    QString text = r.operation == "identify"  ? QStringLiteral("информация")
                   : r.operation == "read"    ? QStringLiteral("чтение")
                   : r.operation == "write"   ? QStringLiteral("запись")
                   : r.operation == "restore" ? QStringLiteral("восстановление")
                                              : QString::fromStdString(r.operation);
    if (r.dryRun) {
        text += QStringLiteral(" (пробная)");
    }
    return text;
}

} // namespace

HistoryWindow::HistoryWindow(std::string storeUrl, const TInfoContext* info, QWidget* parent)
    : QDialog(parent), storeUrl_(std::move(storeUrl)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Журнал программирования"));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Серийный номер:")));
    EditSerial = new QLineEdit;
    EditSerial->setObjectName(QStringLiteral("EditSerial"));
    EditSerial->setPlaceholderText(QStringLiteral("все станции"));
    if (info != nullptr && info->has_block0 && info->serial_number != 0xFFFFFFFFu) {
        EditSerial->setText(QString::number(info->serial_number));
    }
    filters->addWidget(EditSerial);
    CheckSince = new QCheckBox(QStringLiteral("начиная с"));
    CheckSince->setObjectName(QStringLiteral("CheckSince"));
    filters->addWidget(CheckSince);
    EditSince = new QDateEdit(QDate::currentDate().addMonths(-1));
    EditSince->setObjectName(QStringLiteral("EditSince"));
    EditSince->setCalendarPopup(true);
    EditSince->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    filters->addWidget(EditSince);
    auto* show = new QPushButton(QStringLiteral("Показать"));
    filters->addWidget(show);
    filters->addStretch(1);
    layout->addLayout(filters);

    TableRecords = new QTableWidget(0, 9);
    TableRecords->setObjectName(QStringLiteral("TableRecords"));
    TableRecords->setHorizontalHeaderLabels(
        {QStringLiteral("Время (UTC)"), QStringLiteral("Рабочее место"),
         QStringLiteral("Пользователь"), QStringLiteral("Операция"),
         QStringLiteral("Серийный номер"), QStringLiteral("Результат"), QStringLiteral("Файл"),
         QStringLiteral("Резервная копия"), QStringLiteral("Ошибка")});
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
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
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
        if (!ok || number >= 0xFFFFFFFFull) {
            LabelStatus->setText(QStringLiteral("Серийный номер — число."));
            return;
        }
        query.serial = static_cast<uint32_t>(number);
    }
    if (CheckSince->isChecked()) {
        LocalDayStartUtc(EditSince->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString(),
                         query.sinceUtc);
    }
    HistoryRecorder recorder(storeUrl_);
    QString status = QStringLiteral("Журнал: ") + QString::fromStdString(recorder.Shown());
    std::string storeProblem;
    const std::vector<OperationRecord> records = recorder.History(query, storeProblem);
    if (!storeProblem.empty()) {
        status = QStringLiteral("Журнал недоступен: ") + QString::fromUtf8(storeProblem.c_str());
    }
    TableRecords->clearContents();
    TableRecords->setRowCount(static_cast<int>(records.size()));
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
        const OperationRecord& r = records[static_cast<size_t>(row)];
        const QString time =
            QString::fromStdString(r.timeUtc.substr(0, 10) + " " + r.timeUtc.substr(11, 8)) +
            (r.waiting ? QStringLiteral(" (ожидает)") : QString());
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
            TableRecords->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
    }
    LabelStatus->setText(status + QStringLiteral(". Записей: %1").arg(records.size()));
}
