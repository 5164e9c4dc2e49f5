/*
 * A modal picker for one backup from a list. SetBackups copies the entries and fills one table row
 * per entry in the same order, so a row number indexes backups_ directly, and Chosen maps the
 * selected row back to its entry. Restore is enabled only while a row is selected, and a double
 * click on a row accepts. The caller reads Chosen after exec() returns.
 */
#include "ui/FormRestore.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormRestore::TFormRestore(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormRestore"));
    setWindowTitle(tr("Восстановление из резервной копии"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Резервные копии подключённой станции:"));
    layout->addWidget(label);

    TableBackups = new QTableWidget(0, 3);
    TableBackups->setObjectName(QStringLiteral("TableBackups"));
    TableBackups->setHorizontalHeaderLabels(
        {tr("Дата и время"), tr("Программирований"), tr("Каналов")});
    TableBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    TableBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableBackups->verticalHeader()->hide();
    TableBackups->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableBackups->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(TableBackups);

    auto* buttons = new QDialogButtonBox;
    ButtonRestore = buttons->addButton(tr("Восстановить"), QDialogButtonBox::AcceptRole);
    ButtonRestore->setObjectName(QStringLiteral("ButtonRestore"));
    ButtonCancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(TableBackups, &QTableWidget::itemSelectionChanged, this, &TFormRestore::UpdateButtons);
    // Accepts only when a row is selected, the same rule that enables Restore.
    connect(TableBackups, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (Chosen() != nullptr) {
            accept();
        }
    });
    resize(460, 320);
    // Starts disabled, as the table is still empty.
    UpdateButtons();
}

void TFormRestore::SetBackups(const std::vector<BackupEntry>& backups) {
    backups_ = backups;
    TableBackups->clearContents();
    TableBackups->setRowCount(static_cast<int>(backups_.size()));
    auto known = [](int value) {
        // Negative counts show as "?": -1 gives "?", and 0 gives "0".
        return value >= 0 ? QString::number(value) : QStringLiteral("?");
    };
    for (int row = 0; row < static_cast<int>(backups_.size()); ++row) {
        const BackupEntry& e = backups_[static_cast<size_t>(row)];
        TableBackups->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(e.dateTime)));
        TableBackups->setItem(row, 1, new QTableWidgetItem(known(e.programmingCount)));
        TableBackups->setItem(row, 2, new QTableWidgetItem(known(e.usedChannels)));
    }
    if (!backups_.empty()) {
        // Preselects the first backup; selectRow triggers UpdateButtons through
        // itemSelectionChanged, and the call below also covers an empty list.
        TableBackups->selectRow(0);
    }
    UpdateButtons();
}

const BackupEntry* TFormRestore::Chosen() const {
    const QList<QTableWidgetItem*> selected = TableBackups->selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    // Whole rows are selected, so any selected item's row names the entry; the bounds check
    // rejects rows that backups_ does not cover.
    const int row = selected.first()->row();
    if (row < 0 || row >= static_cast<int>(backups_.size())) {
        return nullptr;
    }
    // Points into backups_ and stays valid until the next SetBackups replaces the vector.
    return &backups_[static_cast<size_t>(row)];
}

void TFormRestore::UpdateButtons() {
    ButtonRestore->setEnabled(Chosen() != nullptr);
}
