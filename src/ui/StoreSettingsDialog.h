#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// "Журнал и резервные копии": where the history store is. Empty means the default
// (ZORVEX_STORE, else the bench's own SQLite file); the dialog shows where that is, with any
// password hidden.
class StoreSettingsDialog : public QDialog {
    Q_OBJECT
public:
    StoreSettingsDialog(const QString& location, QWidget* parent = nullptr);

    // The location entered (trimmed); empty for the default.
    QString Location() const;

    QLineEdit* EditLocation = nullptr;
    QLabel* LabelWhere = nullptr;

private:
    void ShowWhere();
};
