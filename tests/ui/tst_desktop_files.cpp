// The main window's files as in every desktop program: the caption names the file and marks
// unsaved changes, "Сохранить" writes in place, "Последние файлы", "Выход", and the window's
// size and place remembered.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "support/ModalHelpers.h"
#include "ui/ChannelGrid.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/MainWindow.h"

// Each test builds windows through MakeWindow, whose hooks turn the message box, file dialog and
// unsaved-changes question into the fields below, so no modal dialog ever blocks a test; init
// resets those fields before every test.
class TestDesktopFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Text of each message box the window would have shown, in order; the tests count them to
    // prove exactly one warning appeared.
    QStringList messages_;
    int dialogs_ = 0;
    QString chosen_; // what the file dialog answers
    // The answer to every unsaved-changes question; init sets it back to Discard so a test that
    // chooses Cancel does not carry it into the next.
    TForm1::UnsavedChoice answer_ = TForm1::UnsavedChoice::Discard;
    int questions_ = 0;

    std::unique_ptr<TForm1> MakeWindow() {
        RangeListLocation location;
        // Reading and writing the range list inside the temporary directory keeps each test's
        // window apart from other tests' files.
        location.readFrom = location.writeTo = (dir_->path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        // An empty port list, so the COM form sees no system ports during the test.
        w->FormComPort->SetPortSource([] { return std::vector<SystemPort>{}; });
        w->messageBoxHook = [this](QMessageBox::Icon, const QString&, const QString& text) {
            messages_.push_back(text);
        };
        w->fileDialogHook = [this](const TForm1::FileDialogRequest&) {
            ++dialogs_;
            return chosen_;
        };
        w->unsavedChangesHook = [this] {
            ++questions_;
            return answer_;
        };
        // The window is shown, so the exit test can check visibility and the geometry test can
        // measure real widget sizes.
        w->show();
        return w;
    }

    // Writes a configuration built from default channels, settings and captions to the named file
    // in the temporary directory, and returns its full path, so the open tests have a real file to
    // load.
    QString SavedFile(const QString& name) {
        const QString path = dir_->path() + QLatin1Char('/') + name;
        ChannelsContext channels;
        SettingsContext settings;
        FlagCaptions captions{};
        SaveConfigFile(path.toStdString(), channels, settings, captions);
        return path;
    }

    // Sets both frequencies of the slot to 40000000 and records it as a change, which is what
    // makes the caption gain its "*".
    static void Change(TForm1& w, int slot) {
        w.channels.channels[static_cast<std::size_t>(slot)].freq_rx = 40000000;
        w.channels.channels[static_cast<std::size_t>(slot)].freq_tx = 40000000;
        w.RecordChange(QStringLiteral("изменение канала %1").arg(slot));
    }

    // Emitting aboutToShow lets the menu rebuild its actions as it would just before opening, so
    // the texts read here are current.
    static QStringList RecentMenuTexts(TForm1& w) {
        emit w.MenuRecentFiles->aboutToShow();
        QStringList texts;
        for (QAction* action : w.MenuRecentFiles->actions())
            texts << action->text();
        return texts;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        // Clearing this settings group before each test starts it from an empty stored state.
        QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings")).clear();
        messages_.clear();
        dialogs_ = 0;
        questions_ = 0;
        answer_ = TForm1::UnsavedChoice::Discard;
    }

    // The caption keeps its text and adds the file's name and "*" for unsaved changes; "Сохранить"
    // (F2, beside "Сохранить как" on Ctrl+S) writes the same file without asking.
    void captionNamesTheFileAndSaveWritesInPlace() {
        auto w = MakeWindow();
        const QString caption = TForm1::MainCaption();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->FileSave->text(), QStringLiteral("Сохранить"));
        QCOMPARE(w->FileSave->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(w->FileSaveAs1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        // No other action may hold F2 or Ctrl+Q, so each key reaches only Save or Exit.
        for (QAction* other : w->actions()) {
            if (other != w->FileSave)
                QVERIFY(!other->shortcuts().contains(QKeySequence(Qt::Key_F2)));
            if (other != w->FileExit)
                QVERIFY(!other->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
        }

        chosen_ = SavedFile(QStringLiteral("radio.xml"));
        w->FileOpen1->trigger();
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" — radio.xml"));
        Change(*w, 4);
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" — radio.xml*"));

        // Reset here so that 0 after the trigger proves Save on an opened file asked for no name.
        dialogs_ = 0;
        w->FileSave->trigger();
        QCOMPARE(dialogs_, 0);
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" — radio.xml"));
        ChannelsContext read;
        SettingsContext settings;
        FlagCaptions captions{};
        // Reading the file back on its own shows that Save really wrote slot 4's 40000000.
        OpenConfigFile(chosen_.toStdString(), read, settings, captions);
        QCOMPARE(read.channels[4].freq_rx, 40000000);

        // Undo moves the data away from what was saved, so the "*" returns.
        w->EditUndo->trigger();
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" — radio.xml*"));

        // "Создать" has no file: "Сохранить" asks for a name like "Сохранить как".
        w->FileCreate->trigger();
        QCOMPARE(w->windowTitle(), caption);
        Change(*w, 5);
        QCOMPARE(w->windowTitle(), caption + QLatin1Char('*'));
        // The name the dialog will answer; dialogs_ going from 0 to 1 shows that Save asked
        // exactly once.
        chosen_ = dir_->path() + QStringLiteral("/new.xml");
        w->FileSave->trigger();
        QCOMPARE(dialogs_, 1);
        QCOMPARE(w->windowTitle(), caption + QStringLiteral(" — new.xml"));
        QVERIFY(QFileInfo::exists(chosen_));
    }

    // The last eight files, newest first, across a restart; choosing one opens it; a file
    // that is gone is said so and leaves the list.
    void recentFilesListTheLastEight() {
        QStringList files;
        {
            auto w = MakeWindow();
            QCOMPARE(RecentMenuTexts(*w), QStringList{QStringLiteral("(нет)")});
            // Ten opens leave f9 … f2 in the eight-entry list, newest first; reopening f5 below
            // moves it to the top, giving f5, f9, f8, f7, f6, f4, f3, f2.
            for (int i = 0; i < 10; ++i) {
                files << SavedFile(QStringLiteral("f%1.xml").arg(i));
                chosen_ = files.last();
                w->FileOpen1->trigger();
            }
            chosen_ = files[5];
            w->FileOpen1->trigger(); // opened again: first once more
        }
        // The first window was destroyed when its block ended, so this one stands for the next
        // start.
        auto w = MakeWindow();
        const QStringList texts = RecentMenuTexts(*w);
        QCOMPARE(texts.size(), 8);
        QCOMPARE(texts[0], QStringLiteral("&1 f5.xml"));
        QCOMPARE(texts[1], QStringLiteral("&2 f9.xml"));
        QCOMPARE(texts[7], QStringLiteral("&8 f2.xml"));

        w->MenuRecentFiles->actions().at(2)->trigger(); // f8.xml
        QCOMPARE(QFileInfo(w->CurrentFile()).fileName(), QStringLiteral("f8.xml"));
        QCOMPARE(RecentMenuTexts(*w).at(0), QStringLiteral("&1 f8.xml"));

        // After f8 was opened, the list reads f8, f5, f9, …, so index 2 now points at f9, whose
        // file is removed here.
        QFile::remove(files[9]);
        w->MenuRecentFiles->actions().at(2)->trigger(); // f9.xml, gone
        // The missing file brings one message that names it, leaves f8 as the current file and
        // drops f9 from the menu.
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(QStringLiteral("f9.xml")));
        QCOMPARE(QFileInfo(w->CurrentFile()).fileName(), QStringLiteral("f8.xml"));
        QVERIFY(!RecentMenuTexts(*w).join(QLatin1Char(' ')).contains(QStringLiteral("f9.xml")));
    }

    // "Выход" asks about unsaved changes; Cancel keeps the program running.
    void exitAsksAboutUnsavedChanges() {
        auto w = MakeWindow();
        QCOMPARE(w->FileExit->text(), QStringLiteral("Выход"));
        Change(*w, 7);
        // Cancel on the first Exit keeps the window visible; the same change is asked about again
        // on the second Exit, where Discard lets it close.
        answer_ = TForm1::UnsavedChoice::Cancel;
        w->FileExit->trigger();
        QCOMPARE(questions_, 1);
        QVERIFY(w->isVisible());
        answer_ = TForm1::UnsavedChoice::Discard;
        w->FileExit->trigger();
        QCOMPARE(questions_, 2);
        QVERIFY(!w->isVisible());
    }

    // The window's size and place come back at the next start; the first start opens tall
    // enough for 20 channel rows where the screen has room.
    void geometryIsRememberedAndFirstStartShowsTwentyRows() {
        {
            auto w = MakeWindow();
            // FirstSize maps the room a screen offers to a starting window size, checked here for
            // a large screen and, below, a small one.
            const QSize first = w->FirstSize(QSize(2560, 1560));
            w->resize(first);
            QCoreApplication::processEvents();
            ChannelGrid* grid = w->DrawGridChannels;
            // Rows that fit: the viewport height less the first row, divided by a row plus the
            // grid line; e.g. 600 px, a 30 px first row and 24+1 px rows give (600−30)/25 = 22.
            const int rows = (grid->viewport()->height() - grid->rowHeight(0)) /
                             (grid->rowHeight(1) + ChannelGrid::GridLineWidth);
            QVERIFY2(rows >= 20, qPrintable(QStringLiteral("%1 rows in %2×%3, asked %4×%5")
                                                .arg(rows)
                                                .arg(w->width())
                                                .arg(w->height())
                                                .arg(first.width())
                                                .arg(first.height())));
            // A small screen: no larger than it.
            const QSize small = w->FirstSize(QSize(853, 432));
            QVERIFY(small.width() <= 853 && small.height() <= 432);

            // Set after the FirstSize checks, so that the size seen after the restart is the
            // remembered 700×420 and not a computed first size.
            w->resize(700, 420);
            QCoreApplication::processEvents();
            w->close();
        }
        auto w = MakeWindow();
        QCoreApplication::processEvents();
        // The new window opens at the size the closed one had.
        QCOMPARE(w->size(), QSize(700, 420));
    }
};

// QTEST_MAIN supplies main, which runs every private slot as a test with init called before each.
QTEST_MAIN(TestDesktopFiles)
#include "tst_desktop_files.moc"
