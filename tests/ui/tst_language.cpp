// The language of the desktop program: how it is chosen (--lang for one run, the menu's
// remembered choice, else Russian), the menu "Установки → Язык", and the Russian default,
// which shows the program's texts exactly as written.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "files/RangeListFile.h"
#include "support/MainWindowSteps.h"
#include "support/ModalHelpers.h"
#include "translations/EnglishTexts.h"
#include "ui/LanguageMenu.h"
#include "ui/MainWindow.h"
#include "ui/StartArguments.h"
#include "ui/UiLanguage.h"

namespace {

QSettings Store() {
    return QSettings(QStringLiteral("Zorvex_Prog"), QStringLiteral("Settings"));
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList messages_;

    std::unique_ptr<TForm1> MakeWindow() {
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_.path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        w->messageBoxHook = [this](QMessageBox::Icon, const QString&, const QString& text) {
            messages_ << text;
        };
        return w;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        Store().clear();
        messages_.clear();
    }

    void startArgumentsGiveTheLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("given");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("file");
        const QString p = QStringLiteral("zorvex-prog");
        QTest::newRow("none") << QStringList{p} << false << false << ""
                              << "";
        QTest::newRow("--lang en") << QStringList{p, "--lang", "en", "a.xml"} << true << true << ""
                                   << "a.xml";
        QTest::newRow("--lang=ru") << QStringList{p, "--lang=ru"} << true << false << ""
                                   << "";
        QTest::newRow("any case") << QStringList{p, "--lang", "EN"} << true << true << ""
                                  << "";
        QTest::newRow("the last one counts")
            << QStringList{p, "--lang", "en", "--lang=ru"} << true << false << ""
            << "";
        QTest::newRow("unknown") << QStringList{p, "--lang", "de"} << false << false << "de"
                                 << "";
        QTest::newRow("value missing") << QStringList{p, "--lang"} << false << false << ""
                                       << "";
        QTest::newRow("after --, a file name")
            << QStringList{p, "--", "--lang"} << false << false << ""
            << "--lang";
    }
    void startArgumentsGiveTheLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, given);
        QFETCH(bool, english);
        QFETCH(QString, unknown);
        QFETCH(QString, file);
        const StartArguments start = ParseStartArguments(arguments);
        QCOMPARE(start.languageGiven, given);
        if (given)
            QCOMPARE(start.language == Language::English, english);
        QCOMPARE(start.unknownLanguage, unknown);
        QCOMPARE(start.configFile, file);
    }

    // Without --lang (this test has none) the remembered choice counts; without one, or with
    // one the program does not know, Russian.
    void rememberedChoiceElseRussian_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("english");
        QTest::newRow("nothing stored") << QVariant() << false;
        QTest::newRow("en") << QVariant(QStringLiteral("en")) << true;
        QTest::newRow("ru") << QVariant(QStringLiteral("ru")) << false;
        QTest::newRow("unknown") << QVariant(QStringLiteral("de")) << false;
    }
    void rememberedChoiceElseRussian() {
        QFETCH(QVariant, stored);
        QFETCH(bool, english);
        if (stored.isValid())
            Store().setValue(QStringLiteral("Language"), stored);
        QCOMPARE(CurrentUiLanguage() == Language::English, english);
    }

    // The English texts are built into the program: nothing on disk is needed.
    void englishTextsAreBuiltIn() {
        QTranslator english;
        QVERIFY(LoadEnglishTexts(english));
        QCOMPARE(english.translate("TForm1", "Файл"), QStringLiteral("File"));
        QCOMPARE(english.translate("LanguageMenu", "Язык"), QStringLiteral("Language"));
    }

    // With nothing chosen the program is Russian, its texts byte for byte as written, and
    // Qt's own texts are Russian too (where Qt's translation is installed).
    void russianByDefault() {
        TForm1::SetUpApplication();
        QVERIFY(!qApp->findChild<QTranslator*>(QStringLiteral("ZorvexEnglishTexts"),
                                               Qt::FindDirectChildrenOnly));
        auto w = MakeWindow();
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Программатор каналов и настроек мобильных радиостанций"));
        QCOMPARE(TForm1::ApplicationTitle(),
                 QStringLiteral("Программатор радиостанции \"ЗЕВРАН 5Т-17ЛМ\""));
        for (const char* title : {"Файл", "Правка", "Радиостанция", "Установки"})
            QVERIFY2(MenuNamed(*w, QString::fromUtf8(title)), title);
        QCOMPARE(w->FileSaveAs1->text(), QStringLiteral("Сохранить как ..."));
        QCOMPARE(w->FileSaveAs1->toolTip(), QStringLiteral("Сохранить как"));
    }

    // "Установки → Язык": English and Русский, one checked; a choice is remembered and, when
    // it is not the language shown, takes effect at the next start, which the user is told in
    // both languages.
    void languageMenuRemembersTheChoice() {
        auto w = MakeWindow();
        QMenu* setup = MenuNamed(*w, QStringLiteral("Установки"));
        QVERIFY(setup);
        QMenu* language = nullptr;
        for (QAction* action : setup->actions())
            if (action->menu() && action->menu()->title() == QStringLiteral("Язык"))
                language = action->menu();
        QVERIFY(language);
        QCOMPARE(language->actions().size(), 2);
        QAction* english = language->actions().at(0);
        QAction* russian = language->actions().at(1);
        QCOMPARE(english->text(), QStringLiteral("English"));
        QCOMPARE(russian->text(), QStringLiteral("Русский"));
        QVERIFY(russian->isChecked() && !english->isChecked());
        QVERIFY(english->actionGroup() && english->actionGroup()->isExclusive());

        english->trigger();
        QCOMPARE(Store().value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
        QVERIFY(english->isChecked() && !russian->isChecked());
        QCOMPARE(messages_, QStringList{QStringLiteral(
                                "Язык сменится при следующем запуске программы.\n"
                                "The language will change the next time the program starts.")});
        // The next window (the next start) has the choice checked.
        QVERIFY(MakeWindow()->Languages->ActionEnglish->isChecked());

        // Back to the language shown: remembered, nothing to tell.
        messages_.clear();
        russian->trigger();
        QCOMPARE(Store().value(QStringLiteral("Language")).toString(), QStringLiteral("ru"));
        QVERIFY(messages_.isEmpty());
        // The window keeps its texts until the next start.
        QCOMPARE(w->FileOpen1->text(), QStringLiteral("Открыть"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
