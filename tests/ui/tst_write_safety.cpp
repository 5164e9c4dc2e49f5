#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "files/BackupStore.h"
#include "files/RangeListFile.h"
#include "store/HistoryStore.h"
#include "store/OperationRecordBuilder.h"
#include "store/StoreLocation.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "support/SimulatedRadioPort.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/FormRestore.h"
#include "ui/HistoryActions.h"
#include "ui/HistoryWindow.h"
#include "ui/MainWindow.h"
#include "ui/StoreSettingsDialog.h"

// The main window's backup and verify items, the restore dialog, and what a write leaves
// unsaved.
class TestWriteSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList messages_;

    std::unique_ptr<TForm1> MakeWindow(int port) {
        return MakeTestWindow(dir_->path(), port, &messages_);
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_.clear();
    }

    void settingsItemsAreOnByDefaultAndRemembered() {
        {
            auto w = MakeWindow(0);
            QMenu* setup = MenuNamed(*w, QStringLiteral("Установки"));
            QVERIFY(setup != nullptr);
            QVERIFY(setup->actions().contains(w->ActionBackupBeforeWrite));
            QVERIFY(setup->actions().contains(w->ActionVerifyAfterWrite));
            QCOMPARE(w->ActionBackupBeforeWrite->text(),
                     QStringLiteral("Резервная копия перед записью"));
            QCOMPARE(w->ActionVerifyAfterWrite->text(), QStringLiteral("Проверка после записи"));
            QVERIFY(w->ActionBackupBeforeWrite->isCheckable());
            QVERIFY(w->ActionBackupBeforeWrite->isChecked());
            QVERIFY(w->ActionVerifyAfterWrite->isChecked());
            QVERIFY(MenuNamed(*w, QStringLiteral("Радиостанция"))
                        ->actions()
                        .contains(w->ActionRestore));
            w->ActionVerifyAfterWrite->setChecked(false);
        }
        auto w = MakeWindow(0);
        QVERIFY(w->ActionBackupBeforeWrite->isChecked());
        QVERIFY(!w->ActionVerifyAfterWrite->isChecked());
        w->ActionVerifyAfterWrite->setChecked(true);
    }

    void writeKeepsABackupThatTheRestoreDialogWritesBack() {
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->channels.channels[5].freq_rx = 33012500;
        w->channels.channels[5].freq_tx = 33012500;
        w->settings.Volume = 4;
        WriteAndClose(*w); // backup of the empty radio, then the configuration
        QVERIFY(w->FormProgress->LogLines().contains(
            QStringLiteral("Проверка записи: станция содержит записанные таблицы.")));
        w->channels.channels[5].freq_rx = 40000000;
        w->settings.Volume = 9;
        WriteAndClose(*w); // backup holding channel 5 at 33.0125 MHz
        QCOMPARE(ListBackups(DefaultBackupRoot(), 170001u).size(), size_t(2));

        int shown = 0;
        QString question;
        w->restoreDialogHook = [&](TFormRestore& dialog) {
            ++shown;
            // The two folders, then the same two backups kept in the history store.
            if (dialog.TableBackups->rowCount() != 4 || !dialog.ButtonRestore->isEnabled() ||
                !dialog.TableBackups->item(2, 0)->text().contains(QStringLiteral("store:")))
                return int(QDialog::Rejected);
            dialog.TableBackups->selectRow(0); // the newest
            CloseProgressWhenDone(*w);
            return int(QDialog::Accepted);
        };
        w->questionHook = [&](const QString& text) {
            question = text;
            return true;
        };
        // The identification window closes by itself once the radio has answered.
        w->ActionRestore->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->modalBusy && w->FormProgress->driver.Finished(), 40000);
        QCOMPARE(shown, 1);
        QVERIFY(question.startsWith(QStringLiteral("Записать в станцию резервную копию от ")));
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QCOMPARE(w->FormProgress->driver.mode, int32_t(MODE_RESTORE));
        // The grid shows what the radio holds again.
        QCOMPARE(w->channels.channels[5].freq_rx, 33012500);
        QCOMPARE(w->settings.Volume, 4);
        QVERIFY(!w->HasUnsavedChanges());
    }

    void theHistoryAndTheStoresBackupsServeAnotherBench() {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("ZORVEX_STORE", ("sqlite:" + dir_->path() + "/shared.sqlite").toUtf8());
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->channels.channels[5].freq_rx = 33012500;
        w->channels.channels[5].freq_tx = 33012500;
        w->settings.Volume = 4;
        WriteAndClose(*w);
        w->channels.channels[5].freq_rx = 40000000;
        w->settings.Volume = 9;
        WriteAndClose(*w); // its backup in the store holds channel 5 at 33.0125 MHz
        QVERIFY(w->FormProgress->LogLines().contains(
            QStringLiteral("Резервная копия сохранена в журнале: store:2")));

        // "Радиостанция → Журнал программирования…": the identified radio's records.
        QVERIFY(MenuNamed(*w, QStringLiteral("Радиостанция"))
                    ->actions()
                    .contains(w->History->ActionHistory));
        QStringList operations;
        w->History->dialogHook = [&](QWidget& dialog) {
            auto* history = qobject_cast<HistoryWindow*>(&dialog);
            if (history != nullptr) {
                for (int row = 0; row < history->TableRecords->rowCount(); ++row)
                    operations << history->TableRecords->item(row, 3)->text() + " " +
                                      history->TableRecords->item(row, 4)->text() + " " +
                                      history->TableRecords->item(row, 5)->text() + " " +
                                      history->TableRecords->item(row, 7)->text();
            }
            return int(QDialog::Rejected);
        };
        w->History->ActionHistory->trigger();
        QCOMPARE(operations, QStringList({QStringLiteral("запись 170001 выполнено store:2"),
                                          QStringLiteral("запись 170001 выполнено store:1")}));

        // Another bench: no backup folders, the same store.
        qputenv("XDG_DATA_HOME", (dir_->path() + "/bench2").toUtf8());
        w->restoreDialogHook = [&](TFormRestore& dialog) {
            if (dialog.TableBackups->rowCount() != 2)
                return int(QDialog::Rejected);
            dialog.TableBackups->selectRow(0); // the newest
            CloseProgressWhenDone(*w);
            return int(QDialog::Accepted);
        };
        w->questionHook = [](const QString&) { return true; };
        w->ActionRestore->trigger(); // the identification window closes by itself
        QTRY_VERIFY_WITH_TIMEOUT(!w->modalBusy && w->FormProgress->driver.Finished(), 40000);
        qputenv("XDG_DATA_HOME", dataHome);
        qunsetenv("ZORVEX_STORE");
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QCOMPARE(w->FormProgress->driver.mode, int32_t(MODE_RESTORE));
        QCOMPARE(w->channels.channels[5].freq_rx, 33012500);
        QCOMPARE(w->settings.Volume, 4);
    }

    void aWriteOfASavedFileNamesItAndItsBytesInTheHistory() {
        const QString storeFile = dir_->path() + "/files.sqlite";
        qputenv("ZORVEX_STORE", ("sqlite:" + storeFile).toUtf8());
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->channels.channels[5].freq_rx = 33012500;
        w->channels.channels[5].freq_tx = 33012500;
        const QString saved = dir_->path() + "/fleet.xml";
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return saved; };
        w->FileSaveAs1Execute();
        QCOMPARE(w->CurrentFile(), saved);
        QVERIFY(!w->HasUnsavedChanges());
        WriteAndClose(*w); // the configuration in hand is the file's
        w->settings.Volume = 9;
        WriteAndClose(*w); // a change since: no file stands for what was written
        qunsetenv("ZORVEX_STORE");
        StoreLocation location;
        std::string error;
        QVERIFY(ParseStoreLocation("sqlite:" + storeFile.toStdString(), location, error));
        const auto records = OpenHistoryStore(location)->Records(HistoryQuery{});
        QCOMPARE(records.size(), size_t(2));
        // Newest first.
        QCOMPARE(records[1].file, saved.toStdString());
        QCOMPARE(records[1].fileSha256, FileSha256(saved.toStdString()));
        QCOMPARE(records[1].fileSha256.size(), size_t(64));
        QCOMPARE(records[0].file, std::string());
    }

    // A write while the store cannot be reached: its record waits on this bench (the log and
    // the history window say so) and goes in with the next write that reaches the store.
    void aRecordWaitsOnTheBenchWhileTheStoreIsAway() {
        const QString away = dir_->path() + "/away"; // a file where the store's folder would be
        QFile blocker(away);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("ZORVEX_STORE", ("sqlite:" + away + "/history.sqlite").toUtf8());
        struct Unset {
            ~Unset() { qunsetenv("ZORVEX_STORE"); }
        } unset;
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        const auto history = [&w] {
            QStringList shown;
            w->History->dialogHook = [&shown](QWidget& dialog) {
                if (auto* h = qobject_cast<HistoryWindow*>(&dialog)) {
                    for (int row = 0; row < h->TableRecords->rowCount(); ++row)
                        shown << h->TableRecords->item(row, 0)->text().mid(19) + "|" +
                                     h->TableRecords->item(row, 3)->text();
                    shown << h->LabelStatus->text();
                }
                return int(QDialog::Rejected);
            };
            w->History->ActionHistory->trigger();
            return shown;
        };
        const auto lineStarting = [&w](const QString& start) {
            for (const QString& line : w->FormProgress->LogLines()) {
                if (line.startsWith(start))
                    return line;
            }
            return QString();
        };

        w->channels.channels[5].freq_rx = w->channels.channels[5].freq_tx = 33012500;
        WriteAndClose(*w);
        const QString waits = lineStarting(QStringLiteral("Журнал недоступен ("));
        QVERIFY2(waits.endsWith(QStringLiteral(
                     "); запись сохранена на этом рабочем месте и будет внесена при следующей "
                     "операции.")),
                 qPrintable(w->FormProgress->LogLines().join('\n')));
        QStringList shown = history();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QStringLiteral(" (ожидает)|запись"));
        QVERIFY2(shown[1].startsWith(QStringLiteral("Журнал недоступен: ")) &&
                     shown[1].endsWith(QStringLiteral(". Записей: 1")),
                 qPrintable(shown[1]));

        QVERIFY(blocker.remove());
        w->settings.Volume = 9;
        WriteAndClose(*w);
        QCOMPARE(lineStarting(QStringLiteral("Записи, ожидавшие")),
                 QStringLiteral("Записи, ожидавшие на этом рабочем месте, внесены в журнал: 1."));
        shown = history();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], QStringLiteral("|запись"));
        QCOMPARE(shown[1], QStringLiteral("|запись"));
        QCOMPARE(shown[2],
                 QStringLiteral("Журнал: sqlite:%1/history.sqlite. Записей: 2").arg(away));
    }

    void theStoresLocationIsShownAndRemembered() {
        auto w = MakeWindow(0);
        QVERIFY(MenuNamed(*w, QStringLiteral("Установки"))
                    ->actions()
                    .contains(w->History->ActionStoreSettings));
        const std::string before = w->History->StoreUrl();
        QStringList shown;
        w->History->dialogHook = [&](QWidget& dialog) {
            auto* d = qobject_cast<StoreSettingsDialog*>(&dialog);
            if (d == nullptr)
                return int(QDialog::Rejected);
            shown << d->LabelWhere->text();
            d->EditLocation->setText(QStringLiteral("ftp://server/zorvex"));
            shown << d->LabelWhere->text();
            d->EditLocation->setText(QStringLiteral("postgresql://tech:Pw-s3cret@server/zorvex"));
            shown << d->LabelWhere->text();
            d->EditLocation->setText(QStringLiteral("sqlite:/srv/zorvex/history.sqlite"));
            shown << d->LabelWhere->text();
            return int(QDialog::Accepted);
        };
        w->History->ActionStoreSettings->trigger();
        QCOMPARE(shown.size(), 4);
        QVERIFY2(shown[0].contains(QString::fromStdString(before.substr(7))), qPrintable(shown[0]));
        StoreLocation unused;
        std::string refusal;
        QVERIFY(!ParseStoreLocation("ftp://server/zorvex", unused, refusal));
        QCOMPARE(shown[1], QStringLiteral("Неверное место: ") + QString::fromStdString(refusal));
        QCOMPARE(shown[2], QStringLiteral("Журнал: сервер PostgreSQL "
                                          "postgresql://tech:***@server/zorvex"));
        QCOMPARE(shown[3], QStringLiteral("Журнал: файл /srv/zorvex/history.sqlite"));
        QCOMPARE(MakeWindow(0)->History->StoreUrl(), "sqlite:/srv/zorvex/history.sqlite");
        ImageSet images;
        QString error;
        QVERIFY(!w->History->StoreBackupImages("store:x", images, error));
        QCOMPARE(error, QStringLiteral("Резервная копия не прочитана: store:x"));
        // Back to the default.
        w->History->dialogHook = [](QWidget& dialog) {
            if (auto* d = qobject_cast<StoreSettingsDialog*>(&dialog))
                d->EditLocation->clear();
            return int(QDialog::Accepted);
        };
        w->History->ActionStoreSettings->trigger();
        QCOMPARE(w->History->StoreUrl(), before);
    }

    void slotsARadioCannotHoldStayUnsaved() {
        SimulatedRadioPort::Options options;
        options.channels2Version = 0;
        SimulatedRadioPort radio(options);
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->channels.channels[101].freq_rx = 40000000;
        w->channels.channels[101].freq_tx = 40000000;
        WriteAndClose(*w);
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QVERIFY(w->FormProgress->LogLines().contains(QStringLiteral(
            "Каналы 100-199 не записаны: в станции нет таблицы для них (каналов: 1).")));
        QVERIFY(w->HasUnsavedChanges());
        w->channels.channels[101].Reset();
        w->channels.channels[101].number = 1;
        QVERIFY(!w->HasUnsavedChanges());
    }

    void closingTheWindowDuringTheWriteSaysWhatTheRadioHolds() {
        // The radio takes the first write piece and then keeps silent, so the write cannot
        // end on its own before the close queued below: it is cut off however fast or slow
        // the machine is.
        SimulatedRadioPort::Options options;
        options.silentAfterWrites = 1;
        SimulatedRadioPort radio(options);
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->ActionVerifyAfterWrite->setChecked(false);
        // A channel the empty radio does not hold: more than the settings table to write.
        w->channels.channels[5].freq_rx = 33012500;
        w->channels.channels[5].freq_tx = 33012500;
        // The user closes the window as soon as the write has begun.
        OperationDriver& driver = w->FormProgress->driver;
        const auto repaint = driver.onProgress;
        bool closing = false;
        driver.onProgress = [&, repaint] {
            repaint();
            if (!closing && driver.state == STATE_WRITING && driver.RadioTouched()) {
                closing = true;
                QMetaObject::invokeMethod(
                    w->FormProgress, [&] { w->FormProgress->reject(); }, Qt::QueuedConnection);
            }
        };
        w->ActionWrite->trigger();
        driver.onProgress = repaint;
        QVERIFY(closing);
        w->ActionVerifyAfterWrite->setChecked(true);
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Cancelled);
        QVERIFY(w->FormProgress->LogLines().contains(QStringLiteral("Запись прервана!!!")));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].startsWith(QStringLiteral("Запись прервана. Станция может содержать "
                                                       "частично записанные таблицы.\nРезервная "
                                                       "копия: ")));
        // The box names the tables written completely, as the log does.
        const QString tables = messages_[0].section(QLatin1Char('\n'), -1);
        QVERIFY2(tables.startsWith(QStringLiteral("Записаны полностью: ")) ||
                     tables.startsWith(QStringLiteral("Ни одна таблица не записана полностью")),
                 qPrintable(tables));
        QVERIFY(w->FormProgress->LogLines().contains(tables));
    }

    void restoreDialogListsTheBackups() {
        TFormRestore dialog;
        QVERIFY(!dialog.ButtonRestore->isEnabled());
        BackupEntry a, b;
        a.dateTime = "2026-12-11 10:00:00";
        a.programmingCount = 4;
        a.usedChannels = 12;
        b.dateTime = "2026-12-10 09:00:00";
        b.usedChannels = -1;
        dialog.SetBackups({a, b});
        QCOMPARE(dialog.TableBackups->rowCount(), 2);
        QCOMPARE(dialog.TableBackups->item(0, 0)->text(), QStringLiteral("2026-12-11 10:00:00"));
        QCOMPARE(dialog.TableBackups->item(0, 1)->text(), QStringLiteral("4"));
        QCOMPARE(dialog.TableBackups->item(1, 2)->text(), QStringLiteral("?"));
        QVERIFY(dialog.ButtonRestore->isEnabled());
        QCOMPARE(dialog.Chosen()->dateTime, a.dateTime);
        dialog.TableBackups->selectRow(1);
        QCOMPARE(dialog.Chosen()->dateTime, b.dateTime);
    }
};

QTEST_MAIN(TestWriteSafety)
#include "tst_write_safety.moc"
