/*
 * Each test builds its own main window through MakeWindow, which passes messages_ to
 * MakeTestWindow so the messages the window reports land there, and answers every file dialog with
 * chosenFile_, so triggering the Open action loads whatever file the test has just written with
 * PlanFile. init gives every test a new temporary directory and clears both members, so no message
 * or chosen file carries over from one test to the next. The first test follows the menu items and
 * status label through a load, a rejected plan, an unreadable plan and a close, then makes a
 * second window to see the all-tables switch remembered. The second test writes to a
 * SimulatedRadioPort and reads the result from the progress window's driver.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "files/RangeListFile.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "support/SimulatedRadioPort.h"
#include "ui/FleetPlanActions.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"

// The desktop program's fleet plan: its menu items and status-bar note, a write that gives
// the radio its row while the window keeps the template, and a radio the plan does not list.
class TestFleetPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Messages the window reports, in order; tests check their count and text, so each test starts
    // with it empty.
    QStringList messages_;
    // The path every file dialog of a window made by MakeWindow returns; it is read when the
    // dialog is requested, so a test sets it just before triggering an action.
    QString chosenFile_;

    // The lambda captures this, not the current path, so later changes to chosenFile_ reach a
    // window that already exists.
    std::unique_ptr<TForm1> MakeWindow(int port) {
        auto w = MakeTestWindow(dir_->path(), port, &messages_);
        w->fileDialogHook = [this](const TForm1::FileDialogRequest&) { return chosenFile_; };
        return w;
    }

    // The temporary ofstream is closed at the end of the statement, so the file is complete on
    // disk before the path is returned; a file of the same name is overwritten.
    QString PlanFile(const char* name, const std::string& text) {
        const QString path = dir_->path() + QLatin1Char('/') + QLatin1String(name);
        std::ofstream(path.toStdString()) << text;
        return path;
    }

    // Found by object name; null if the status bar has no such label, which the first test checks
    // before using it.
    static QLabel* PlanStatus(TForm1& w) {
        return w.StatusBar->findChild<QLabel*>(QStringLiteral("FleetPlanStatus"));
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    // Replacing the pointer deletes the previous test's directory and its files.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_.clear();
        chosenFile_.clear();
    }

    void menuItemsLoadAndCloseAPlanShownInTheStatusBar() {
        {
            auto w = MakeWindow(0);
            QMenu* file = MenuNamed(*w, QStringLiteral("Файл"));
            QVERIFY(file != nullptr);
            QVERIFY(file->actions().contains(w->FleetPlan->OpenAction));
            QVERIFY(file->actions().contains(w->FleetPlan->CloseAction));
            QCOMPARE(w->FleetPlan->OpenAction->text(), QStringLiteral("Открыть план парка…"));
            QCOMPARE(w->FleetPlan->CloseAction->text(), QStringLiteral("Закрыть план парка"));
            // With no plan loaded, Close is disabled and the status label is hidden.
            QVERIFY(!w->FleetPlan->CloseAction->isEnabled());
            QVERIFY(PlanStatus(*w) != nullptr);
            QVERIFY(!PlanStatus(*w)->isVisible());

            // The switch that writes every table: in "Установки", off at first, remembered.
            QMenu* setup = MenuNamed(*w, QStringLiteral("Установки"));
            QVERIFY(setup->actions().contains(w->FleetPlan->AllTablesAction));
            QVERIFY(w->FleetPlan->AllTablesAction->isCheckable());
            QVERIFY(!w->FleetPlan->AllTablesAction->isChecked());
            w->FleetPlan->AllTablesAction->setChecked(true);

            // A semicolon-separated plan with two data rows, so the label reports 2 stations.
            chosenFile_ = PlanFile("fleet.csv", "Serial;ID\n170001;5\n170002;6\n");
            w->FleetPlan->OpenAction->trigger();
            QVERIFY(w->FleetPlan->Loaded());
            QVERIFY(w->FleetPlan->CloseAction->isEnabled());
            QVERIFY(PlanStatus(*w)->isVisible());
            QCOMPARE(PlanStatus(*w)->text(), QStringLiteral("План парка: fleet.csv (станций: 2)"));

            // A plan with problems is not loaded; they are listed, the loaded plan stays.
            chosenFile_ = PlanFile("bad.csv", "Serial,ID\n1,300\nx,1\n");
            w->FleetPlan->OpenAction->trigger();
            QCOMPARE(messages_.size(), 1);
            QVERIFY(messages_[0].startsWith(
                QStringLiteral("План парка «bad.csv» не загружен: в нём найдены ошибки.\n"
                               "строка 2, столбец «ID», значение «300»: вне допустимых значений "
                               "(допустимо: от 0 до 254)\nстрока 3, столбец «Serial»")));
            QCOMPARE(PlanStatus(*w)->text(), QStringLiteral("План парка: fleet.csv (станций: 2)"));
            // A plan that cannot be read: the reason after the sentence's start.
            QVERIFY(!w->FleetPlan->Load(dir_->path() + "/missing.csv"));
            // The prefix "План парка не прочитан: " is 24 characters long, so a longer message
            // proves that a reason follows it.
            QCOMPARE(messages_.size(), 2);
            QVERIFY2(messages_[1].startsWith(QStringLiteral("План парка не прочитан: ")) &&
                         messages_[1].size() > 24,
                     qPrintable(messages_[1]));

            // Closing clears the plan, hides the label and disables Close again.
            w->FleetPlan->CloseAction->trigger();
            QVERIFY(!w->FleetPlan->Loaded());
            QVERIFY(!PlanStatus(*w)->isVisible());
            QVERIFY(!w->FleetPlan->CloseAction->isEnabled());
        }
        // The first window was destroyed when its block closed, so a checked switch here shows
        // that the state was stored, not shared; unchecking it restores the starting state.
        auto w = MakeWindow(0);
        QVERIFY(w->FleetPlan->AllTablesAction->isChecked());
        w->FleetPlan->AllTablesAction->setChecked(false);
    }

    void aWriteGivesTheRadioItsRowAndRefusesARadioNotInThePlan() {
        SimulatedRadioPort radio; // serial 170001
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        w->channels.channels[5].freq_rx = 33012500;
        w->channels.channels[5].freq_tx = 33012500;
        // Template values chosen to differ from the plan's 42 and 12, so both the log line and the
        // unchanged settings show which values went where.
        w->settings.ID = 3;
        w->settings.Volume = 4;
        QVERIFY(w->FleetPlan->Load(PlanFile("fleet.csv", "Serial,ID,Volume\n170001,42,12\n")));
        WriteAndClose(*w);
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QVERIFY2(w->FormProgress->LogLines().contains(
                     QStringLiteral("Из плана парка (строка 2): ID=42, Volume=12.")),
                 qPrintable(w->FormProgress->LogLines().join(QLatin1Char('\n'))));
        QCOMPARE(w->FormProgress->driver.AppliedPlan().row, 1);
        // The window keeps showing the template.
        QCOMPARE(w->settings.ID, 3);
        QCOMPARE(w->settings.Volume, 4);
        QVERIFY(messages_.isEmpty());
        // The count after the first write, so the refused write below can be shown to add none.
        const unsigned written = radio.TablesWritten();

        // This plan lists only 170002, so the radio's serial 170001 is missing and the write must
        // be refused before any table is written.
        QVERIFY(w->FleetPlan->Load(PlanFile("other.csv", "Serial,ID\n170002,1\n")));
        WriteAndClose(*w);
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Refused);
        QCOMPARE(radio.TablesWritten(), written);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0], QStringLiteral("Станции с серийным номером 170001 нет в плане парка "
                                              "«other.csv». Запись не выполнена, станция не "
                                              "изменена."));

        // Without a plan the write is the template's again.
        w->FleetPlan->Unload();
        // Cleared so the emptiness check below covers only the write made without a plan.
        messages_.clear();
        WriteAndClose(*w);
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QVERIFY(w->FormProgress->driver.AppliedPlan().Empty());
        QVERIFY(messages_.isEmpty());
    }
};

QTEST_MAIN(TestFleetPlan)
#include "tst_fleet_plan.moc"
