/*
 * A modal chooser for one entry in a list of frequency-range texts. The caller passes CP1251
 * strings and the index to preselect to Fill, runs the dialog, and reads SelectedIndex afterwards.
 * The window's height is fixed to the layout's size hint, so it can only grow in width.
 */
#include "ui/FormFreqRange.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/Cp1251.h"

TFormFreqRange::TFormFreqRange(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Диапазон частот"));
    ComboBoxRanges = new QComboBox(this);
    ComboBoxRanges->setObjectName(QStringLiteral("ComboBoxRanges"));
    ComboBoxRanges->setEditable(false);
    ComboBoxRanges->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ButtonOk = new QPushButton(tr("Выбрать"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(tr("Отменить"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ComboBoxRanges);
    layout->addLayout(buttons);

    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Resizable in width only.
    setMinimumWidth(250);
    // Taken after the layout is built, so the hint covers both the combo and the button row.
    const int height = sizeHint().height();
    setMinimumHeight(height);
    setMaximumHeight(height);
    resize(250, height);
}

void TFormFreqRange::Fill(const std::vector<std::string>& texts, int current) {
    ComboBoxRanges->clear();
    for (const std::string& text : texts) {
        ComboBoxRanges->addItem(QString::fromStdString(Cp1251ToUtf8(text)));
    }
    // An index outside the list, e.g. 5 for three texts or -1, leaves nothing selected, and
    // SelectedIndex then returns -1.
    ComboBoxRanges->setCurrentIndex(current >= 0 && current < ComboBoxRanges->count() ? current
                                                                                      : -1);
}

int TFormFreqRange::SelectedIndex() const {
    return ComboBoxRanges->currentIndex();
}

void TFormFreqRange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the list on every show, so the arrow keys change the choice at once.
    ComboBoxRanges->setFocus();
}
