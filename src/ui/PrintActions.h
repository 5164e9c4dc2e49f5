#pragma once

#include <QObject>
#include <functional>

class HistoryActions;
class QAction;
class QDialog;
class QPrinter;
class TForm1;

// Printing: "Файл → Печать…" and "Файл → Предварительный просмотр…" of the channel list as
// the grid shows it, and "Радиостанция → Отчёт о программировании…" of the last write or
// restore of the session (a preview that prints it or saves it as PDF through the print
// dialog). The pages are painted by the report subsystem; this class only wires them to Qt's
// print dialogs.
class PrintActions : public QObject {
    Q_OBJECT
public:
    PrintActions(TForm1& window, HistoryActions& history);

    QAction* ActionPrint = nullptr;   // "Печать…", Ctrl+P
    QAction* ActionPreview = nullptr; // "Предварительный просмотр…"
    QAction* ActionReport = nullptr; // "Отчёт о программировании…", enabled after a write

    // Paints the channel list on the printer (the print dialog's choice, the preview's pages).
    void PrintChannelList(QPrinter& printer);
    // Paints the report of the last write or restore on the printer.
    void PrintReport(QPrinter& printer);

    // When set, runs the dialogs instead of exec() (tests): returns the dialog's result.
    std::function<int(QDialog& dialog)> dialogHook;

private:
    void Print();
    void Preview();
    void ShowReport();
    int Run(QDialog& dialog);

    TForm1& window_;
    HistoryActions& history_;
};
