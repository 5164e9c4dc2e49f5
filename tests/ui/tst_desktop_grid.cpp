// The channel grid as technicians expect it: the find field, rows to and from a spreadsheet
// through the clipboard, and inserting or deleting a slot with the following ones moving.

#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "files/ChannelCsv.h"
#include "files/RangeListFile.h"
#include "model/Cp1251.h"
#include "support/ModalHelpers.h"
#include "ui/ChannelGrid.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/GridActions.h"
#include "ui/GridFindBar.h"
#include "ui/MainWindow.h"

namespace {

void Use(Channel& channel, int32_t f, int number) {
    channel.freq_rx = channel.freq_tx = f;
    channel.number = number;
}

} // namespace

class TestDesktopGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList messages_;

    std::unique_ptr<TForm1> MakeWindow() {
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_->path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        w->FormComPort->SetPortSource([] { return std::vector<SystemPort>{}; });
        w->messageBoxHook = [this](QMessageBox::Icon, const QString&, const QString& text) {
            messages_.push_back(text);
        };
        w->unsavedChangesHook = [] { return TForm1::UnsavedChoice::Discard; };
        w->questionHook = [](const QString&) { return false; };
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
        // Slots 0..5 used at 40 MHz upwards, numbered as their slots.
        for (int slot = 0; slot < 6; ++slot)
            Use(w->channels.channels[static_cast<std::size_t>(slot)], 40000000 + slot * 500000,
                slot);
        w->RecordChange(QStringLiteral("изменение"));
        w->UndoStack->clear();
        return w;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_.clear();
    }

    // The find field marks what matches; Enter and Shift+Enter go to the next and previous
    // match, round the end; Esc closes it and clears the marks.
    void findMarksAndMovesToMatches() {
        auto w = MakeWindow();
        w->channels.channels[4].number = 1; // number 1 twice: slots 1 and 4
        ChannelGrid* grid = w->DrawGridChannels;
        QVERIFY(!w->FindBar->isVisible());
        QCOMPARE(w->EditFind->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        w->EditFind->trigger();
        QVERIFY(w->FindBar->isVisible());
        QLineEdit* field = w->FindBar->Field();
        QTest::keyClicks(field, "1");
        QCOMPARE(w->FindBar->Matches(), (std::vector<int>{1, 4}));
        QVERIFY(grid->IsMarked(1) && grid->IsMarked(4) && !grid->IsMarked(0));
        grid->setCurrentRow(1); // slot 0
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(grid->currentRow() - 1, 1);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(grid->currentRow() - 1, 4);
        QTest::keyClick(field, Qt::Key_Return); // round the end
        QCOMPARE(grid->currentRow() - 1, 1);
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid->currentRow() - 1, 4);

        field->clear();
        QTest::keyClicks(field, "41,5"); // MHz: slot 3
        w->EditFindNext->trigger();
        QCOMPARE(grid->currentRow() - 1, 3);
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!w->FindBar->isVisible());
        QVERIFY(!grid->IsMarked(3));
    }

    // "Только занятые ячейки" shows the used slots alone; a selection reaches only the rows
    // shown; slots and data stay as they were.
    void usedOnlyFilterShowsAndSelectsUsedSlotsAlone() {
        auto w = MakeWindow();
        Use(w->channels.channels[150], 47000000, 50);
        w->RecordChange(QStringLiteral("изменение"));
        ChannelGrid* grid = w->DrawGridChannels;
        const auto before = w->channels.channels;
        QCOMPARE(w->EditUsedOnly->text(), QStringLiteral("Только занятые ячейки"));
        w->EditUsedOnly->setChecked(true);
        QCOMPARE(grid->DisplayedSlots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 150}));
        // Shift+End from the first row: everything shown, nothing hidden.
        grid->setCurrentRow(1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(grid->currentRow(), 151);
        QCOMPARE(grid->selectedSlots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 150}));
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentRow() - 1, 5);
        // A click on the seventh row shown is slot 150.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->cellRect(0, 151).center());
        QCOMPARE(grid->selectedSlots(), std::vector<int>{150});
        QVERIFY(w->channels.channels == before);
        w->EditUsedOnly->setChecked(false);
        QCOMPARE(grid->DisplayedSlots().size(), size_t(200));
    }

    // A header click sorts the rows shown by that column, again reverses, the slot column goes
    // back to slot order; the order is remembered across a restart.
    void headerClickSortsAndIsRemembered() {
        {
            auto w = MakeWindow();
            ChannelGrid* grid = w->DrawGridChannels;
            w->channels.channels[1].freq_rx = 48000000; // slot 1 highest by frequency
            w->RecordChange(QStringLiteral("изменение"));
            const auto before = w->channels.channels;
            const auto header = [&](int column) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  grid->cellRect(column, 0).center());
            };
            header(3); // frequency
            QCOMPARE(grid->SortColumn(), 3);
            std::vector<int> shown = grid->DisplayedSlots();
            QCOMPARE(std::vector<int>(shown.begin(), shown.begin() + 6),
                     (std::vector<int>{0, 2, 3, 4, 5, 1}));
            header(3);
            shown = grid->DisplayedSlots();
            QCOMPARE(std::vector<int>(shown.begin(), shown.begin() + 6),
                     (std::vector<int>{1, 5, 4, 3, 2, 0}));
            QCOMPARE(shown.size(), size_t(200)); // empty slots after the used ones
            QVERIFY(w->channels.channels == before);
            header(0);
            QCOMPARE(grid->DisplayedSlots().front(), 0);
            QCOMPARE(grid->DisplayedSlots().back(), 199);
            header(1); // by number, then reversed: kept for the next start
            header(1);
            w->EditUsedOnly->setChecked(true);
        }
        auto w = MakeWindow();
        QCOMPARE(w->DrawGridChannels->SortColumn(), 1);
        QVERIFY(w->DrawGridChannels->SortDescending());
        QVERIFY(w->EditUsedOnly->isChecked());
        QCOMPARE(w->DrawGridChannels->DisplayedSlots(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
        w->EditUsedOnly->setChecked(false);
        w->DrawGridChannels->SortBy(0, false);
    }

    // The header's menu hides and shows columns; a header dragged onto another moves in front
    // of it; the layout comes back at the next start, and "Сбросить вид" restores the original.
    void columnsChosenMovedRememberedAndReset() {
        {
            auto w = MakeWindow();
            ChannelGrid* grid = w->DrawGridChannels;
            const int width = grid->cellRect(3, 0).width();
            QMenu* menu = w->Grid().HeaderMenu();
            QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Рабочая частота (Гц)"));
            menu->actions().at(1)->setChecked(false); // "Полоса (кГц)", column 2
            QVERIFY(grid->IsColumnHidden(2));
            QVERIFY(grid->cellRect(2, 1).isNull());
            QVERIFY(grid->cellRect(3, 0).width() >= width); // the rest spreads over the room
            // Drag the squelch header (6) onto the left half of the frequency header (3).
            const QPoint from = grid->cellRect(6, 0).center();
            const QRect target = grid->cellRect(3, 0);
            QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(grid->viewport(), target.topLeft() + QPoint(3, 3));
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                target.topLeft() + QPoint(3, 3));
            QCOMPARE(grid->ColumnOrder(),
                     (std::vector<int>{0,  1,  2,  6,  3,  4,  5,  7,  8,  9, 10,
                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
            QCOMPARE(grid->SortColumn(), 0); // a drag is no sort
            QVERIFY(grid->cellRect(6, 0).left() < grid->cellRect(3, 0).left());
            int column = -1, row = -1;
            QVERIFY(grid->cellAt(grid->cellRect(6, 1).center(), &column, &row));
            QCOMPARE(column, 6);
        }
        auto w = MakeWindow();
        ChannelGrid* grid = w->DrawGridChannels;
        QVERIFY(grid->IsColumnHidden(2));
        QCOMPARE(grid->ColumnOrder().at(3), 6);
        QMenu* menu = w->Grid().HeaderMenu();
        QVERIFY(!menu->actions().at(1)->isChecked());
        menu->findChild<QAction*>(QStringLiteral("GridResetView"))->trigger();
        QVERIFY(!grid->IsColumnHidden(2));
        QCOMPARE(grid->ColumnOrder().at(3), 3);
        auto again = MakeWindow();
        QCOMPARE(again->DrawGridChannels->ColumnOrder().at(3), 3);
    }

    // Every header explains its column; a cell's tool tip gives its full value: the flag's own
    // caption, the DCS code with its polarity, both power levels in watts.
    void toolTipsExplainHeadersAndGiveFullValues() {
        auto w = MakeWindow();
        ChannelGrid* grid = w->DrawGridChannels;
        QSet<QString> headers;
        for (int column = 0; column < ChannelGrid::ColumnCount; ++column) {
            const QString text = grid->ToolTipAt(column, 0);
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(column)));
            headers.insert(text);
        }
        QCOMPARE(headers.size(), ChannelGrid::ColumnCount);

        FlagCaptions captions = DefaultFlagCaptions();
        captions[0] = Utf8ToCp1251("Ф0. Задействовать волновую сеть");
        w->FormChan->SetCaptions(captions);
        Channel& c = w->channels.channels[2];
        c.flag0 = true;
        c.subtone_tx = 51;
        c.tx_power_low = 1;
        c.tx_power_high = 3;
        QCOMPARE(grid->ToolTipAt(13, 3), QStringLiteral("Ф0. Задействовать волновую сеть: да"));
        QVERIFY(grid->ToolTipAt(4, 3).contains(QStringLiteral("D023N")));
        const QString power = grid->ToolTipAt(7, 3);
        QVERIFY2(power.contains(QStringLiteral("10 Вт")) && power.contains(QStringLiteral("40 Вт")),
                 qPrintable(power));
        QCOMPARE(grid->ToolTipAt(3, 3),
                 QStringLiteral("Частота приема: 41 000 000 Гц\nЧастота передачи: 41 000 000 Гц"));
        QVERIFY(grid->ToolTipAt(3, 100).isEmpty()); // an empty slot

        // The viewport shows it when asked.
        const QPoint at = grid->cellRect(7, 3).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), power);
    }

    // Copied rows are the CSV layout, tab-separated, with the header; pasted rows go into the
    // slots from the first selected one as one undo step.
    void clipboardRowsRoundTripAsOneStep() {
        auto w = MakeWindow();
        ChannelGrid* grid = w->DrawGridChannels;
        grid->selectSlots({2, 3});
        w->Grid().CopyRows->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text.toStdString(), ChannelRowsText(w->channels, {2, 3}, CsvLocale::Russian));
        QVERIFY(text.startsWith(QStringLiteral("Slot\tNumber\tRx MHz\tTx MHz\t")));
        QCOMPARE(text.count(QLatin1Char('\n')), 3);

        const auto before = w->channels.channels;
        grid->selectSlots({120});
        w->Grid().PasteRows->trigger();
        QCOMPARE(w->channels.channels[120], before[2]);
        QCOMPARE(w->channels.channels[121], before[3]);
        QCOMPARE(w->UndoStack->count(), 1);
        QCOMPARE(w->EditUndo->text(),
                 QStringLiteral("Отменить вставку из буфера обмена (каналов: 2)"));
        w->EditUndo->trigger();
        QVERIFY(w->channels.channels == before);

        // Rows that do not fit before the end change nothing.
        grid->selectSlots({199});
        w->Grid().PasteRows->trigger();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(w->channels.channels == before);
    }

    // A spreadsheet's rows with one bad cell: every problem listed, nothing changed, no step.
    void pasteWithABadCellChangesNothing() {
        auto w = MakeWindow();
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Slot\tRx MHz\tSquelch\r\n0\t40\t1\r\n1\t41\t9\r\n2\t999\t1\r\n"));
        const auto before = w->channels.channels;
        w->DrawGridChannels->selectSlots({50});
        w->Grid().PasteRows->trigger();
        QCOMPARE(messages_.size(), 1);
        const QStringList lines = messages_[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3); // the introduction and two problems
        QVERIFY(lines[1].contains(QStringLiteral("Squelch")));
        QVERIFY(lines[2].contains(QStringLiteral("Rx MHz")));
        QVERIFY(w->channels.channels == before);
        QCOMPARE(w->UndoStack->count(), 0);
    }

    // Insert and delete with shift, one step each; an insert that would push the last slot
    // out is refused.
    void insertAndDeleteShiftTheFollowingSlots() {
        auto w = MakeWindow();
        ChannelGrid* grid = w->DrawGridChannels;
        const auto before = w->channels.channels;
        grid->setCurrentRow(3); // slot 2
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        QVERIFY(!w->channels.channels[2].IsUsed());
        QCOMPARE(w->channels.channels[3], before[2]);
        QCOMPARE(w->channels.channels[6], before[5]);
        QCOMPARE(w->UndoStack->count(), 1);
        QCOMPARE(w->EditUndo->text(), QStringLiteral("Отменить вставку пустой ячейки 2"));

        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(w->channels.channels == before);
        QCOMPARE(w->UndoStack->count(), 2);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(w->channels.channels[2], before[3]);
        QCOMPARE(w->EditUndo->text(), QStringLiteral("Отменить удаление ячейки 2 со сдвигом"));
        w->EditUndo->trigger();
        QVERIFY(w->channels.channels == before);

        Use(w->channels.channels[199], 48000000, 99);
        const auto full = w->channels.channels;
        w->Grid().InsertSlot->trigger();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(QStringLiteral("199")));
        QVERIFY(w->channels.channels == full);
        // The last step is the hand edit of slot 199, not an insert.
        QCOMPARE(w->EditUndo->text(), QStringLiteral("Отменить изменение"));
    }
};

QTEST_MAIN(TestDesktopGrid)
#include "tst_desktop_grid.moc"
