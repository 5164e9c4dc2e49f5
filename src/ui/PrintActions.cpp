/*
 * Wires the "Печать…", "Предварительный просмотр…" and "Отчёт о программировании…" actions to Qt
 * print and preview dialogs, each on an A4 high-resolution printer. The channel list is collected
 * from the main window (current file name, radio identity when block 0 is known, the grid's
 * visible columns and displayed slots) and handed to ChannelSheetPrinter. The report comes from
 * HistoryActions and is painted by PrintProgrammingReport. Preview dialogs pull their pages
 * through paintRequested, which calls the same painting methods as printing. Every dialog goes
 * through Run, so a test can set dialogHook and answer it without a modal loop.
 */
#include "ui/PrintActions.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "report/ChannelSheet.h"
#include "report/ProgrammingReport.h"
#include "ui/BoundaryText.h"
#include "ui/ChannelGrid.h"
#include "ui/HistoryActions.h"
#include "ui/MainWindow.h"

namespace {

// A printer on A4 (the sheets are laid out for it), in the printer's own resolution.
void PrepareA4(QPrinter& printer) {
    // Only the page size is set; orientation and margins stay at the printer's defaults and can
    // still be changed in the dialog.
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

// The three actions are children of this object, and this object is a child of the window, so all
// of them are deleted with the window.
PrintActions::PrintActions(TForm1& window, HistoryActions& history)
    : QObject(&window), window_(window), history_(history) {
    ActionPrint = new QAction(tr("Печать…"), this);
    ActionPrint->setObjectName(QStringLiteral("ActionPrint"));
    ActionPrint->setShortcut(QKeySequence::Print);
    connect(ActionPrint, &QAction::triggered, this, &PrintActions::Print);
    ActionPreview = new QAction(tr("Предварительный просмотр…"), this);
    ActionPreview->setObjectName(QStringLiteral("ActionPreview"));
    connect(ActionPreview, &QAction::triggered, this, &PrintActions::Preview);
    ActionReport = new QAction(tr("Отчёт о программировании…"), this);
    ActionReport->setObjectName(QStringLiteral("ActionReport"));
    // The report action starts disabled when the session has no write or restore yet. It is
    // enabled once reportReady fires and is never disabled again here.
    ActionReport->setEnabled(history.HasReport());
    connect(ActionReport, &QAction::triggered, this, &PrintActions::ShowReport);
    // Using ActionReport as the context object disconnects the lambda if the action is deleted
    // first.
    connect(&history, &HistoryActions::reportReady, ActionReport,
            [this] { ActionReport->setEnabled(true); });
}

int PrintActions::Run(QDialog& dialog) {
    // With no hook, the dialog runs its own modal loop. The result is QDialog::Accepted or
    // Rejected, or whatever the hook returns.
    return dialogHook ? dialogHook(dialog) : dialog.exec();
}

// Every call builds a fresh sheet, so a preview refresh reflects the grid as it is at that moment.
void PrintActions::PrintChannelList(QPrinter& printer) {
    ChannelSheet sheet;
    const QString file = window_.CurrentFile();
    // Only the file name, without its folder, goes in the heading. An unsaved configuration leaves
    // the file name empty.
    if (!file.isEmpty())
        sheet.heading.fileName = QFileInfo(file).fileName();
    // The radio the configuration last came from or went to.
    if (window_.info.has_block0) {
        sheet.heading.serial = window_.info.serial_number;
        sheet.heading.radioType = FromCp1251(window_.info.radio_type);
    }
    // The date is the day of printing, not the file's date.
    sheet.heading.date = QDate::currentDate();
    const ChannelGrid& grid = *window_.DrawGridChannels;
    // Columns follow the grid's current order, and hidden ones are skipped. A user who moved or
    // hid columns gets the same layout on paper.
    for (int column : grid.ColumnOrder()) {
        if (!grid.IsColumnHidden(column))
            sheet.columns.push_back(column);
    }
    // The same slots the grid displays, in its order, so a filtered or sorted view prints as
    // shown.
    sheet.slotList = grid.DisplayedSlots();
    ChannelSheetPrinter(sheet, window_.channels, window_.painter).Print(printer);
}

void PrintActions::PrintReport(QPrinter& printer) {
    // Without a report nothing is painted, and the printer receives an empty job.
    if (history_.HasReport())
        PrintProgrammingReport(printer, history_.LastReport());
}

void PrintActions::Print() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareA4(printer);
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(tr("Печать списка каналов"));
    // The list is painted only after the user accepts the dialog. Cancelling prints nothing.
    if (Run(dialog) == QDialog::Accepted)
        PrintChannelList(printer);
}

void PrintActions::Preview() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareA4(printer);
    QPrintPreviewDialog dialog(&printer, &window_);
    dialog.setWindowTitle(tr("Предварительный просмотр списка каналов"));
    // The preview dialog emits paintRequested each time it lays out its pages and again when the
    // user prints from it. Each time, the channel list is repainted onto the printer it passes.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintChannelList(*target); });
    Run(dialog);
}

void PrintActions::ShowReport() {
    // Guards against the action being triggered while no report exists, since it may be invoked
    // directly.
    if (!history_.HasReport())
        return;
    QPrinter printer(QPrinter::HighResolution);
    PrepareA4(printer);
    // The same title serves as the printer's document name and the dialog's caption.
    printer.setDocName(ReportTitle(history_.LastReport()));
    QPrintPreviewDialog dialog(&printer, &window_);
    dialog.setWindowTitle(ReportTitle(history_.LastReport()));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintReport(*target); });
    Run(dialog);
}
