/*
 * Drives a test main window through its print, preview and programming-report actions and checks
 * the PDF files they produce. Each test builds a fresh window under a per-test temporary directory
 * and fills channel slots directly. It then installs a dialogHook that answers the print or
 * preview dialog by pointing its printer at a PDF file, and triggers the action. The PDF is turned
 * back into layout text with PdfText and searched for expected strings, column order and slot
 * numbers, while PdfPageSize gives the page orientation. The two report tests first run a write
 * against a SimulatedRadioPort, with the history store pointed at a SQLite file, and wait for the
 * report action to become enabled.
 */
#include <QAction>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "PdfText.h"
#include "files/AtomicFile.h"
#include "files/RangeListFile.h"
#include "store/OperationRecordBuilder.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "support/SimulatedRadioPort.h"
#include "ui/ChannelGrid.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/FormRestore.h"
#include "ui/HistoryActions.h"
#include "ui/MainWindow.h"
#include "ui/PrintActions.h"

// "Файл → Печать…", "Файл → Предварительный просмотр…" and "Радиостанция → Отчёт о
// программировании…", printed to PDF files through Qt's own print paths and read back with
// pdftotext.
class TestPrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Each window keeps its files under the current test's temporary directory. Tests that talk to
    // no radio pass port 0, and the report tests pass the simulated port's number.
    std::unique_ptr<TForm1> MakeWindow(int port) { return MakeTestWindow(dir_->path(), port); }

    // The print dialog answered "Печать" with its PDF output chosen.
    static std::function<int(QDialog&)> PrintDialogToPdf(const QString& pdf) {
        // The path is captured by value because the hook runs later, when the action opens its
        // dialog. Any dialog other than a QPrintDialog is rejected, so an unexpected dialog prints
        // nothing.
        return [pdf](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (print == nullptr)
                return int(QDialog::Rejected);
            // Giving QPrinter an output file name with a .pdf suffix selects PDF output, so
            // accepting writes to that file instead of a device.
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
    }

    // The preview's own "print" button, its printer turned to a PDF file.
    static std::function<int(QDialog&)> PreviewToPdf(const QString& pdf) {
        return [pdf](QDialog& dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            // The preview widget is looked up among the dialog's children because its print()
            // renders the pages through the preview's own printer, with no nested print dialog.
            auto* pages = dialog.findChild<QPrintPreviewWidget*>();
            if (preview == nullptr || pages == nullptr)
                return int(QDialog::Rejected);
            // The file name must be set before print(), or the pages would go to whatever output
            // the printer had.
            preview->printer()->setOutputFileName(pdf);
            pages->print();
            return int(QDialog::Accepted);
        };
    }

    // Writes frequencies straight into the window's channel table without touching the grid. The
    // slot indexes the table, so slot 150 is the 151st entry.
    static void UseChannel(TForm1& w, int slot, int32_t rx, int32_t tx) {
        w.channels.channels[static_cast<size_t>(slot)].freq_rx = rx;
        w.channels.channels[static_cast<size_t>(slot)].freq_tx = tx;
    }

    // Where the first line holding word has it: with pdftotext's layout, its column.
    static int Column(const QString& text, const QString& word) {
        // Only the first line holding the word counts, so its offset there is the result. It
        // returns -1 when no line holds the word.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.contains(word))
                return int(line.indexOf(word));
        }
        return -1;
    }

    // Whether the PDF's first page is wider than high.
    static bool Landscape(const QString& pdf) {
        // Reads the two leading numbers of PdfPageSize's text as width and height. For example,
        // "842 x 595" yields true and "595 x 842" yields false.
        static const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+)"));
        const QRegularExpressionMatch m =
            size.match(QString::fromStdString(PdfPageSize(pdf.toStdString())));
        // When there is no match the result is false, so an unreadable size counts as portrait.
        return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
    }

    // The slot numbers that begin lines of the printed table (the slot column comes first).
    static QStringList PrintedSlots(const QString& text) {
        QStringList found;
        // Two or three digits after optional leading spaces, followed by whitespace. So "00", "02"
        // and "150" match, while a one-digit number or a number glued to other text does not.
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d{2,3})\\s"));
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line);
            if (m.hasMatch())
                found << m.captured(1);
        }
        return found;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    // Each test gets a new temporary directory, so PDFs, saved files and stores from one test
    // never reach the next. Replacing the pointer removes the previous directory.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    // Checks where the three actions sit, their captions, and that the report starts disabled.
    void theMenusHoldThePrintItems() {
        auto w = MakeWindow(0);
        const QList<QAction*> file = MenuNamed(*w, QStringLiteral("Файл"))->actions();
        QVERIFY(file.contains(w->Printing->ActionPrint));
        QVERIFY(file.contains(w->Printing->ActionPreview));
        QCOMPARE(w->Printing->ActionPrint->text(), QStringLiteral("Печать…"));
        QCOMPARE(w->Printing->ActionPreview->text(), QStringLiteral("Предварительный просмотр…"));
        QVERIFY(MenuNamed(*w, QStringLiteral("Радиостанция"))
                    ->actions()
                    .contains(w->Printing->ActionReport));
        QCOMPARE(w->Printing->ActionReport->text(), QStringLiteral("Отчёт о программировании…"));
        QVERIFY(!w->Printing->ActionReport->isEnabled()); // no write in this session yet
    }

    void theChannelListIsPrintedAsTheGridShowsIt() {
        auto w = MakeWindow(0);
        UseChannel(*w, 0, 33012500, 33012500);
        UseChannel(*w, 2, 41912500, 40000000);
        UseChannel(*w, 150, 48500000, 0);
        // has_block0 marks the configuration as read from a radio, which makes the header print
        // the serial number. It is cleared at the end to check that the number disappears.
        w->info.has_block0 = true;
        w->info.serial_number = 170042;
        w->info.radio_type = "ZV-1";
        const QString saved = dir_->path() + "/district.xml";
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return saved; };
        // The hook returns the path instead of showing a file dialog, which gives the printed
        // header a file name.
        w->FileSaveAs1Execute();
        QCOMPARE(w->CurrentFile(), saved);
        // The squelch column hidden, the power column moved in front of the channel number.
        w->DrawGridChannels->SetColumnHidden(6, true);
        w->DrawGridChannels->MoveColumn(7, 1);

        const QString pdf = dir_->path() + "/list.pdf";
        w->Printing->dialogHook = PrintDialogToPdf(pdf);
        // The PDF is read right after trigger, so the dialog hook and the printing finish inside
        // it.
        w->Printing->ActionPrint->trigger();
        const QString text = QString::fromStdString(PdfText(pdf.toStdString()));
        QVERIFY2(!text.isEmpty(), "no PDF");
        // Frequencies are printed grouped by thousands, so 33012500 appears as "33 012 500". Slot
        // 2 has different rx and tx and shows both with Rx:/Tx: prefixes. Slot 150 has tx 0, so
        // only its Rx part is checked.
        for (const QString& part :
             {QStringLiteral("district.xml"), QStringLiteral("170042"), QStringLiteral("ZV-1"),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
              QStringLiteral("Страница 1 из 1"), QStringLiteral("33 012 500"),
              QStringLiteral("Rx: 41 912 500"), QStringLiteral("Tx: 40 000 000"),
              QStringLiteral("Rx: 48 500 000")})
            QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
        // "Порог" is the header of the hidden column, and hidden columns are left out of the
        // printout.
        QVERIFY2(!text.contains(QStringLiteral("Порог")), qPrintable(text));
        // The columns in the grid's order, left to right.
        QStringList order = {QStringLiteral("Ячейка"), QStringLiteral("Мощность"),
                             QStringLiteral("Номер"), QStringLiteral("Полоса"),
                             QStringLiteral("Рабочая")};
        // Each header must lie left of the next one. With column 7 moved to position 1, "Мощность"
        // has to fall between "Ячейка" and "Номер".
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(Column(text, order[i - 1]) < Column(text, order[i]), qPrintable(text));
        // Only the three filled slots are printed, so empty slots are skipped.
        QCOMPARE(PrintedSlots(text), QStringList({"00", "02", "150"}));

        // A radio's serial number is printed only when the configuration came from one.
        w->info.has_block0 = false;
        // Prints again over the same file, and the new PDF must no longer hold the serial.
        w->Printing->ActionPrint->trigger();
        QVERIFY(!QString::fromStdString(PdfText(pdf.toStdString())).contains("170042"));
    }

    void aLongListRunsOverPagesAndTheWidthChoosesTheOrientation() {
        auto w = MakeWindow(0);
        // 200 filled slots, each 12 500 above the previous one, so every row differs and the table
        // needs more than one page.
        for (int slot = 0; slot < 200; ++slot)
            UseChannel(*w, slot, 33012500 + 12500 * slot, 33012500 + 12500 * slot);
        const QString pdf = dir_->path() + "/preview.pdf";
        w->Printing->dialogHook = PreviewToPdf(pdf);
        w->Printing->ActionPreview->trigger();
        const std::string text = PdfText(pdf.toStdString());
        // The first page's "Страница 1 из N" gives the total N, and the last page must then read
        // "Страница N из N".
        const QRegularExpression pages(QStringLiteral("Страница 1 из (\\d+)"));
        const QRegularExpressionMatch m = pages.match(QString::fromStdString(text));
        QVERIFY2(m.hasMatch(), text.c_str());
        const int count = m.captured(1).toInt();
        QVERIFY(count > 1);
        QVERIFY(
            QString::fromStdString(text).contains(QStringLiteral("Страница %1 из %1").arg(count)));
        // All 200 rows print exactly once across the pages.
        QCOMPARE(PrintedSlots(QString::fromStdString(text)).size(), qsizetype(200));
        // Every column: wider than a portrait page.
        QVERIFY2(Landscape(pdf), PdfPageSize(pdf.toStdString()).c_str());

        // A few columns fit across a portrait page.
        for (int column = 2; column < ChannelGrid::ColumnCount; ++column)
            w->DrawGridChannels->SetColumnHidden(column, column != 3);
        // Every column from 2 onward is hidden except column 3, so only columns 0, 1 and 3 remain,
        // which is narrow enough for a portrait A4 page.
        w->Printing->ActionPreview->trigger();
        QVERIFY2(!Landscape(pdf), PdfPageSize(pdf.toStdString()).c_str());
        QVERIFY(PdfPageSize(pdf.toStdString()).find("A4") != std::string::npos);
    }

    void theReportOfAWriteComesFromTheHistoryStore() {
        const QString storeFile = dir_->path() + "/history.sqlite";
        // The history store is pointed at a SQLite file in this test's directory for the window
        // and its write. It is unset once the write is recorded, so later tests are unaffected.
        qputenv("ZORVEX_STORE", ("sqlite:" + storeFile).toUtf8());
        SimulatedRadioPort radio;
        // A failed start reports the port's own error text.
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        UseChannel(*w, 5, 33012500, 33012500);
        const QString saved = dir_->path() + "/report-district.xml";
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return saved; };
        w->FileSaveAs1Execute();
        QVERIFY(!w->Printing->ActionReport->isEnabled());
        WriteAndClose(*w);
        // The report action becomes enabled only once a write has been recorded in this session.
        // The wait allows up to 40 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(w->Printing->ActionReport->isEnabled(), 40000);
        qunsetenv("ZORVEX_STORE");

        const QString pdf = dir_->path() + "/report.pdf";
        w->Printing->dialogHook = PreviewToPdf(pdf);
        w->Printing->ActionReport->trigger();
        const QString text = QString::fromStdString(PdfText(pdf.toStdString()));
        // The SHA-256 is computed from the saved file itself, so the report must carry the hash of
        // the configuration that was actually written.
        for (const QString& part :
             {QStringLiteral("Отчёт о программировании радиостанции"), QStringLiteral("170001"),
              QStringLiteral("report-district.xml"),
              QString::fromStdString(FileSha256(saved.toStdString())),
              QStringLiteral("каналы 0–99"), QStringLiteral("пройдена"),
              QStringLiteral("выполнено успешно"), QStringLiteral("store:1"),
              QStringLiteral("zorvex-prog"), QStringLiteral("Запись в журнале")})
            QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
    }

    void theReportOfARestoreNamesTheBackupBroughtBack() {
        qputenv("ZORVEX_STORE", ("sqlite:" + dir_->path() + "/restore.sqlite").toUtf8());
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        UseChannel(*w, 5, 33012500, 33012500);
        WriteAndClose(*w); // the backup of the empty radio
        QTRY_VERIFY_WITH_TIMEOUT(w->Printing->ActionReport->isEnabled(), 40000);
        QString folder;
        // Picks the first backup row, records its folder for the later check, and arranges for the
        // progress form to close when it finishes.
        w->restoreDialogHook = [&](TFormRestore& dialog) {
            dialog.TableBackups->selectRow(0); // the backup folder
            folder = QString::fromStdString(PathText(dialog.Chosen()->folder));
            CloseProgressWhenDone(*w);
            return int(QDialog::Accepted);
        };
        // Every confirmation question is answered yes, so the restore runs without a modal prompt.
        w->questionHook = [](const QString&) { return true; };
        w->ActionRestore->trigger();
        // Waits until no modal is open and the driver has finished in restore mode, so the report
        // describes the restore and not the earlier write.
        QTRY_VERIFY_WITH_TIMEOUT(!w->modalBusy && w->FormProgress->driver.Finished() &&
                                     w->FormProgress->driver.mode == MODE_RESTORE,
                                 40000);
        qunsetenv("ZORVEX_STORE");
        QVERIFY(!folder.isEmpty());

        const QString pdf = dir_->path() + "/restore.pdf";
        w->Printing->dialogHook = PreviewToPdf(pdf);
        w->Printing->ActionReport->trigger();
        const QString text = QString::fromStdString(PdfText(pdf.toStdString()));
        for (const QString& part :
             {QStringLiteral("Отчёт о восстановлении радиостанции"),
              QStringLiteral("восстановление из резервной копии"), QFileInfo(folder).fileName(),
              QStringLiteral("выполнено успешно")})
            QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
        // Unlike the write report, a restore report carries no SHA-256 line.
        QVERIFY2(!text.contains(QStringLiteral("SHA-256")), qPrintable(text));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
