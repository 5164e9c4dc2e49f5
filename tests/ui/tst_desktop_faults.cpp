// The desktop program's smaller faults: where the keyboard focus goes, long problem lists,
// what a failed write's window says, the editor's texts, the names file dialogs suggest, and
// display numbers shown twice after a paste.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "files/RangeListFile.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "support/SimulatedRadioPort.h"
#include "ui/ChannelGrid.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/FormRestore.h"
#include "ui/MainWindow.h"
#include "ui/ProblemListDialog.h"

namespace {

void Use(Channel& channel, int32_t f, int number) {
    channel.freq_rx = channel.freq_tx = f;
    channel.number = number;
}

} // namespace

class TestDesktopFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList messages_;

    std::unique_ptr<TForm1> MakeWindow(bool hookMessages = true) {
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_->path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        w->FormComPort->SetPortSource([] { return std::vector<SystemPort>{}; });
        if (hookMessages) {
            w->messageBoxHook = [this](QMessageBox::Icon, const QString&, const QString& text) {
                messages_.push_back(text);
            };
        }
        w->unsavedChangesHook = [] { return TForm1::UnsavedChoice::Discard; };
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
        return w;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_.clear();
    }

    // After every kind of radio operation the keys reach the grid again, even when the
    // focus was elsewhere before (here: on the status bar's neighbour, the tab bar).
    void focusReturnsToTheGridAfterEachOperation_data() {
        QTest::addColumn<QString>("operation");
        for (const char* name : {"identify", "read", "write", "restore"})
            QTest::newRow(name) << name;
    }
    void focusReturnsToTheGridAfterEachOperation() {
        QFETCH(QString, operation);
        auto w = MakeWindow();
        w->FormProgress->SetPortNumber(0); // no port: the operation fails at once
        w->PageControl->tabBar()->setFocus();
        QTRY_VERIFY(!w->DrawGridChannels->hasFocus());
        CloseProgressWhenDone(*w);
        if (operation == "identify")
            w->ActionGetInfo->trigger();
        else if (operation == "read")
            w->ActionRead->trigger();
        else if (operation == "write")
            w->ActionWrite->trigger();
        else
            w->ActionRestore->trigger();
        QTRY_VERIFY(w->DrawGridChannels->hasFocus());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->DrawGridChannels));
    }

    // The editor opens on its first field (the receive band) every time, wherever the focus
    // was left at the last closing; its Cancel button speaks Russian.
    void editorOpensOnItsFirstField() {
        auto w = MakeWindow();
        auto* band = w->FormChan->findChild<QComboBox*>(QStringLiteral("ComboBoxBandRx"));
        auto* ok = w->FormChan->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
        auto* cancel = w->FormChan->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
        QVERIFY(band && ok && cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        for (int opening = 0; opening < 2; ++opening) {
            bool onBand = false;
            OnNextModal([&](QWidget* modal) {
                (void)QTest::qWaitFor([&] { return band->hasFocus(); }, 5000);
                onBand = band->hasFocus();
                ok->setFocus(); // left on OK, as a mouse user would
                static_cast<QDialog*>(modal)->reject();
            });
            w->ActionEditChannel->trigger();
            QVERIFY2(onBand, qPrintable(QStringLiteral("opening %1").arg(opening + 1)));
        }
    }

    // A long problem list is a window that fits the screen, scrolls, can be resized and
    // copies the whole list; nothing is imported.
    void longProblemListScrollsAndCopies() {
        auto w = MakeWindow(false);
        QByteArray csv = "Slot;Rx MHz\r\n";
        for (int slot = 0; slot < 150; ++slot)
            csv += QByteArray::number(slot) + ";999\r\n";
        const QString path = dir_->path() + "/bad.csv";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return path; };
        QString copied;
        int lines = 0;
        bool fits = false;
        bool resizable = false;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<ProblemListDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            const QRect screen = dialog->screen()->availableGeometry();
            fits = dialog->frameGeometry().height() <= screen.height() &&
                   dialog->width() <= screen.width();
            resizable = dialog->isSizeGripEnabled() && dialog->minimumHeight() < dialog->height();
            lines = dialog->List()->document()->blockCount();
            dialog->CopyButton()->click();
            copied = QGuiApplication::clipboard()->text();
            dialog->accept();
        });
        w->FileImportCsv->trigger();
        QVERIFY(fits);
        QVERIFY(resizable);
        QCOMPARE(lines, 150);
        QVERIFY(
            copied.startsWith(QStringLiteral("Каналы не загружены: в списке найдены ошибки.\n")));
        QCOMPARE(copied.count(QLatin1Char('\n')), 150);
        QVERIFY(!w->channels.channels[0].IsUsed());
    }

    // A message box is wide enough for its whole caption.
    void messageBoxTitleIsNotCutShort() {
        QMessageBox box(QMessageBox::Information, TForm1::ApplicationTitle(), QStringLiteral("Ок"),
                        QMessageBox::Ok);
        TForm1::FitTitle(box);
        box.show();
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY(box.width() > fm.horizontalAdvance(TForm1::ApplicationTitle()));
        box.close();
    }

    // The verdict a write's bar and caption carry.
    void failedWriteSaysSo_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("unwritten");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("write succeeded")
            << int(MODE_WRITE) << int(OperationOutcome::Succeeded) << 0 << "";
        QTest::newRow("slots 100-199 left")
            << int(MODE_WRITE) << int(OperationOutcome::Succeeded) << 3 << "не все каналы записаны";
        QTest::newRow("verify failed") << int(MODE_WRITE) << int(OperationOutcome::VerifyFailed)
                                       << 0 << "проверка не пройдена";
        QTest::newRow("cut off") << int(MODE_WRITE) << int(OperationOutcome::LinkError) << 0
                                 << "ошибка";
        QTest::newRow("restore closed")
            << int(MODE_RESTORE) << int(OperationOutcome::Cancelled) << 0 << "прервано";
        QTest::newRow("read failed")
            << int(MODE_READ) << int(OperationOutcome::LinkError) << 0 << "";
    }
    void failedWriteSaysSo() {
        QFETCH(int, mode);
        QFETCH(int, outcome);
        QFETCH(int, unwritten);
        QFETCH(QString, verdict);
        QCOMPARE(TFormProgress::Verdict(mode, static_cast<OperationOutcome>(outcome), unwritten),
                 verdict);
    }
    void failedWriteKeepsItsPercentAndSaysFailed() {
        auto w = MakeWindow();
        w->FormProgress->SetPortNumber(0);
        QString title, label;
        OnNextModal([&](QWidget*) {
            (void)QTest::qWaitFor([&] { return w->FormProgress->driver.Finished(); }, 30000);
            title = w->FormProgress->windowTitle();
            label = w->FormProgress->StatusBar->Label();
            w->FormProgress->reject();
        });
        w->ActionWrite->trigger();
        QCOMPARE(title, QStringLiteral("Запись — ошибка"));
        QCOMPARE(label, QStringLiteral("70 % — ошибка"));
        QCOMPARE(w->FormProgress->StatusBar->Verdict(), QStringLiteral("ошибка"));
        // The next operation starts with a plain bar and caption again.
        OnNextModal([&](QWidget*) {
            title = w->FormProgress->windowTitle();
            w->FormProgress->reject();
        });
        w->ActionRead->trigger();
        QCOMPARE(title, QStringLiteral("Чтение ..."));
    }

    // Open and Save name the file type alike; Save and the exports suggest a name from the
    // radio's serial number and the date.
    void fileDialogsNameTheTypeAlikeAndSuggestANames() {
        auto w = MakeWindow();
        std::vector<TForm1::FileDialogRequest> asked;
        w->fileDialogHook = [&](const TForm1::FileDialogRequest& request) {
            asked.push_back(request);
            return QString();
        };
        w->FileOpen1->trigger();
        w->FileSaveAs1->trigger();
        w->info.has_block0 = true;
        w->info.serial_number = 170001;
        w->FileSaveAs2->trigger();
        w->FileExportCsv->trigger();
        QCOMPARE(asked.size(), size_t(4));
        QCOMPARE(asked[0].filter, asked[1].filter);
        QVERIFY(asked[0].suggestedName.isEmpty());
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(asked[1].suggestedName, QStringLiteral("radio_%1.xml").arg(today));
        QCOMPARE(asked[2].suggestedName, QStringLiteral("170001_%1.xlsx").arg(today));
        QCOMPARE(asked[3].suggestedName, QStringLiteral("170001_%1.csv").arg(today));
    }

    // The real save dialog proposes the suggested name and opens wide enough for names and
    // columns, within the screen.
    void saveDialogProposesTheNameAndIsWide() {
        auto w = MakeWindow();
        w->fileDialogHook = nullptr;
        QString proposed;
        QSize size;
        QRect screen;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog) {
                proposed = dialog->selectedFiles().value(0);
                size = dialog->size();
                screen = dialog->screen()->availableGeometry();
            }
            modal->close();
        });
        w->FileSaveAs1->trigger();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY2(proposed.endsWith(QStringLiteral("/radio_%1.xml").arg(today)),
                 qPrintable(proposed));
        QVERIFY2(size.width() >= std::min(900, screen.width() - 40),
                 qPrintable(QString::number(size.width())));
        QVERIFY(size.width() <= screen.width() && size.height() <= screen.height());
    }

    // The question before a backup overwrites a radio defaults to "Нет": Enter does nothing.
    void restoreQuestionDefaultsToNo() {
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow();
        w->FormProgress->SetPortNumber(radio.ComNumber());
        w->channels.channels[5].freq_rx = w->channels.channels[5].freq_tx = 33012500;
        CloseProgressWhenDone(*w);
        w->ActionWrite->trigger(); // leaves a backup of the empty radio
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        const unsigned written = radio.TablesWritten();

        bool defaultIsNo = false;
        bool asked = false;
        w->restoreDialogHook = [&](TFormRestore& dialog) {
            dialog.TableBackups->selectRow(0);
            OnNextModal([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                asked = box != nullptr;
                if (box) {
                    defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
                    QTest::keyClick(box, Qt::Key_Return);
                } else {
                    modal->close();
                }
            });
            return int(QDialog::Accepted);
        };
        w->ActionRestore->trigger(); // the identification closes by itself
        QVERIFY(asked);
        QVERIFY(defaultIsNo);
        QCOMPARE(radio.TablesWritten(), written); // nothing written back
        QCOMPARE(w->FormProgress->driver.mode, int32_t(MODE_IDENTIFY));
    }

    // Pasted channels keep their numbers; where a number now shows twice in a table the user
    // is offered free ones, and a number left twice is marked in the grid.
    void pastedNumbersShownTwiceAreOfferedFreeOnes_data() {
        QTest::addColumn<bool>("renumber");
        QTest::newRow("renumbered") << true;
        QTest::newRow("kept") << false;
    }
    void pastedNumbersShownTwiceAreOfferedFreeOnes() {
        QFETCH(bool, renumber);
        auto w = MakeWindow();
        QStringList questions;
        w->questionHook = [&](const QString& text) {
            questions << text;
            return renumber;
        };
        Use(w->channels.channels[0], 40000000, 0);
        Use(w->channels.channels[1], 40500000, 1);
        ChannelGrid* grid = w->DrawGridChannels;
        grid->selectSlots({0});
        w->CopySelectedChannels();
        grid->selectSlots({120}); // the other table numbers its own channels
        w->PasteChannels();
        QVERIFY(questions.isEmpty());
        QVERIFY(!grid->HasSharedNumber(120));
        grid->selectSlots({5});
        w->PasteChannels();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains(QStringLiteral("ячейки 5")), qPrintable(questions[0]));
        QCOMPARE(w->channels.channels[5].freq_rx, 40000000);
        QCOMPARE(w->channels.channels[5].number, renumber ? 2 : 0);
        QCOMPARE(grid->HasSharedNumber(5), !renumber);
        QCOMPARE(grid->HasSharedNumber(0), !renumber);
        // The paste, renumbering and all, is one step.
        QCOMPARE(w->EditUndo->text(), QStringLiteral("Отменить вставку канала 5"));
        w->EditUndo->trigger();
        QVERIFY(!w->channels.channels[5].IsUsed());
    }
};

QTEST_MAIN(TestDesktopFaults)
#include "tst_desktop_faults.moc"
