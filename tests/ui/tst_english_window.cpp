// The program started in English: every text the windows show (the main window with its
// pages, the channel editor, the dialogs, the history window) — window titles, menus and
// their submenus, actions, tool tips, tabs, labels, buttons, group boxes, list and table
// headers, the channel grid's headers and tool tips, the settings pages — is free of
// Cyrillic, and Qt's own dialogs are English too.
//
// What may stay Russian, because it is the configuration's or the radio's data, not a text
// of the program:
// - the flag captions a configuration brings (kept in its file; the program's own default
//   captions are shown in English);
// - "Русский" in "Language": each language is named in its own words.
// Not looked at here: the operation log and the radio's information report (plain-text
// views), which hold the core's texts, translated by the core's catalog and checked by its
// tests.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>
#include <memory>
#include <set>

#include "files/RangeListFile.h"
#include "model/Cp1251.h"
#include "report/CellPainter.h"
#include "support/ModalHelpers.h"
#include "ui/About.h"
#include "ui/ChannelGrid.h"
#include "ui/FlagCaptionText.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormFreqRange.h"
#include "ui/FormProgress.h"
#include "ui/FormRestore.h"
#include "ui/HistoryWindow.h"
#include "ui/MainWindow.h"
#include "ui/ProblemListDialog.h"
#include "ui/StatusPanelBar.h"
#include "ui/StoreSettingsDialog.h"
#include "ui/UiLanguage.h"

namespace {

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

QString Describe(const QObject* object) {
    QString path;
    for (const QObject* o = object; o; o = o->parent()) {
        const QString name = o->objectName().isEmpty()
                                 ? QString::fromLatin1(o->metaObject()->className())
                                 : o->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    return path;
}

// Collects the Cyrillic texts a window shows, each with where it was found.
class TextWalk {
public:
    // Texts that are data, not the program's texts.
    std::set<QString> data;
    QStringList found;
    std::set<const QObject*> seen; // an action or menu is checked where it is first met

    void Check(const QString& where, const QString& text) {
        QString rest = text; // without the data it quotes (a flag caption in a tool tip)
        for (const QString& d : data)
            if (!d.isEmpty())
                rest.remove(d);
        if (!HasCyrillic(rest))
            return;
        found << QStringLiteral("%1: «%2»").arg(where, text);
    }

    void Action(const QString& where, QAction* action) {
        if (!seen.insert(action).second)
            return;
        if (action->objectName() == QLatin1String("ActionLanguageRussian"))
            return; // the language's own name
        const QString at = where + QLatin1Char('/') +
                           (action->objectName().isEmpty() ? action->text() : action->objectName());
        Check(at + " text", action->text());
        Check(at + " icon text", action->iconText());
        Check(at + " tool tip", action->toolTip());
        Check(at + " status tip", action->statusTip());
        if (QMenu* menu = action->menu())
            Menu(at, menu);
    }

    void Menu(const QString& where, QMenu* menu) {
        if (!seen.insert(menu).second)
            return;
        Check(where + " menu title", menu->title());
        for (QAction* action : menu->actions())
            Action(where + QLatin1Char('/') + menu->title(), action);
    }

    void Header(const QString& where, QAbstractItemModel* model) {
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c) {
            Check(where + " column header", model->headerData(c, Qt::Horizontal).toString());
            Check(where + " column tool tip",
                  model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
    }

    void Widget(QWidget* top) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            const QString at = Describe(w);
            Check(at + " window title", w->windowTitle());
            Check(at + " tool tip", w->toolTip());
            Check(at + " status tip", w->statusTip());
            Check(at + " what's this", w->whatsThis());
            if (auto* label = qobject_cast<QLabel*>(w))
                Check(at + " label", label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                Check(at + " button", button->text());
            if (auto* box = qobject_cast<QGroupBox*>(w))
                Check(at + " group title", box->title());
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                Check(at + " placeholder", edit->placeholderText());
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i)
                    Check(at + " item", combo->itemText(i));
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) {
                    Check(at + " tab", tabs->tabText(i));
                    Check(at + " tab tool tip", tabs->tabToolTip(i));
                }
            if (auto* view = qobject_cast<QAbstractItemView*>(w))
                Header(at, view->model());
            if (auto* menu = qobject_cast<QMenu*>(w))
                Menu(at, menu);
            for (QAction* action : w->actions())
                Action(at, action);
        }
    }
};

} // namespace

class TestEnglishWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TForm1> main_;

private slots:
    void initTestCase() {
        IsolateUserConfig();
        RememberUiLanguage(Language::English);
        QCOMPARE(CurrentUiLanguage(), Language::English);
        TForm1::SetUpApplication();
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_.path() + "/Zorvex_config.xml").toStdString();
        main_ = std::make_unique<TForm1>(location);
        main_->messageBoxHook = [](QMessageBox::Icon, const QString&, const QString&) {};
        main_->channels.channels[0].freq_rx = 41000000;
        main_->channels.channels[0].freq_tx = 41000000;
        main_->channels.channels[1].freq_rx = 42012500;
        main_->channels.channels[1].freq_tx = 43500000;
        main_->show();
    }
    void cleanupTestCase() { main_.reset(); }

    // The program's own texts come from the built-in English translation.
    void mainWindowSpeaksEnglish() {
        QVERIFY2(main_->windowTitle().startsWith(
                     QStringLiteral("Channel and settings programmer for mobile radios")),
                 qPrintable(main_->windowTitle()));
        QCOMPARE(TForm1::ApplicationTitle(),
                 QStringLiteral("Programmer for the \"ZEVRAN 5T-17LM\" radio"));
        QCOMPARE(main_->FileOpen1->text(), QStringLiteral("Open"));
        // The range set as the core gives it ("( 33-48.5 МГц)") with the unit in English.
        QCOMPARE(main_->StatusBar->PanelText(1), QStringLiteral("( 33-48.5 MHz)"));
    }

    // Qt's own texts (standard buttons, file and print dialogs) are not made Russian.
    void qtOwnTextsStayEnglish() {
        QVERIFY(!qApp->findChild<QTranslator*>(QStringLiteral("ZorvexRussianQtTexts"),
                                               Qt::FindDirectChildrenOnly));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }

    void noRussianTextLeft() {
        TextWalk walk;
        // A caption of the configuration's own (the program's own ones are shown in English).
        FlagCaptions captions = main_->FormChan->Captions();
        captions[7] = Utf8ToCp1251("Дежурный");
        main_->FormChan->SetCaptions(captions);
        for (const std::string& caption : main_->FormChan->Captions())
            walk.data.insert(ShownFlagCaption(caption));

        // Every window and page, shown once so that what they fill on showing is there.
        main_->FormChan->Setup(main_->channels, main_->settings, 1, [](int) {});
        TFormRestore restore(main_.get());
        HistoryWindow history("sqlite:" + (dir_.path() + "/history.sqlite").toStdString(),
                              &main_->info, main_.get());
        StoreSettingsDialog storeSettings(QString(), main_.get());
        ProblemListDialog problems(QStringLiteral("Import"), QStringLiteral("Not loaded."),
                                   {QStringLiteral("line 2")}, main_.get());
        std::vector<std::string> rangeStrings;
        main_->channels.ranges.FillStrings(rangeStrings, CurrentUiLanguage());
        main_->FormFreqRange->Fill(rangeStrings, main_->channels.ranges.currentIndex());
        for (QWidget* page : {main_->TabSheetChannels, main_->TabSheetSettings,
                              main_->TabSheetSettings2, main_->TabSheetInfo}) {
            main_->PageControl->setTabVisible(main_->PageControl->indexOf(page), true);
            main_->PageControl->setCurrentWidget(page);
            QCoreApplication::processEvents();
        }
        QList<QWidget*> windows{
            main_.get(),         main_->FormChan,      main_->FormAbout, main_->FormComPort,
            main_->FormProgress, main_->FormFreqRange, &restore,         &problems};
        for (QWidget* window : windows) {
            window->show();
            QCoreApplication::processEvents();
            walk.Widget(window);
        }
        for (int panel = 0; panel < StatusPanelBar::PanelCount; ++panel)
            walk.Check(QStringLiteral("status bar panel %1").arg(panel),
                       main_->StatusBar->PanelText(panel));
        // The channel grid paints its headers: its header lines and tool tips, on the header
        // row and on a used channel's row.
        for (int column = 0; column < CellPainter::ColumnCount; ++column) {
            for (const QString& line : CellPainter::HeaderLines(column))
                walk.Check(QStringLiteral("grid header %1").arg(column), line);
            for (int row = 0; row < 3; ++row)
                walk.Check(QStringLiteral("grid tool tip %1, row %2").arg(column).arg(row),
                           main_->DrawGridChannels->ToolTipAt(column, row));
        }
        for (QWidget* window : windows)
            if (window != main_.get())
                window->hide();

        // Until the translations of every window are in this tree, tests/CMakeLists.txt
        // names the source files still waiting for theirs: then Russian texts are expected.
        const QString awaiting = qEnvironmentVariable("ZORVEX_TEXTS_AWAITING_TRANSLATION");
        if (!awaiting.isEmpty())
            QEXPECT_FAIL("", qPrintable(QStringLiteral("translations awaited for: ") + awaiting),
                         Continue);
        for (const QString& text : walk.found) // one a line: a failure message is cut short
            qInfo().noquote() << "Russian text in the English program:" << text;
        QVERIFY2(
            walk.found.isEmpty(),
            qPrintable(QStringLiteral("%1 Russian text(s) in the English program, listed above")
                           .arg(walk.found.size())));
    }
};

QTEST_MAIN(TestEnglishWindow)
#include "tst_english_window.moc"
