#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class TInfoContext;

// "Журнал программирования": the records of the history store, newest first, of the
// identified radio or of all radios, filtered by serial number and date; records still
// waiting on this bench are shown too.
class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    // info: the identified radio, whose serial number is the first filter (when known).
    HistoryWindow(std::string storeUrl, const TInfoContext* info, QWidget* parent = nullptr);

    // Reads the records again with the filters as set.
    void Refresh();

    QLineEdit* EditSerial = nullptr; // empty: all radios
    QCheckBox* CheckSince = nullptr;
    QDateEdit* EditSince = nullptr;
    QTableWidget* TableRecords = nullptr;
    QLabel* LabelStatus = nullptr;

private:
    std::string storeUrl_;
};
