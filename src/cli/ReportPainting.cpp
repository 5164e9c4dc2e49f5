/*
 * Prepares Qt to paint PDF programming reports without a display. The constructor installs a
 * message filter, creates a QGuiApplication on the offscreen platform only when none exists yet,
 * and installs the English translator when asked. The destructor undoes these steps in reverse
 * order. Write fills a ProgrammingReport and paints it under a mutex, one report at a time.
 */
#include "cli/ReportPainting.h"

#include <QGuiApplication>
#include <QTranslator>

#include <cstdio>
#include <mutex>

#include "cli/CliContext.h"
#include "cli/ExitStatus.h"
#include "report/ProgrammingReport.h"
#include "report/ReportPdf.h"
#include "translations/EnglishTexts.h"

namespace {

// Writable char arrays because QGuiApplication takes char**; they have static storage, so they
// outlive the application.
char PROGRAM[] = "zorvex-cli";
char PLATFORM_OPTION[] = "-platform";
char OFFSCREEN[] = "offscreen";

// Qt's own notes about its surroundings (no XDG_RUNTIME_DIR, a font substituted) are not the
// tool's to print; its critical errors are.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "zorvex-cli: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

struct ReportPainting::Qt {
    // Qt keeps references to argc and argv, so they live in the same struct as the application
    // they feed; 3 counts the program name and "-platform offscreen".
    int argc = 3;
    char* argv[4] = {PROGRAM, PLATFORM_OPTION, OFFSCREEN, nullptr};
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<QGuiApplication> app; // none when the process has its application already
    std::unique_ptr<QTranslator> english; // installed while the reports are painted
    std::mutex painting;
};

ReportPainting::ReportPainting(Language language) : qt_(std::make_unique<Qt>()) {
    qt_->previousHandler = qInstallMessageHandler(QtMessages);
    // An application that already exists is reused and is not destroyed by this object.
    if (QCoreApplication::instance() == nullptr) {
        qt_->app = std::make_unique<QGuiApplication>(qt_->argc, qt_->argv);
    }
    if (language == Language::English) {
        auto english = std::make_unique<QTranslator>();
        // The translator is kept only if it both loads and installs; otherwise the reports use the
        // untranslated texts.
        if (LoadEnglishTexts(*english) && QCoreApplication::installTranslator(english.get())) {
            qt_->english = std::move(english);
        }
    }
}

ReportPainting::~ReportPainting() {
    if (qt_->english) {
        QCoreApplication::removeTranslator(qt_->english.get());
        qt_->english.reset();
    }
    // The application goes before the previous message handler returns, so Qt's teardown notes are
    // still filtered.
    qt_->app.reset();
    qInstallMessageHandler(qt_->previousHandler);
}

bool ReportPainting::Write(CliContext& c, const std::string& utf8Path,
                           const OperationRecord& record, const Extras& extras, int& status) {
    ProgrammingReport report;
    report.record = record;
    report.backupFolder = extras.backupFolder;
    report.restoredFrom = extras.restoredFrom;
    std::string error;
    bool written = false;
    {
        // One painter at a time across the radios' threads.
        const std::lock_guard<std::mutex> lock(qt_->painting);
        written = WritePdfFile(
            utf8Path, ReportTitle(report),
            [&report](QPagedPaintDevice& device) { return PrintProgrammingReport(device, report); },
            error);
    }
    if (!written) {
        const int failed = CliFail(c, EXIT_STATUS_FILE, "report not written: " + error);
        // An earlier failure status is kept; the file status is used only when status was OK.
        status = status != EXIT_STATUS_OK ? status : failed;
    }
    return written;
}
