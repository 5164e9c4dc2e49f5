/*
 * Tests the main window: each test builds a fresh TForm1 through MakeWindow, with its range list
 * in a temporary directory of its own. The window's system ports, message boxes, unsaved-changes
 * question, yes/no questions and file dialogs are replaced by hooks that record each call and
 * return the answer the test has set. Modal dialogs are driven by OnNextModal, which is called
 * before the action that opens the dialog; its callback gets the open dialog and clicks or closes
 * it, so the action returns. init resets the recorded calls, the answers, the settings store and
 * the global AcceptSecondType before every test, so no test sees another's state. Each data-driven
 * test pairs a _data slot that adds rows with a slot that QFETCHes the same columns.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "model/Cp1251.h"
#include "model/FlagCaptions.h"
#include "support/ModalHelpers.h"
#include "ui/About.h"
#include "ui/ChannelGrid.h"
#include "ui/FleetPlanActions.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormFreqRange.h"
#include "ui/FormProgress.h"
#include "ui/HistoryActions.h"
#include "ui/LanguageMenu.h"
#include "ui/MainWindow.h"
#include "ui/PrintActions.h"
#include "ui/WaveNet.h"

namespace {

// One recorded message box, with its icon, title and text kept apart so a test can check any one
// of them.
struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// The model keeps its texts as CP1251 std::string while the widgets hold QString. Converting
// through Cp1251ToUtf8 lets range names from the model be compared with status-bar and combo-box
// texts.
QString Utf8(const std::string& cp1251) {
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// Builds a frequency set with the same single interval, in Hz, for receive and for transmit. For
// example, Range(40000000, 45000000) accepts only channels whose frequencies lie between 40 and 45
// MHz in both directions.
FreqRange Range(uint32_t begin, uint32_t end) {
    FreqRange set;
    set.AddRx(begin, end);
    set.AddTx(begin, end);
    return set;
}

// Sets only the two frequencies and leaves every other field as it is. The tests use a receive
// value of 0 with a nonzero transmit value as a transmit-only channel.
void SetChannel(Channel& channel, int32_t rx, int32_t tx) {
    channel.freq_rx = rx;
    channel.freq_tx = tx;
}

} // namespace

// Each slot runs against a new window, and init clears the shared state before it, so the slots
// can run in any order.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_; // fresh for every test: its own range-list file
    // Every box the window would have shown, in order. The hook appends here instead of opening a
    // box that would block the test.
    std::vector<Message> messages_;
    // The question about unsaved changes: how often it was asked and what it is answered.
    int questions_ = 0;
    // The answer given to the question about unsaved changes. It is Discard by default, so a
    // window that is closed or destroyed at the end of a test never stops at that question.
    TForm1::UnsavedChoice answer_ = TForm1::UnsavedChoice::Discard;
    // Yes/no questions asked, and the answer they get.
    QStringList asked_;
    // The answer given to every yes/no question; false lets a test check that a refused step
    // changes nothing.
    bool yes_ = true;

    // A main window with its range list in the temporary directory, the given system ports,
    // its message boxes recorded, shown as at start-up.
    std::unique_ptr<TForm1> MakeWindow(std::vector<SystemPort> ports = {{"COM3", "/dev/ttyS2"}}) {
        // Both readFrom and writeTo name the same file. A list written at exit is therefore the
        // one the next window in the same test reads.
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_->path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        // The lambda holds its own copy of ports, so it stays valid after MakeWindow returns. The
        // tests expect the lowest-numbered port to be taken when no port is remembered: COM10 and
        // COM3 give 3, and COM2 and COM4 give 2.
        w->FormComPort->SetPortSource([ports] { return ports; });
        // Records the box instead of showing it, so message-producing steps run without a user.
        w->messageBoxHook = [this](QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
            messages_.push_back({icon, title, text});
        };
        // Counts each time the window asks about unsaved changes and returns answer_, which a test
        // can change between steps.
        w->unsavedChangesHook = [this] {
            ++questions_;
            return answer_;
        };
        // Records the question text and returns yes_, so a test can check both the wording and the
        // effect of each answer.
        w->questionHook = [this](const QString& text) {
            asked_ << text;
            return yes_;
        };
        // The window is shown as at start-up. messages_ is then cleared, so a test sees only the
        // boxes caused by its own steps.
        w->show();
        messages_.clear();
        return w;
    }

private slots:
    // Runs once, before any test slot and before any window is built.
    void initTestCase() { IsolateUserConfig(); }
    // Runs before each test slot and before each data row of one. A new QTemporaryDir means every
    // test starts with no range-list file. Clearing the settings store drops a remembered port or
    // language. AcceptSecondType is a global that the window only ever sets, so it must be reset
    // here.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        messages_.clear();
        questions_ = 0;
        answer_ = TForm1::UnsavedChoice::Discard;
        asked_.clear();
        yes_ = true;
        QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings")).clear();
        AcceptSecondType = false;
    }

    // Each row gives an action's object name, its tool-bar caption (iconText), its menu text
    // (which may carry an & mnemonic or a trailing " ...") and its shortcut.
    void actionCaptionsMenuTextsAndShortcuts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QKeySequence>("shortcut");
        // The name serves both as the row's tag and as the objectName that findChild looks up.
        const auto row = [](const char* name, const char* caption, const char* menu,
                            QKeySequence key) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                                << QString::fromUtf8(menu) << key;
        };
        // Each action's tool-bar caption and menu text are compared separately, since some differ,
        // e.g. "Прочитать из радиостанции" on the tool bar against "Прочитать" in the menu.
        row("FileCreate", "Создать", "Создать", QKeySequence(Qt::CTRL | Qt::Key_N));
        row("FileOpen1", "Открыть", "Открыть", QKeySequence(Qt::CTRL | Qt::Key_O));
        row("FileSaveAs1", "Сохранить как", "Сохранить как ...",
            QKeySequence(Qt::CTRL | Qt::Key_S));
        row("FileSaveAs2", "Экспорт в Excel", "Экспорт в &Excel",
            QKeySequence(Qt::CTRL | Qt::Key_E));
        row("ActionGetInfo", "Информация", "Информация", QKeySequence(Qt::CTRL | Qt::Key_I));
        row("ActionRead", "Прочитать из радиостанции", "Прочитать",
            QKeySequence(Qt::CTRL | Qt::Key_R));
        row("ActionWrite", "Записать в радиостанцию", "Записать",
            QKeySequence(Qt::CTRL | Qt::Key_W));
        row("ActionComPort", "Выбрать COM порт", "Выбрать &COM порт",
            QKeySequence(Qt::CTRL | Qt::Key_C));
        row("ActionSelectFreqRange", "Выбрать диапазон частот", "Выбрать диапазон частот",
            QKeySequence(Qt::CTRL | Qt::Key_F));
        // Ctrl+N stays with "Создать": the hand-over has no shortcut.
        row("ActionWaveNet", "Программатор волновой сети", "Программатор волновой сети",
            QKeySequence());
        row("ActionAbout", "О программе", "О программе", QKeySequence(Qt::Key_F1));
        // The hidden action has no text, so it appears nowhere, but it still holds Ctrl+Alt+A.
        row("ActionSecondType", "", "", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
        // No text and no shortcut: this action is reached only from the channel grid.
        row("ActionEditChannel", "", "", QKeySequence());
    }
    // Each action is found by objectName, so renaming an object breaks this test. Every listed
    // action must also be enabled in a freshly started window.
    void actionCaptionsMenuTextsAndShortcuts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, menuText);
        QFETCH(QKeySequence, shortcut);
        auto w = MakeWindow();
        auto* action = w->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->iconText(), caption);
        QCOMPARE(action->text(), menuText);
        QCOMPARE(action->shortcut(), shortcut);
        QVERIFY(action->isEnabled());
    }

    // Positions are checked by index, so adding or moving any item means updating the offsets
    // below.
    void menuBarAndToolBarOrder() {
        auto w = MakeWindow();
        QStringList top;
        for (QAction* a : w->MainMenu->actions())
            top << a->text();
        // The fifth entry is not a menu but the About action itself, placed straight on the menu
        // bar (checked at the end of this block).
        QCOMPARE(top, (QStringList{"Файл", "Правка", "Радиостанция", "Установки", "О программе"}));

        // Returns the items of the i-th top-level menu. It must only be used for indexes 0 to 3,
        // because the About entry has no menu.
        const auto menuOf = [&](int i) {
            QList<QAction*> items = w->MainMenu->actions().at(i)->menu()->actions();
            return items;
        };
        // The original items first; then "Сохранить" and "Последние файлы", the fleet plan's
        // two items after a separator, the two print items after another, and "Выход" last.
        const QList<QAction*> file = menuOf(0);
        // The File menu holds 17 entries: six items, a separator at 6, two at 7–8, a separator at
        // 9, two at 10–11, a separator at 12, two at 13–14, a separator at 15 and the exit item at
        // 16.
        QCOMPARE(file.mid(0, 6),
                 (QList<QAction*>{w->FileCreate, w->FileOpen1, w->FileSaveAs1, w->FileSaveAs2,
                                  w->FileImportCsv, w->FileExportCsv}));
        QCOMPARE(file.size(), 17);
        QVERIFY(file.at(6)->isSeparator());
        // The recent-files entry is a submenu, so the list holds its menuAction rather than the
        // QMenu.
        QCOMPARE(file.mid(7, 2), (QList<QAction*>{w->FileSave, w->MenuRecentFiles->menuAction()}));
        QVERIFY(file.at(9)->isSeparator());
        QCOMPARE(file.mid(10, 2),
                 (QList<QAction*>{w->FleetPlan->OpenAction, w->FleetPlan->CloseAction}));
        QVERIFY(file.at(12)->isSeparator());
        QCOMPARE(file.mid(13, 2),
                 (QList<QAction*>{w->Printing->ActionPrint, w->Printing->ActionPreview}));
        QVERIFY(file.at(15)->isSeparator());
        QCOMPARE(file.last(), w->FileExit);
        // The radio menu has no separators. Its compare action has no member pointer here, so it
        // is found by object name.
        QCOMPARE(menuOf(2),
                 (QList<QAction*>{w->ActionGetInfo, w->ActionRead, w->ActionWrite,
                                  w->findChild<QAction*>(QStringLiteral("ActionCompare")),
                                  w->ActionRestore, w->History->ActionHistory,
                                  w->Printing->ActionReport}));
        const QList<QAction*> setup = menuOf(3);
        // Ten entries: three items, a separator, four options, a separator, and the language
        // submenu.
        QCOMPARE(setup.size(), 10);
        QCOMPARE(setup.mid(0, 3),
                 (QList<QAction*>{w->ActionComPort, w->ActionSelectFreqRange, w->ActionWaveNet}));
        QVERIFY(setup.at(3)->isSeparator());
        QCOMPARE(setup.mid(4, 4),
                 (QList<QAction*>{w->ActionBackupBeforeWrite, w->ActionVerifyAfterWrite,
                                  w->FleetPlan->AllTablesAction, w->History->ActionStoreSettings}));
        // "Язык" ends the menu, after a separator.
        QVERIFY(setup.at(8)->isSeparator());
        QCOMPARE(setup.at(9)->text(), QStringLiteral("Язык"));
        QVERIFY(setup.at(9)->menu());
        // The language submenu holds exactly two actions, English first and Russian second.
        QCOMPARE(setup.at(9)->menu()->actions(),
                 (QList<QAction*>{w->Languages->ActionEnglish, w->Languages->ActionRussian}));
        QCOMPARE(w->MainMenu->actions().at(4), w->ActionAbout);

        // "Правка" and its two tool-bar buttons come after the specified ones.
        const QList<QAction*> tools = w->ToolBar->actions();
        // Ten tool-bar entries: three file buttons, a separator at 3, three radio buttons at 4–6,
        // a separator at 7, and two more at 8–9 that are counted but not checked by identity.
        QCOMPARE(tools.size(), 10);
        QCOMPARE(tools.mid(0, 3), (QList<QAction*>{w->FileCreate, w->FileOpen1, w->FileSaveAs1}));
        QVERIFY(tools.at(3)->isSeparator());
        QCOMPARE(tools.mid(4, 3),
                 (QList<QAction*>{w->ActionGetInfo, w->ActionRead, w->ActionWrite}));
        QVERIFY(tools.at(7)->isSeparator());
        // The tool bar shows icons only, so an action without an icon would show as a blank
        // button; every non-separator entry must have one.
        for (QAction* a : tools)
            QVERIFY(a->isSeparator() || !a->icon().isNull());
        QCOMPARE(w->ToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    // With COM10 and COM3 present and nothing remembered, port 3 is taken, even though COM10 comes
    // first in the list.
    void startUpShowsChannelsAndStatus() {
        auto w = MakeWindow({{"COM10", "/dev/ttyUSB9"}, {"COM3", "/dev/ttyS2"}});
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Программатор каналов и настроек мобильных радиостанций"));
        // The second settings page and the information page start hidden. tabText still works by
        // index for a hidden page, so index 3 is the information tab.
        QCOMPARE(w->PageControl->currentWidget(), w->TabSheetChannels);
        QVERIFY(w->PageVisible(w->TabSheetChannels));
        QVERIFY(w->PageVisible(w->TabSheetSettings));
        QVERIFY(!w->PageVisible(w->TabSheetSettings2));
        QVERIFY(!w->PageVisible(w->TabSheetInfo));
        QCOMPARE(w->PageControl->tabText(0), QStringLiteral("Каналы"));
        QCOMPARE(w->PageControl->tabText(3), QStringLiteral("Информация о радиостанции"));

        // The dialog's choice and the port used for operations must agree, and status-bar panel 0
        // shows the port's name.
        QCOMPARE(w->FormComPort->chosen_port, 3);
        QCOMPARE(w->FormProgress->port_number(), 3);
        QCOMPARE(w->StatusBar->PanelText(0), QStringLiteral("COM3"));
        // No list file: the default set is the only one and current.
        QCOMPARE(w->channels.ranges.Count(), 1);
        QCOMPARE(w->channels.ranges.currentIndex(), 0);
        // Panel 1 names the current set in the model's own text, converted from CP1251. Panel 2
        // starts empty.
        QCOMPARE(w->StatusBar->PanelText(1), Utf8(w->channels.ranges.Item(0).Text()));
        QCOMPARE(w->StatusBar->PanelText(2), QString());
        QVERIFY(w->ActionSelectFreqRange->isEnabled() && w->ActionSelectFreqRange->isVisible());
    }

    void startUpLeavesWindowCaptionsAsSet() {
        // The platform appends a display name, once one is set, to the caption of every
        // window ("COM порт — Программатор радиостанции ..."): the captions must stay as the
        // windows set them, so the title names the program in its message boxes only.
        TForm1::SetUpApplication();
        // applicationDisplayName falls back to applicationName when none is set, so equality means
        // SetUpApplication set no separate display name.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        // Windows without a parent (the start-up error box) still show the program's icon.
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // An empty port list leaves port number 0, and panel 0 stays empty rather than showing "COM0".
    void startUpWithoutPortsLeavesPortZero() {
        auto w = MakeWindow({});
        QCOMPARE(w->FormProgress->port_number(), 0);
        QCOMPARE(w->StatusBar->PanelText(0), QString());
    }

    // Each row gives the port name remembered in the settings (empty means none), the ports
    // present, the port number expected, and the status-bar note expected (empty means none).
    void missingRememberedPortIsNamedOnce_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message");
        // COM97 is gone and COM3 and COM1 are present: the lowest, COM1, is taken, and the note
        // names both the missing port and the chosen one.
        QTest::newRow("gone, first port taken")
            << "COM97" << QStringList{"COM3", "COM1"} << 1
            << QStringLiteral("Порт COM97 не найден, выбран COM1");
        QTest::newRow("gone, no port at all")
            << "COM97" << QStringList{} << 0 << QStringLiteral("Порт COM97 не найден");
        // A remembered port that is present wins, even over a lower-numbered one: COM3 is taken
        // although COM1 exists.
        QTest::newRow("present") << "COM3" << QStringList{"COM1", "COM3"} << 3 << QString();
        QTest::newRow("nothing remembered") << "" << QStringList{"COM5"} << 5 << QString();
    }
    void missingRememberedPortIsNamedOnce() {
        QFETCH(QString, remembered);
        QFETCH(QStringList, ports);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        // An empty name writes nothing, so the "nothing remembered" row tests a missing key and
        // not an empty value.
        if (!remembered.isEmpty())
            QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"))
                .setValue(QLatin1String(TFormComPort::kSettingsKey), remembered);
        std::vector<SystemPort> system;
        for (const QString& port : ports)
            system.push_back({port.toStdString(), ""});
        auto w = MakeWindow(system);
        QCOMPARE(w->FormProgress->port_number(), chosen);
        QCOMPARE(w->StatusBar->Message(), message);
        // The missing port is reported in the status bar only; no message box is shown.
        QVERIFY(messages_.empty()); // a note, not a box to click away
        // With no port at all there is nothing to choose in the dialog, so the row ends here.
        if (chosen == 0)
            return;
        // Once the user has chosen a port the note has done its work.
        OnNextModal([](QWidget* modal) { qobject_cast<TFormComPort*>(modal)->BitBtnOk->click(); });
        w->ActionComPort->trigger();
        QCOMPARE(w->StatusBar->Message(), QString());
    }

    // A window writes its range list when destroyed, but only if the list needs writing. The first
    // window finds no file and writes the default list. An XML comment is then appended after the
    // root element, which is valid XML. The second window reads that file unchanged and does not
    // write it again, so the bytes are exactly the first file plus the comment.
    void rangeListWrittenAtExitOnlyWhenChanged() {
        const QString file = dir_->path() + "/Zorvex_config.xml";
        QFile::remove(file);
        MakeWindow().reset(); // no file: the default list is written
        QVERIFY(QFile::exists(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray first = f.readAll();
        f.close();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("<!-- kept -->"); // a re-write would drop this
        f.close();
        MakeWindow().reset();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), first + "<!-- kept -->");
    }

    // A range list that cannot be saved (its folder is a file here; read-only elsewhere) is
    // told when the program closes, while the user can still see it; a saved one is not.
    void rangeListThatCannotBeSavedIsToldAtClose() {
        {
            // The first window writes the default list without trouble, so closing it shows no
            // box.
            auto w = MakeWindow(); // no file yet: the default list is to be written
            QVERIFY(w->close());
            QVERIFY(messages_.empty());
        }
        // An ordinary file named blocker is used as a folder in the path below. Writing then fails
        // on any platform, because a path component is a file.
        QFile blocker(dir_->path() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RangeListLocation location;
        location.readFrom = location.writeTo =
            (dir_->path() + "/blocker/Zorvex_config.xml").toStdString();
        // The window is built by hand because its location differs from MakeWindow's. Only the two
        // hooks this test needs are set, and Discard keeps close() from stopping at the
        // unsaved-changes question.
        auto w = std::make_unique<TForm1>(location);
        w->messageBoxHook = [this](QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
            messages_.push_back({icon, title, text});
        };
        w->unsavedChangesHook = [] { return TForm1::UnsavedChoice::Discard; };
        w->show();
        QVERIFY(w->close());
        // Exactly one warning is shown when the window closes. It names the list, says it was not
        // saved, and includes the blocked path, so the user sees where it failed.
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Warning);
        QVERIFY2(messages_[0].text.contains(QStringLiteral("Список диапазонов частот")) &&
                     messages_[0].text.contains(QStringLiteral("не сохранен")) &&
                     messages_[0].text.contains(QStringLiteral("blocker")),
                 qPrintable(messages_[0].text));
        // Destroying the window after close() does not repeat the warning.
        w.reset();
        QCOMPARE(messages_.size(), size_t(1)); // said once
    }

    // Click positions are written in terms of the panel widths, which are known only once the
    // window exists. Panel 0 covers x from 0 to w0-1 and panel 1 from w0 to w0+w1-1; the test
    // expects any mouse button to count.
    void statusBarClickDispatch_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected"); // 0: COM dialog, 1: range dialog, -1: nothing
        QTest::newRow("panel 0 left edge") << "0" << int(Qt::LeftButton) << 0;
        QTest::newRow("panel 0 right edge, right button") << "w0-1" << int(Qt::RightButton) << 0;
        QTest::newRow("panel 1 first pixel") << "w0" << int(Qt::LeftButton) << 1;
        QTest::newRow("panel 1 last pixel, middle button")
            << "w0+w1-1" << int(Qt::MiddleButton) << 1;
        QTest::newRow("panel 2") << "w0+w1+5" << int(Qt::LeftButton) << -1;
        QTest::newRow("right of all panels") << "w0+w1+w2+10" << int(Qt::LeftButton) << -1;
    }
    void statusBarClickDispatch() {
        QFETCH(QString, where);
        QFETCH(int, button);
        QFETCH(int, expected);
        auto w = MakeWindow();
        const auto& widths = w->StatusBar->PanelWidths();
        const int w0 = widths[0], w1 = widths[1], w2 = widths[2];
        // The tags map to real x values. For example, with widths 100, 150 and 80, "w0+w1-1" is
        // 249, the last pixel of panel 1, and "w0+w1+5" is 255, inside panel 2.
        const std::map<QString, int> xs = {{"0", 0},
                                           {"w0-1", w0 - 1},
                                           {"w0", w0},
                                           {"w0+w1-1", w0 + w1 - 1},
                                           {"w0+w1+5", w0 + w1 + 5},
                                           {"w0+w1+w2+10", w0 + w1 + w2 + 10}};
        const int x = xs.at(where);
        // The click must land on the status bar. Otherwise the rows that expect nothing would pass
        // without testing anything.
        QVERIFY(x < w->StatusBar->width());
        QSignalSpy com(w->ActionComPort, &QAction::triggered);
        QSignalSpy range(w->ActionSelectFreqRange, &QAction::triggered);
        QString opened;
        // A dialog callback is registered only when a dialog is expected to open.
        if (expected >= 0) {
            OnNextModal([&](QWidget* modal) {
                opened = modal->windowTitle();
                // Rejecting the dialog closes it, so mouseClick returns and the dialog's title can
                // be checked.
                qobject_cast<QDialog*>(modal)->reject();
            });
        }
        QTest::mouseClick(w->StatusBar, Qt::MouseButton(button), {},
                          QPoint(x, w->StatusBar->height() / 2));
        // Each click may trigger at most one of the two actions; the spies show which one, if any.
        QCOMPARE(com.count(), expected == 0 ? 1 : 0);
        QCOMPARE(range.count(), expected == 1 ? 1 : 0);
        if (expected == 0)
            QCOMPARE(opened, QStringLiteral("COM порт"));
        if (expected == 1)
            QCOMPARE(opened, QStringLiteral("Диапазон частот"));
        // Once the dialog closes, the window is no longer marked as busy with a modal dialog.
        QVERIFY(!w->modalBusy);
    }

    // While the About box is modal, a press on panel 0 of the status bar must open nothing.
    // StatusBarMouseDown is called directly because the modal box blocks real input to the main
    // window.
    void statusBarIgnoredWhileModalDialogOpen() {
        auto w = MakeWindow();
        QSignalSpy com(w->ActionComPort, &QAction::triggered);
        bool busyInside = false;
        QWidget* stillModal = nullptr;
        OnNextModal([&](QWidget* about) {
            busyInside = w->modalBusy;
            // This call comes from inside the About box's callback, so it is made while modalBusy
            // is set.
            w->StatusBarMouseDown(1); // panel 0
            stillModal = QApplication::activeModalWidget();
            qobject_cast<QDialog*>(about)->accept();
        });
        w->ActionAbout->trigger();
        QVERIFY(busyInside);
        QCOMPARE(com.count(), 0);
        // The About box is still the active modal widget, so no port dialog was opened on top of
        // it.
        QCOMPARE(stillModal, static_cast<QWidget*>(w->FormAbout));
        QVERIFY(!w->modalBusy);
    }

    // Ctrl+Alt+A sets the global flag. A second press does not clear it, and starting a new
    // configuration does not clear it either. The window must be active for its shortcut to fire,
    // hence the wait.
    void secondTypeShortcutSetsFlagOnceAndForAll() {
        auto w = MakeWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(!AcceptSecondType);
        QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(AcceptSecondType);
        QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(AcceptSecondType);
        w->FileCreate->trigger();
        QVERIFY(AcceptSecondType);
        // Setting the flag shows no box; it leaves no visible sign.
        QVERIFY(messages_.empty());
        // No visible trace: not in a menu, not on the tool bar.
        for (QAction* top : w->MainMenu->actions()) {
            if (top->menu())
                QVERIFY(!top->menu()->actions().contains(w->ActionSecondType));
        }
        QVERIFY(!w->ToolBar->actions().contains(w->ActionSecondType));
    }

    // Grid row 0 is the header and row r from 1 on holds channel r-1, so row 200 is channel 199. A
    // request on the header row opens channel 0.
    void editChannelOpensEditorOnGridRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("slot");
        QTest::newRow("header row opens channel 0") << 0 << 0;
        QTest::newRow("row 1 is channel 0") << 1 << 0;
        QTest::newRow("row 200 is channel 199") << 200 << 199;
    }
    void editChannelOpensEditorOnGridRow() {
        QFETCH(int, row);
        QFETCH(int, slot);
        auto w = MakeWindow();
        // The current row is set first; the editor opens on whatever row is current when the
        // request arrives.
        w->DrawGridChannels->setCurrentRow(row);
        int index = -1;
        bool busy = false;
        OnNextModal([&](QWidget* modal) {
            busy = w->modalBusy;
            // The editor's index is read while it is still open, before reject() closes it.
            index = w->FormChan->Index();
            QCOMPARE(modal, static_cast<QWidget*>(w->FormChan));
            w->FormChan->reject();
        });
        emit w->DrawGridChannels->editChannelRequested(); // what a double click or Enter sends
        QCOMPARE(index, slot);
        QVERIFY(busy);
        QVERIFY(!w->modalBusy);
    }

    // With COM2 and COM4 present, COM2 is used at start. Cancelling after picking COM4 keeps port
    // 2 and the status text. The dialog keeps its combo box between openings, so it shows COM4
    // again the next time. OK then takes port 4 and remembers its name in the settings.
    void comPortCancelKeepsPortOkTakesIt() {
        auto w = MakeWindow({{"COM2", "/dev/ttyS1"}, {"COM4", "/dev/ttyS3"}});
        QCOMPARE(w->FormProgress->port_number(), 2);
        // The inner callback copies item and ok. It runs inside trigger(), while the dialog is
        // open.
        const auto choose = [&](const QString& item, bool ok) {
            OnNextModal([=](QWidget* modal) {
                auto* dialog = qobject_cast<TFormComPort*>(modal);
                QVERIFY(dialog);
                if (!item.isEmpty())
                    dialog->ComboBoxCOM->setCurrentText(item);
                (ok ? dialog->BitBtnOk : dialog->BitBtnCancell)->click();
            });
            w->ActionComPort->trigger();
        };
        choose("COM4", false);
        QCOMPARE(w->FormProgress->port_number(), 2);
        QCOMPARE(w->StatusBar->PanelText(0), QStringLiteral("COM2"));
        QString shownAgain;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFormComPort*>(modal);
            shownAgain = dialog->ComboBoxCOM->currentText();
            dialog->BitBtnOk->click();
        });
        w->ActionComPort->trigger();
        QCOMPARE(shownAgain, QStringLiteral("COM4"));
        QCOMPARE(w->FormProgress->port_number(), 4);
        QCOMPARE(w->StatusBar->PanelText(0), QStringLiteral("COM4"));
        // After OK the choice is stored under this key, so the next start takes COM4.
        QCOMPARE(QSettings("Zorvex_Prog", "Settings").value("DefaultComPort").toString(),
                 QStringLiteral("COM4"));
    }

    // With no ports, OK leaves chosen_port at 0. A zero choice does not replace the operation port
    // set earlier, so port 9 and "COM9" stay.
    void comPortOkWithNoPortLeavesOperationPort() {
        auto w = MakeWindow({});
        // The port is set directly and ShowPortStatus refreshes panel 0, since SetPortNumber alone
        // is not relied on to update it.
        w->FormProgress->SetPortNumber(9);
        w->ShowPortStatus();
        QCOMPARE(w->StatusBar->PanelText(0), QStringLiteral("COM9"));
        OnNextModal([](QWidget* modal) { qobject_cast<TFormComPort*>(modal)->BitBtnOk->click(); });
        w->ActionComPort->trigger();
        QCOMPARE(w->FormComPort->chosen_port, 0);
        QCOMPARE(w->FormProgress->port_number(), 9);
        QCOMPARE(w->StatusBar->PanelText(0), QStringLiteral("COM9"));
    }

    // Choosing a set that empties channels says how many first; "no" changes nothing.
    void rangeChangeAsksBeforeEmptyingChannels() {
        // The narrow set covers 40–45 MHz. Channel 0 receives at 35 MHz, outside. Channel 1 is at
        // 41 MHz, inside. Channel 2 transmits at 47 MHz, outside. Channel 3 is transmit-only at 46
        // MHz, outside. So three channels would be emptied, and the question must say 3.
        auto w = MakeWindow();
        const FreqRange narrow = Range(40000000, 45000000);
        w->channels.ranges.Add(narrow);
        SetChannel(w->channels.channels[0], 35000000, 35000000); // outside
        SetChannel(w->channels.channels[1], 41000000, 41000000); // inside
        SetChannel(w->channels.channels[2], 44000000, 47000000); // transmit outside
        SetChannel(w->channels.channels[3], 0, 46000000);        // transmit only, outside
        // A full copy of the channels lets the test check that answering "no" leaves every field
        // as it was.
        const auto before = w->channels.channels;
        const QString status = w->StatusBar->PanelText(1);
        QStringList listed;
        // -2 cannot be a combo-box index, not even -1 for "no selection", so it shows whether the
        // callback ran at all.
        int selectedAtShow = -2;
        const auto chooseNarrow = [&](QWidget* modal) {
            auto* dialog = qobject_cast<TFormFreqRange*>(modal);
            listed.clear();
            for (int i = 0; i < dialog->ComboBoxRanges->count(); ++i)
                listed << dialog->ComboBoxRanges->itemText(i);
            selectedAtShow = dialog->ComboBoxRanges->currentIndex();
            // Index 1 is the narrow set, since it was added after the default set.
            dialog->ComboBoxRanges->setCurrentIndex(1);
            dialog->ButtonOk->click();
        };
        const QString question =
            QStringLiteral("При смене диапазона будут удалены каналы: 3. Продолжить?");

        yes_ = false;
        OnNextModal(chooseNarrow);
        w->ActionSelectFreqRange->trigger();
        // Answering no: the question was asked once, and the current set, status text and channels
        // are all unchanged.
        QCOMPARE(asked_, QStringList{question});
        QCOMPARE(w->channels.ranges.currentIndex(), 0);
        QCOMPARE(w->StatusBar->PanelText(1), status);
        QVERIFY(w->channels.channels == before);

        yes_ = true;
        OnNextModal(chooseNarrow);
        w->ActionSelectFreqRange->trigger();
        QCOMPARE(asked_, (QStringList{question, question}));
        // The dialog lists the sets in list order and opens with the current set, index 0,
        // selected.
        QCOMPARE(listed,
                 (QStringList{Utf8(w->channels.ranges.Item(0).Text()), Utf8(narrow.Text())}));
        QCOMPARE(selectedAtShow, 0);
        QCOMPARE(w->channels.ranges.currentIndex(), 1);
        QCOMPARE(w->StatusBar->PanelText(1), Utf8(narrow.Text()));
        // An emptied channel is no longer used and its number is reset to 0.
        QVERIFY(!w->channels.channels[0].IsUsed());
        QCOMPARE(w->channels.channels[0].number, 0);
        QVERIFY(w->channels.channels[1].IsUsed());
        QVERIFY(!w->channels.channels[2].IsUsed());
        QVERIFY(!w->channels.channels[3].IsUsed());
        // The user agreed to the removal, so no box follows it.
        QVERIFY(messages_.empty()); // agreed to beforehand: no second message
        QVERIFY(!w->modalBusy);
    }

    // Cancel after picking another set changes nothing. OK on the current set changes nothing
    // either. Channel 7 at 41 MHz is expected to fit the default set, so there is nothing to
    // remove and nothing to ask.
    void rangeDialogSameSetOrCancelChangesNothing() {
        auto w = MakeWindow();
        w->channels.ranges.Add(Range(40000000, 45000000));
        SetChannel(w->channels.channels[7], 41000000, 41000000);
        const QString status = w->StatusBar->PanelText(1);
        // Cancel after picking the other set.
        OnNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormFreqRange*>(modal);
            dialog->ComboBoxRanges->setCurrentIndex(1);
            dialog->ButtonCancel->click();
        });
        w->ActionSelectFreqRange->trigger();
        QCOMPARE(w->channels.ranges.currentIndex(), 0);
        QCOMPARE(w->StatusBar->PanelText(1), status);
        // "Выбрать" on the current set: the channels fit, no warning.
        OnNextModal(
            [](QWidget* modal) { qobject_cast<TFormFreqRange*>(modal)->ButtonOk->click(); });
        w->ActionSelectFreqRange->trigger();
        QCOMPARE(w->channels.ranges.currentIndex(), 0);
        QVERIFY(w->channels.channels[7].IsUsed());
        QVERIFY(messages_.empty());
        QVERIFY(asked_.isEmpty()); // nothing to empty, nothing to ask
    }

    // The file carries its own set, 33–48.5 MHz. Channel 0 at 40 MHz fits. Channel 1 at 150 MHz
    // and channel 2, receive-only at 160 MHz, do not, so both are removed. One warning lists them
    // with digits grouped by spaces, and "передача нет" for the missing transmit frequency. Flag0
    // becomes flag caption 0.
    void openFileRemovingChannelsWarnsOnce() {
        auto w = MakeWindow();
        const QString path = dir_->path() + "/outside.xml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
            "<FreqRange><rx0 begin=\"33000000\" end=\"48500000\"/>"
            "<tx0 begin=\"33000000\" end=\"48500000\"/></FreqRange>\n<Channels>\n"
            "<channel id=\"0\"><freq_rx>40000000</freq_rx><freq_tx>40000000</freq_tx></channel>\n"
            "<channel id=\"1\"><freq_rx>150000000</freq_rx><freq_tx>150000000</freq_tx></channel>\n"
            "<channel id=\"2\"><freq_rx>160000000</freq_rx></channel>\n"
            "</Channels>\n<Flags><Flag0>Alpha</Flag0></Flags>\n</root>\n");
        file.close();
        // The request is kept so the test can check that an open dialog, not a save dialog, was
        // asked for, with its filter and default suffix.
        TForm1::FileDialogRequest asked;
        w->fileDialogHook = [&](const TForm1::FileDialogRequest& request) {
            asked = request;
            return path;
        };
        w->FileOpen1->trigger();
        QVERIFY(!asked.save);
        QCOMPARE(asked.filter, QStringLiteral("Настройки радиостанции (*.xml)"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("xml"));
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Warning);
        QCOMPARE(messages_[0].text, QStringLiteral("При загрузке файла были удалены каналы, не "
                                                   "соответствующие диапазону частот.\n"
                                                   "Канал 1: прием 150 000 000 Гц, передача "
                                                   "150 000 000 Гц\n"
                                                   "Канал 2: прием 160 000 000 Гц, передача нет"));
        QVERIFY(w->channels.channels[0].IsUsed());
        QVERIFY(!w->channels.channels[1].IsUsed());
        QVERIFY(!w->channels.channels[2].IsUsed());
        QCOMPARE(QString::fromStdString(Cp1251ToUtf8(w->FormChan->Captions()[0])),
                 QStringLiteral("Alpha"));
        // After loading, panel 1 still shows the text of set 0.
        QCOMPARE(w->StatusBar->PanelText(1), Utf8(w->channels.ranges.Item(0).Text()));
    }

    void openHandEditedFileListsItsProblemsInOneMessage() {
        auto w = MakeWindow();
        const QString path = dir_->path() + "/edited.xml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n<Channels>\n"
                   "<channel id=\"5\">\n<freq_rx>41.000</freq_rx>\n<freq_tx>41000000</freq_tx>\n"
                   "</channel>\n<Channel id=\"1\"><freq_rx>40000000</freq_rx></Channel>\n"
                   "</Channels>\n</root>\n");
        file.close();
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return path; };
        w->FileOpen1->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Warning);
        QCOMPARE(messages_[0].text,
                 QStringLiteral("Файл «edited.xml» прочитан, но в нём найдены ошибки:\n"
                                "Строка 5: канал 5: freq_rx: «41.000» — не число, прочитано 0\n"
                                "Строка 8: Channels: элемент «Channel» не входит в формат, "
                                "пропущен"));
        // A bad field does not drop the rest of its channel: freq_tx from the same channel is
        // still read.
        QCOMPARE(w->channels.channels[5].freq_tx, 41000000); // read as before

        // The same configuration saved by the program opens without a word.
        messages_.clear();
        const QString saved = dir_->path() + "/saved.xml";
        // The same state written by SaveConfigFile reopens with no box, so the warnings above come
        // only from the hand edits.
        SaveConfigFile(saved.toStdString(), w->channels, w->settings, w->FormChan->Captions());
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return saved; };
        w->FileOpen1->trigger();
        QVERIFY(messages_.empty());
    }

    // A truncated document cannot be parsed. One Critical box is shown and the model is left as it
    // was, so channel 5 keeps 41 MHz.
    void openUnreadableFileShowsErrorAndKeepsModel() {
        auto w = MakeWindow();
        SetChannel(w->channels.channels[5], 41000000, 41000000);
        const QString path = dir_->path() + "/broken.xml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<root><Channels><channel id=\"5\">");
        file.close();
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) { return path; };
        w->FileOpen1->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Critical);
        QVERIFY(!messages_[0].text.isEmpty());
        QCOMPARE(w->channels.channels[5].freq_rx, 41000000);
    }

    // Edits that no file and no radio holds are offered for saving before "Создать",
    // opening a file or closing the program would drop them.
    void unsavedChangesAreAskedAboutBeforeTheyAreLost() {
        // A new window has nothing unsaved, so starting a new configuration asks no question.
        auto w = MakeWindow();
        QVERIFY(!w->HasUnsavedChanges());
        w->FileCreate->trigger();
        QCOMPARE(questions_, 0); // nothing to lose

        SetChannel(w->channels.channels[7], 41000000, 42000000);
        QVERIFY(w->HasUnsavedChanges());
        QString target;
        int dialogs = 0;
        w->fileDialogHook = [&](const TForm1::FileDialogRequest&) {
            ++dialogs;
            return target;
        };

        // Cancel: nothing is replaced, no file is asked for, the program stays.
        answer_ = TForm1::UnsavedChoice::Cancel;
        // Each of the three steps asks once. Cancel stops each one before any file dialog, so
        // questions_ is 3, dialogs is 0, and close() returns false with the window still shown.
        w->FileCreate->trigger();
        w->FileOpen1->trigger();
        QVERIFY(!w->close());
        QCOMPARE(questions_, 3);
        QCOMPARE(dialogs, 0);
        QVERIFY(w->isVisible());
        QVERIFY(w->channels.channels[7].IsUsed());

        // Save, but the file dialog is cancelled or the save fails: still nothing replaced.
        answer_ = TForm1::UnsavedChoice::Save;
        // target is still empty here, which the window treats as a cancelled file dialog, so one
        // dialog is counted and nothing is replaced.
        w->FileCreate->trigger();
        QCOMPARE(dialogs, 1);
        target = dir_->path() + "/no-such-dir/kept.xml";
        // The folder does not exist, so the save fails with one Critical box and channel 7 is
        // kept.
        w->FileCreate->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Critical);
        QVERIFY(w->channels.channels[7].IsUsed());

        // Save to a file: the edit is in the file, then the new configuration comes.
        target = dir_->path() + "/kept.xml";
        // The save succeeds, the new configuration replaces channel 7, and nothing is left
        // unsaved.
        w->FileCreate->trigger();
        QVERIFY(!w->channels.channels[7].IsUsed());
        QVERIFY(!w->HasUnsavedChanges());
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("<channel id=\"7\">"));
        kept.close();

        // What was opened counts as kept; renamed flags are a change like any other.
        answer_ = TForm1::UnsavedChoice::Discard;
        const int asked = questions_;
        // The hook still returns kept.xml. Nothing is unsaved, so no question is asked, and
        // channel 7 comes back from the file. The opened file then counts as saved.
        w->FileOpen1->trigger();
        QCOMPARE(questions_, asked);
        QVERIFY(w->channels.channels[7].IsUsed());
        QVERIFY(!w->HasUnsavedChanges());
        FlagCaptions captions = w->FormChan->Captions();
        captions[2] = "Renamed";
        w->FormChan->SetCaptions(captions);
        // Changing only a flag caption makes the window report unsaved changes.
        QVERIFY(w->HasUnsavedChanges());

        // Discard: the program closes.
        QVERIFY(w->close());
        // Discard lets close() succeed after one more question.
        QCOMPARE(questions_, asked + 1);
    }

    // An empty path from the hook means the dialog was cancelled, and nothing is shown. A
    // successful XML save is silent, while a failed one shows a Critical box. An export shows an
    // Information box with a fixed title on success, and a Critical box with the same title on
    // failure.
    void saveAndExportReportTheirOutcome() {
        auto w = MakeWindow();
        SetChannel(w->channels.channels[0], 41000000, 42000000);
        QString target;
        TForm1::FileDialogRequest asked;
        w->fileDialogHook = [&](const TForm1::FileDialogRequest& request) {
            asked = request;
            return target;
        };
        // Cancelled dialog: nothing happens.
        target.clear();
        w->FileSaveAs1->trigger();
        QVERIFY(messages_.empty());

        target = dir_->path() + "/saved.xml";
        w->FileSaveAs1->trigger();
        QVERIFY(asked.save);
        QCOMPARE(asked.filter, QStringLiteral("Настройки радиостанции (*.xml)"));
        QVERIFY(messages_.empty()); // no message on success
        QVERIFY(QFile::exists(target));

        target = dir_->path() + "/no-such-dir/saved.xml";
        w->FileSaveAs1->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Critical);

        messages_.clear();
        target = dir_->path() + "/channels.xlsx";
        w->FileSaveAs2->trigger();
        QCOMPARE(asked.filter, QStringLiteral("Таблица Excel (*.xlsx)"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("xlsx"));
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Information);
        QCOMPARE(messages_[0].title, QStringLiteral("Экспорт в Excel"));
        QCOMPARE(messages_[0].text, QStringLiteral("Экспорт прошел успешно."));
        QVERIFY(QFile::exists(target));

        messages_.clear();
        target = dir_->path() + "/no-such-dir/channels.xlsx";
        w->FileSaveAs2->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Critical);
        QCOMPARE(messages_[0].title, QStringLiteral("Экспорт в Excel"));
        QCOMPARE(messages_[0].text, QStringLiteral("Ошибка при экспорте!!!"));
    }

    // "own" and "alt" in the id column stand for OwnProgrammerId() and AlternativeProgrammerId();
    // any other value is used as written. With nothing received, the page stays hidden and writing
    // stays allowed. A foreign id disables writing and shows an error. An empty id, or block 0
    // alone, disables writing without an error. The alternative id is accepted only when
    // AcceptSecondType is on.
    void infoPageFollowsIdentity_data() {
        QTest::addColumn<bool>("block0");
        QTest::addColumn<bool>("block1");
        QTest::addColumn<QString>("id"); // "own", "alt" or a literal
        QTest::addColumn<bool>("secondType");
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<bool>("writeEnabled");
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("nothing received")
            << false << false << "XXXXX" << false << false << true << false;
        QTest::newRow("own programmer") << true << true << "own" << false << true << true << false;
        QTest::newRow("foreign programmer")
            << true << true << "ABCDE" << false << true << false << true;
        QTest::newRow("empty programmer") << true << true << "" << false << true << false << false;
        QTest::newRow("block 0 only, own")
            << true << false << "own" << false << true << false << false;
        QTest::newRow("block 0 only, foreign")
            << true << false << "ABCDE" << false << true << false << true;
        QTest::newRow("alternative, switch off")
            << true << true << "alt" << false << true << false << true;
        QTest::newRow("alternative, switch on")
            << true << true << "alt" << true << true << true << false;
    }
    void infoPageFollowsIdentity() {
        QFETCH(bool, block0);
        QFETCH(bool, block1);
        QFETCH(QString, id);
        QFETCH(bool, secondType);
        QFETCH(bool, pageShown);
        QFETCH(bool, writeEnabled);
        QFETCH(bool, errorShown);
        auto w = MakeWindow();
        AcceptSecondType = secondType;
        w->info.has_block0 = block0;
        w->info.has_block1 = block1;
        // Picks the programmer id from the row's keyword or its literal text.
        w->info.programmer_id = id == "own"   ? OwnProgrammerId()
                                : id == "alt" ? AlternativeProgrammerId()
                                              : id.toStdString();
        // The power levels given here are taken over only when both blocks were received.
        // Otherwise the painter keeps the levels 5, 10, 20 and 40 watts that the test expects for
        // that case.
        const int32_t watts[4] = {1, 5, 10, 25};
        std::copy(std::begin(watts), std::end(watts), w->info.power_w);
        w->UpdateInfoPage();
        QCOMPARE(w->PageVisible(w->TabSheetInfo), pageShown);
        QCOMPARE(w->ActionWrite->isEnabled(), writeEnabled);
        // The error box, when shown, names the programmer id in square brackets.
        QCOMPARE(messages_.size(), size_t(errorShown ? 1 : 0));
        if (errorShown) {
            QCOMPARE(messages_[0].icon, QMessageBox::Critical);
            QCOMPARE(
                messages_[0].text,
                QStringLiteral("Для программирования станции необходим другой программатор [%1]")
                    .arg(QString::fromStdString(w->info.programmer_id)));
        }
        if (pageShown)
            QCOMPARE(w->MemoInfo->toPlainText().isEmpty(), false);
        if (block0 && block1) {
            QCOMPARE(w->painter.watts, (std::array<int32_t, 4>{1, 5, 10, 25}));
            QCOMPARE(w->FormChan->PowerLevels(), (std::array<int, 4>{1, 5, 10, 25}));
        } else {
            QCOMPARE(w->painter.watts, (std::array<int32_t, 4>{5, 10, 20, 40}));
        }
    }

    // Intensity is set before the page is shown, and showing it fills the slider from the
    // settings. One wheel notch down, an angle delta of -120, then lowers the value by exactly
    // one, from 4 to 3.
    void settingsPageRefreshedWhenShownAndWheelStepsOnce() {
        auto w = MakeWindow();
        auto* bar = w->findChild<QSlider*>(QStringLiteral("TrackBarIntensity"));
        QVERIFY(bar);
        w->settings.Intensity = 4;
        w->PageControl->setCurrentWidget(w->TabSheetSettings);
        QCOMPARE(bar->value(), 4);
        // One notch down over the bar: the window hands it to the settings pages, which step
        // the value by one (the slider on its own would move by several).
        const QPoint local = bar->rect().center();
        // The arguments are position, global position, an empty pixel delta, the angle delta, no
        // buttons, no modifiers, no scroll phase, and no inverted scrolling.
        QWheelEvent wheel(local, bar->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QCOMPARE(w->settings.Intensity, 3);
        QCOMPARE(bar->value(), 3);
    }

    void waveNetWithoutPortStartsNothing() {
        auto w = MakeWindow({});
        QTemporaryDir toolDir;
        const QString marker = toolDir.path() + "/ran";
        QFile tool(toolDir.path() + "/" + LINK_TOOL_FILE_NAME);
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
        tool.close();
        // The script is made executable by its owner only, as a program would need to be for the
        // window to start it.
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        w->WaveNet().toolDirectory = toolDir.path().toStdString();
        w->WaveNet().settleMs = 0;
        QCOMPARE(w->FormProgress->port_number(), 0);
        w->ActionWaveNet->trigger();
        QVERIFY(!QFile::exists(marker));
        QVERIFY(!w->WaveNet().ToolPortOpen());
    }
};

// Creates the application object and runs every private slot in order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
