/*
 * Starts the desktop programmer. main answers --help and --version straight from argv, before any
 * QApplication exists. It then builds a ZorvexApplication, whose notify turns exceptions escaping
 * event handlers into an error dialog, and rejects an unknown --lang. Next it either writes a
 * picture of every window into a folder, or shows the main window and opens the configuration file
 * named on the command line. Exceptions thrown during setup appear in the same dialog and end the
 * program with status 1.
 */
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <string_view>

#include "translations/EnglishTexts.h"
#include "ui/About.h"
#include "ui/FormChannel.h"
#include "ui/FormCom.h"
#include "ui/FormFreqRange.h"
#include "ui/FormProgress.h"
#include "ui/MainWindow.h"
#include "ui/StartArguments.h"
#include "ui/UiLanguage.h"

namespace {

// The text of --help. Context "Usage" in the translations.
const char* const USAGE = QT_TRANSLATE_NOOP(
    "Usage",
    "Использование: zorvex-prog [ПАРАМЕТРЫ] [ФАЙЛ.xml]\n"
    "\n"
    "Программатор мобильных УКВ радиостанций ЗЕВРАН 5Т-17ЛМ. Через последовательный порт\n"
    "считывает из радиостанции две таблицы каналов и таблицу настроек, позволяет изменить\n"
    "200 каналов и настройки станции и записывает их обратно. Конфигурации хранятся в файлах\n"
    "XML; ФАЙЛ.xml, если он указан, открывается при запуске. Список каналов выгружается\n"
    "в электронную таблицу.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help       показать эту справку и выйти\n"
    "  -V, --version    показать название и версию программы и выйти\n"
    "      --lang en|ru язык программы в этом запуске: en - английский, ru - русский\n"
    "                   (без параметра - язык, выбранный в меню \"Установки → Язык\")\n"
    "Принимаются и стандартные параметры Qt, например -platform offscreen.\n"
    "\n"
    "Порты COM1-COM32 - это устройства /dev/ttyS0-/dev/ttyS31, COM33-COM64 -\n"
    "/dev/ttyUSB0-/dev/ttyUSB31, COM65-COM96 - /dev/ttyACM0-/dev/ttyACM31. Переменная\n"
    "окружения ZORVEX_COMn=УСТРОЙСТВО ставит за номер n любое устройство, например\n"
    "ZORVEX_COM97=/dev/pts/5 - имитатор радиостанции zorvex-radio-sim.\n");

// The language --help speaks: English with "--lang en" (or "--lang=en") before a "--", else
// Russian. The remembered choice is not read, so the manual page made from --help is the same
// on every machine.
Language HelpLanguage(int argc, char* argv[]) {
    // argv is turned into a QStringList so that the same ParseStartArguments the running program
    // uses decides --lang here.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartArguments start = ParseStartArguments(arguments);
    return start.languageGiven ? start.language : Language::Russian;
}

QString UsageText(Language language) {
    QTranslator english;
    // The English text is looked up by its Russian source text in context "Usage". If the English
    // file is missing or the translation is empty, the Russian original is used.
    if (language == Language::English && LoadEnglishTexts(english)) {
        const QString text = english.translate("Usage", USAGE);
        if (!text.isEmpty())
            return text;
    }
    // USAGE holds UTF-8 source text, so it is decoded as UTF-8.
    return QString::fromUtf8(USAGE);
}

// Answers --help and --version before the application object exists, so that both work
// without a display. Returns true when one of them was given (before a "--").
bool AnswerInfoOption(int argc, char* argv[]) {
    // Scanning starts at 1 to skip the program name and stops at the first "--", so an argument
    // after it is never taken for --help or --version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            // HelpLanguage reads the whole argument list, so "--lang en" counts even when it comes
            // after --help. The text goes to stdout as UTF-8.
            std::fputs(UsageText(HelpLanguage(argc, argv)).toUtf8().constData(), stdout);
            return true;
        }
        if (arg == "--version" || arg == "-V") {
            // ZORVEX_VERSION must be a string literal: it is joined to the literals around it at
            // compile time.
            std::fputs("zorvex-prog " ZORVEX_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

void ShowException(const QString& text) {
    QMessageBox::critical(nullptr, TForm1::ApplicationTitle(), text);
}

// Shows an exception that escapes an event handler in the standard error dialog instead of
// letting it tear through the event loop.
class ZorvexApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            // Every event passes through this one call, so one try block covers exceptions from
            // any handler.
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowException(QString::fromUtf8(error.what()));
        } catch (...) {
            ShowException(QCoreApplication::translate("Usage", "Неизвестная ошибка"));
        }
        // Reached only after a caught exception. False reports the event as not handled, and the
        // event loop goes on running.
        return false;
    }
};

void Grab(QWidget& window, const QString& dir, const char* name) {
    window.show();
    // processEvents lets the newly shown window lay itself out and paint before grab takes the
    // picture.
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(QString::fromLatin1(name) + ".png");
    // A picture that cannot be saved is reported on stderr, and the remaining windows are still
    // taken.
    if (!window.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// Writes a picture of every window into dir (for documentation and review) and ends.
int WriteScreenshots(const QString& dir) {
    // mkpath creates every missing folder on the way to dir.
    QDir().mkpath(dir);
    TForm1 w;
    // Message boxes are routed to a lambda that does nothing, so filling the pages opens no
    // dialog.
    w.messageBoxHook = [](QMessageBox::Icon, const QString&, const QString&) {};
    // Two channels are filled so the channel page shows rows: slot 0 at 41000000 for both receive
    // and transmit, and slot 1 at 42012500 receive and 43500000 transmit.
    w.channels.channels[0].freq_rx = 41000000;
    w.channels.channels[0].freq_tx = 41000000;
    w.channels.channels[1].freq_rx = 42012500;
    w.channels.channels[1].freq_tx = 43500000;
    Grab(w, dir, "main_channels");
    w.PageControl->setCurrentWidget(w.TabSheetSettings);
    Grab(w, dir, "main_settings");
    // The second settings tab is made visible only for its picture.
    w.PageControl->setTabVisible(w.PageControl->indexOf(w.TabSheetSettings2), true);
    w.PageControl->setCurrentWidget(w.TabSheetSettings2);
    Grab(w, dir, "main_settings2");
    // Marking both blocks as present lets UpdateInfoPage fill the information page.
    w.info.has_block0 = w.info.has_block1 = true;
    w.UpdateInfoPage();
    w.PageControl->setCurrentWidget(w.TabSheetInfo);
    Grab(w, dir, "main_info");

    // The channel editor is opened on slot 1, with a callback that ignores its argument.
    w.FormChan->Setup(w.channels, w.settings, 1, [](int) {});
    Grab(*w.FormChan, dir, "channel_editor");
    w.FormChan->hide();
    Grab(*w.FormAbout, dir, "about");
    w.FormAbout->hide();
    // A fixed list of two ports stands in for the system's, so the port dialog's picture does not
    // depend on the machine.
    w.FormComPort->SetPortSource([] {
        return std::vector<SystemPort>{{"COM1", "/dev/ttyS0"}, {"COM33", "/dev/ttyUSB0"}};
    });
    Grab(*w.FormComPort, dir, "com_port");
    w.FormComPort->hide();
    std::vector<std::string> ranges;
    w.channels.ranges.FillStrings(ranges, CurrentUiLanguage());
    w.FormFreqRange->Fill(ranges, w.channels.ranges.currentIndex());
    Grab(*w.FormFreqRange, dir, "freq_range");
    w.FormFreqRange->hide();
    w.FormProgress->setWindowTitle(QCoreApplication::translate("Screenshots", "Чтение ..."));
    w.FormProgress->MemoLog->setPlainText(QCoreApplication::translate(
        "Screenshots", "Порт COM1 открыт.\nИнформация о станции получена.\nЧтение ..."));
    // The progress window is given a log text, a bar at 45 percent and the bar colour 0x00C000.
    w.FormProgress->driver.percent = 45;
    w.FormProgress->driver.bar_color = 0x00C000;
    Grab(*w.FormProgress, dir, "progress");
    w.FormProgress->hide();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnswerInfoOption(argc, argv))
        return 0;
    // The application object exists only from here on, so --help and --version never need a
    // display.
    ZorvexApplication app(argc, argv);
    try {
        TForm1::SetUpApplication();
        const StartArguments start = ParseStartArguments(QApplication::arguments());
        // An unknown --lang value ends the run with status 2 before any window is made.
        if (!start.unknownLanguage.isEmpty()) {
            std::fputs(
                qPrintable(QCoreApplication::translate(
                               "Usage", "zorvex-prog: неизвестный язык \"%1\" (есть en и ru)\n")
                               .arg(start.unknownLanguage)),
                stderr);
            return 2;
        }
        // The screenshots run returns its own status and never enters the event loop.
        if (start.screenshots)
            return WriteScreenshots(start.screenshotsDir);
        TForm1 mainWindow; // creates the other five windows in turn
        mainWindow.show();
        // The configuration is opened after show(), so the main window is already on screen when
        // it loads.
        if (!start.configFile.isEmpty())
            mainWindow.OpenConfiguration(start.configFile);
        return app.exec();
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(QCoreApplication::translate("Usage", "Неизвестная ошибка"));
    }
    return 1;
}
