#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "operations/ConfigDiff.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The differences between what a radio holds and a configuration, one row each: where
// (a channel's slot, the settings, the range set, a flag's caption), the configuration
// file's field name, the radio's value and the configuration's value, in the order the
// comparison gives them. Shown after a comparison with a radio, offering "Записать", and for
// the changes a write is making, only to be read.
class DifferencesWindow : public QDialog {
    Q_OBJECT
public:
    enum class Purpose {
        Compare,     // the radio against the configuration in hand; accept() means "write it"
        PlannedWrite // the radio's tables as read against what a write sends
    };

    // writeAllowed: "Записать" can be pressed (Compare only).
    DifferencesWindow(const ConfigDiff& diff, Purpose purpose, bool writeAllowed,
                      QWidget* parent = nullptr);

    // Where a difference is: "Ячейка 5", "Настройки", "Диапазон частот", "Название флага 0".
    static QString Place(const ConfigDifference& difference);
    // One of its values as shown ("-": an empty slot).
    static QString Value(const ConfigDifference& difference, const std::string& value);

    QLabel* Summary = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* WriteButton = nullptr; // Compare only
    QPushButton* CloseButton = nullptr;

private:
    QString SummaryText(const ConfigDiff& diff, Purpose purpose) const;
};
