#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "files/RangeListFile.h"
#include "model/Cp1251.h"
#include "model/FlagCaptions.h"
#include "model/SettingsFields.h"
#include "operations/ConfigDiff.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "support/SimulatedRadioPort.h"
#include "ui/DifferencesWindow.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"

namespace {

using Rows = QList<QStringList>;

Rows RowsOf(const DifferencesWindow& list) {
    Rows rows;
    for (int r = 0; r < list.Table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < list.Table->columnCount(); ++c)
            row << list.Table->item(r, c)->text();
        rows << row;
    }
    return rows;
}

// The rows a list of the differences must show, straight from the comparison.
Rows RowsOf(const ConfigDiff& diff) {
    Rows rows;
    for (const ConfigDifference& d : diff.items)
        rows << QStringList{
            DifferencesWindow::Place(d), QString::fromStdString(Cp1251ToUtf8(d.field)),
            DifferencesWindow::Value(d, d.before), DifferencesWindow::Value(d, d.after)};
    return rows;
}

// The configuration in hand as it stands, to tell later whether anything of it moved.
struct HandCopy {
    explicit HandCopy(TForm1& w)
        : channels(std::make_unique<ChannelsContext>(w.channels)), settings(w.settings),
          captions(w.FormChan->Captions()), rangeCount(w.channels.ranges.Count()),
          rangeIndex(w.channels.ranges.currentIndex()), unsaved(w.HasUnsavedChanges()),
          identified(w.info.has_block0) {}

    // Empty when w holds the same configuration still.
    QString ChangesIn(TForm1& w) const {
        const FlagCaptions now = w.FormChan->Captions();
        const ConfigView before{channels.get(), &settings, &captions};
        const ConfigView after{&w.channels, &w.settings, &now};
        const ConfigDiff diff = CompareConfigs(before, after);
        if (!diff.Empty())
            return QString::fromStdString(Cp1251ToUtf8(DifferenceLine(diff.items.front())));
        if (w.channels.ranges.Count() != rangeCount ||
            w.channels.ranges.currentIndex() != rangeIndex)
            return QStringLiteral("range list");
        if (w.HasUnsavedChanges() != unsaved)
            return QStringLiteral("unsaved state");
        if (w.info.has_block0 != identified)
            return QStringLiteral("information page");
        return QString();
    }

    std::unique_ptr<ChannelsContext> channels;
    SettingsContext settings;
    FlagCaptions captions;
    int rangeCount;
    int rangeIndex;
    bool unsaved;
    bool identified;
};

// A channel in slot 5 the default range set takes.
void PutChannel(TForm1& w) {
    Channel& c = w.channels.channels[5];
    c.freq_rx = 41012500;
    c.freq_tx = 41012500;
    c.number = 5;
}

// Changes one settings field the radio's settings table carries.
QString ChangeSetting(TForm1& w) {
    for (const SettingField& field : SettingFields()) {
        if (field.kind != SettingKind::Number || field.minimum >= field.maximum ||
            field.fromVersion > 0x0100)
            continue;
        const int32_t value = GetSettingValue(w.settings, field);
        SetSettingValue(w.settings, field, value == field.minimum ? field.maximum : field.minimum);
        return QString::fromLatin1(field.name);
    }
    return QString();
}

} // namespace

// "Сравнить с радиостанцией…": the list of differences, what the comparison leaves alone, and
// "Показать изменения" of a write.
class TestCompareWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    std::unique_ptr<TForm1> MakeWindow(int port) { return MakeTestWindow(dir_->path(), port); }

    // Runs the comparison; `onList` sees the list of differences, which is closed after it
    // unless `onList` closed it. False when no list came.
    static bool Compare(TForm1& w, std::function<void(DifferencesWindow&)> onList) {
        bool listed = false;
        CloseProgressWhenDone(w); // only needed when the read fails: it closes itself
        OnNextModalOtherThan(
            w.FormProgress,
            [&](QWidget* modal) {
                auto* list = qobject_cast<DifferencesWindow*>(modal);
                if (list == nullptr)
                    return;
                listed = true;
                onList(*list);
                if (list->isVisible())
                    list->reject();
            },
            40000);
        w.findChild<QAction*>(QStringLiteral("ActionCompare"))->trigger();
        return listed;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void menuHoldsTheComparison() {
        auto w = MakeWindow(0);
        QMenu* radio = MenuNamed(*w, QStringLiteral("Радиостанция"));
        QVERIFY(radio != nullptr);
        auto* compare = w->findChild<QAction*>(QStringLiteral("ActionCompare"));
        QVERIFY(compare != nullptr);
        QVERIFY(radio->actions().contains(compare));
        QCOMPARE(compare->text(), QStringLiteral("Сравнить с радиостанцией…"));
    }

    // Channel, settings, range set and flag captions all differ: the list shows exactly what
    // the comparison of a read of the same radio with the configuration in hand finds, and
    // neither the radio nor the configuration in hand changes.
    void listsExactlyTheDifferencesAndChangesNothing() {
        SimulatedRadioPort::Options options;
        options.rangeBegin = 40000000; // not the default set the window has chosen
        options.rangeEnd = 45000000;
        SimulatedRadioPort radio(options);
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        PutChannel(*w);
        const QString setting = ChangeSetting(*w);
        QVERIFY(!setting.isEmpty());
        FlagCaptions custom = DefaultFlagCaptions();
        custom[2] = "Custom2";
        w->FormChan->SetCaptions(custom);
        const HandCopy hand(*w);

        // What the radio holds, read the ordinary way by a second window.
        auto reader = MakeWindow(radio.ComNumber());
        CloseProgressWhenDone(*reader);
        reader->ActionRead->trigger();
        QCOMPARE(reader->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        const FlagCaptions radioCaptions = reader->FormChan->Captions();
        const FlagCaptions handCaptions = w->FormChan->Captions();
        const ConfigView radioView{&reader->channels, &reader->settings, &radioCaptions};
        const ConfigView handView{&w->channels, &w->settings, &handCaptions};
        const ConfigDiff expected =
            CompareConfigs(radioView, handView, WholeScope(radioView, handView));
        const unsigned readsBefore = radio.ReadRequests();

        Rows shown;
        QString summary;
        bool offered = false;
        QVERIFY(Compare(*w, [&](DifferencesWindow& list) {
            shown = RowsOf(list);
            summary = list.Summary->text();
            offered = list.WriteButton != nullptr;
        }));
        QCOMPARE(shown, RowsOf(expected));
        QVERIFY(offered);
        QCOMPARE(summary, QStringLiteral("Различий: %1 (каналов: %2, параметров настроек: %3).")
                              .arg(expected.items.size())
                              .arg(expected.ChangedChannels())
                              .arg(expected.ChangedSettings()));
        // Every kind of difference is there.
        for (const auto& [place, field] :
             {std::pair{QStringLiteral("Ячейка 5"), QStringLiteral("freq_rx")},
              std::pair{QStringLiteral("Настройки"), setting},
              std::pair{QStringLiteral("Диапазон частот"), QString()},
              std::pair{QStringLiteral("Название флага 2"), QString()}}) {
            bool found = false;
            for (const QStringList& row : shown)
                found = found || (row[0] == place && row[1] == field);
            QVERIFY2(found, qPrintable(place + QLatin1Char(' ') + field));
        }
        QVERIFY(shown.contains(QStringList{QStringLiteral("Название флага 2"), QString(),
                                           QStringLiteral("Ф2"), QStringLiteral("Custom2")}));
        // The radio was read, nothing written; the configuration in hand is as it was.
        QVERIFY(radio.ReadRequests() > readsBefore);
        QCOMPARE(radio.TablesWritten(), 0u);
        QCOMPARE(hand.ChangesIn(*w), QString());
        QVERIFY(w->FormProgress->ChangesButton->isHidden()); // a read plans no changes
    }

    void radioHoldingTheConfigurationSaysSo() {
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        CloseProgressWhenDone(*w);
        w->ActionRead->trigger();
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);

        QString summary;
        int rows = -1;
        QVERIFY(Compare(*w, [&](DifferencesWindow& list) {
            summary = list.Summary->text();
            rows = list.Table->rowCount();
        }));
        QCOMPARE(rows, 0);
        QCOMPARE(summary, QStringLiteral("Радиостанция содержит ту же конфигурацию, что и "
                                         "открытая: различий нет."));
    }

    // "Записать" in the list writes the usual way; after the write "Показать изменения" lists
    // the changes it planned, with nothing to write from there.
    void writeFromTheListAndShowItsChanges() {
        SimulatedRadioPort radio;
        QVERIFY2(radio.Start(), radio.Error().c_str());
        auto w = MakeWindow(radio.ComNumber());
        QVERIFY(w->ActionBackupBeforeWrite->isChecked());
        PutChannel(*w);

        Rows compared;
        Rows planned;
        Rows plannedShown;
        bool plannedOffersWrite = true;
        bool buttonShown = false;
        bool written = false;
        QVERIFY(Compare(*w, [&](DifferencesWindow& list) {
            compared = RowsOf(list);
            QVERIFY(list.WriteButton->isEnabled());
            // The write's progress window: once it has ended, "Показать изменения".
            OnNextModal(
                [&](QWidget*) {
                    TFormProgress& progress = *w->FormProgress;
                    written = QTest::qWaitFor([&] { return progress.driver.Finished(); }, 30000);
                    buttonShown = progress.ChangesButton->isVisible();
                    planned = RowsOf(progress.driver.PlannedChanges());
                    OnNextModalOtherThan(&progress, [&](QWidget* modal) {
                        if (auto* shown = qobject_cast<DifferencesWindow*>(modal)) {
                            plannedShown = RowsOf(*shown);
                            plannedOffersWrite = shown->WriteButton != nullptr;
                        }
                        qobject_cast<QDialog*>(modal)->reject();
                    });
                    QTest::mouseClick(progress.ChangesButton, Qt::LeftButton);
                    progress.reject();
                },
                40000);
            QTest::mouseClick(list.WriteButton, Qt::LeftButton);
        }));
        QVERIFY(written);
        QCOMPARE(w->FormProgress->driver.mode, int32_t(MODE_WRITE));
        QCOMPARE(w->FormProgress->driver.Outcome(), OperationOutcome::Succeeded);
        QVERIFY(radio.TablesWritten() > 0u);
        QVERIFY(buttonShown);
        QVERIFY(!planned.isEmpty());
        QCOMPARE(plannedShown, planned);
        QVERIFY(!plannedOffersWrite);
        // The channel the list showed is among the changes the write made.
        bool channelPlanned = false;
        for (const QStringList& row : planned)
            channelPlanned =
                channelPlanned || (row[0] == QStringLiteral("Ячейка 5") && compared.contains(row));
        QVERIFY(channelPlanned);
        // The next operation plans no changes: the button goes.
        CloseProgressWhenDone(*w);
        w->ActionGetInfo->trigger();
        QVERIFY(w->FormProgress->driver.Finished());
        QVERIFY(w->FormProgress->ChangesButton->isHidden());
    }
};

QTEST_MAIN(TestCompareWindow)
#include "tst_compare_window.moc"
