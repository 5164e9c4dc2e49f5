/*
 * Shows a ConfigDiff as a modal list: a summary label above a read-only four-column table with one
 * row per difference, and a button box below. One dialog serves both comparing with the radio and
 * previewing a write. The purpose picks the title, the last column's heading, the summary wording
 * and whether a Write button exists. Place, Value and SummaryText turn each difference and the
 * whole diff into text. exec returns Accepted only through the Write button.
 */
#include "ui/DifferencesWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/BoundaryText.h"
#include "ui/FlagCaptionText.h"

DifferencesWindow::DifferencesWindow(const ConfigDiff& diff, Purpose purpose, bool writeAllowed,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DifferencesWindow"));
    setWindowTitle(purpose == Purpose::Compare ? tr("Сравнение с радиостанцией")
                                               : tr("Изменения при записи"));
    Summary = new QLabel(SummaryText(diff, purpose), this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);

    // The row count is set up front so the loop fills rows by index; an empty diff gives a
    // zero-row table, which is hidden below.
    Table = new QTableWidget(static_cast<int>(diff.items.size()), 4, this);
    Table->setObjectName(QStringLiteral("DifferencesTable"));
    Table->setHorizontalHeaderLabels(
        {tr("Где"), tr("Поле"), tr("В радиостанции"),
         purpose == Purpose::Compare ? tr("В конфигурации") : tr("Будет записано")});
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->horizontalHeader()->setStretchLastSection(true);
    int row = 0;
    for (const ConfigDifference& d : diff.items) {
        // Stored text is CP1251 bytes converted for display; before fills the radio column, and
        // after fills the configuration or to-be-written column.
        const QString cells[] = {Place(d), FromCp1251(d.field), Value(d, d.before),
                                 Value(d, d.after)};
        for (int column = 0; column < 4; ++column)
            Table->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    Table->resizeColumnsToContents();
    Table->setVisible(!diff.Empty());

    auto* buttons = new QDialogButtonBox(this);
    if (purpose == Purpose::Compare) {
        // Only a Compare dialog gets an accepting button; a PlannedWrite dialog has Close alone,
        // so in the shown code it can only be rejected.
        WriteButton = buttons->addButton(tr("Записать"), QDialogButtonBox::AcceptRole);
        WriteButton->setObjectName(QStringLiteral("WriteButton"));
        // Disabling the button keeps Accepted out of reach when the caller does not allow writing.
        WriteButton->setEnabled(writeAllowed);
    }
    CloseButton = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true); // Enter writes nothing
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Table, 1);
    // With the table hidden, the stretch keeps the summary at the top and the buttons at the
    // bottom of the shorter 140-pixel window.
    if (diff.Empty())
        layout->addStretch(1);
    layout->addWidget(buttons);
    resize(640, diff.Empty() ? 140 : 400);
}

QString DifferencesWindow::Place(const ConfigDifference& d) {
    switch (d.kind) {
    case ConfigDifference::Kind::Channel:
        return tr("Ячейка %1").arg(d.slot);
    case ConfigDifference::Kind::Setting:
        return tr("Настройки");
    case ConfigDifference::Kind::RangeSet:
        return tr("Диапазон частот");
    case ConfigDifference::Kind::FlagCaption:
        return tr("Название флага %1").arg(d.slot);
    }
    // Reached only for a kind value outside the four cases, which gets an empty place.
    return QString();
}

QString DifferencesWindow::Value(const ConfigDifference& d, const std::string& value) {
    // A flag's caption the program gave it is shown in the program's language, as the
    // channel editor shows it.
    return d.kind == ConfigDifference::Kind::FlagCaption ? ShownFlagCaption(value)
                                                         : FromCp1251(value);
}

QString DifferencesWindow::SummaryText(const ConfigDiff& diff, Purpose purpose) const {
    // A planned write reports only what changes, while Compare also puts the total count of
    // differences ahead of the channel and setting counts.
    if (purpose == Purpose::PlannedWrite) {
        if (diff.Empty())
            return tr("Запись ничего не меняет в радиостанции.");
        return tr("Будет изменено каналов: %1, параметров настроек: %2.")
            .arg(diff.ChangedChannels())
            .arg(diff.ChangedSettings());
    }
    if (diff.Empty())
        return tr("Радиостанция содержит ту же конфигурацию, что и открытая: различий нет.");
    return tr("Различий: %1 (каналов: %2, параметров настроек: %3).")
        .arg(static_cast<int>(diff.items.size()))
        .arg(diff.ChangedChannels())
        .arg(diff.ChangedSettings());
}
