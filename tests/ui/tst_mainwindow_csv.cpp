/*
 * Tests the main window's CSV import and export actions with hooks in place of real dialogs. Each
 * test builds a window over a config file in a fresh temporary directory and records every message
 * box in messages_. The file dialog answers chosen_ only when its filter offers CSV. A channel
 * exported and imported again comes back unchanged; a file with bad rows, or a workbook, leaves
 * the channels untouched and raises one warning; a cancelled dialog does nothing.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "files/RangeListFile.h"
#include "support/ModalHelpers.h"
#include "ui/FormCom.h"
#include "ui/MainWindow.h"

namespace {

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Returns an empty array when the file cannot be opened, so a missing export fails the content
// checks instead of stopping the run.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failing QVERIFY returns only from this helper; the test goes on and is reported as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The two channel-list items of the "Файл" menu.
class TestMainWindowCsv : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::vector<Message> messages_;
    // Empty means the dialog was cancelled. A dialog whose filter lacks CSV also gets an empty
    // answer.
    QString chosen_; // what the file dialog answers

    std::unique_ptr<TForm1> MakeWindow() {
        RangeListLocation location;
        location.readFrom = location.writeTo = (dir_->path() + "/Zorvex_config.xml").toStdString();
        auto w = std::make_unique<TForm1>(location);
        // An empty port list keeps the COM form from seeing any real serial ports.
        w->FormComPort->SetPortSource([] { return std::vector<SystemPort>{}; });
        w->messageBoxHook = [this](QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
            messages_.push_back({icon, title, text});
        };
        // Discard lets actions such as FileCreateExecute replace the channels without stopping to
        // ask about unsaved changes.
        w->unsavedChangesHook = [] { return TForm1::UnsavedChoice::Discard; };
        w->fileDialogHook = [this](const TForm1::FileDialogRequest& request) {
            return request.filter.contains(QStringLiteral("*.csv")) ? chosen_ : QString();
        };
        w->show();
        // Cleared after show, so only messages raised by the actions under test are counted.
        messages_.clear();
        return w;
    }

private slots:
    void initTestCase() { IsolateUserConfig(); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        messages_.clear();
    }

    void menuTexts() {
        auto w = MakeWindow();
        QCOMPARE(w->FileImportCsv->text(), QStringLiteral("Импорт каналов из CSV…"));
        QCOMPARE(w->FileExportCsv->text(), QStringLiteral("Экспорт каналов в CSV…"));
    }

    void exportWritesTheRussianFormAndImportReadsItBack() {
        auto w = MakeWindow(); // range set 0: the default 33-48.5 MHz
        w->channels.channels[4].freq_rx = 41912500;
        w->channels.channels[4].freq_tx = 40000000;
        w->channels.channels[4].subtone_rx = 51;
        chosen_ = dir_->path() + "/list.csv";
        w->FileExportCsv->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Information);
        const QByteArray bytes = ReadFile(chosen_);
        // The export starts with a UTF-8 byte order mark and a semicolon-separated header row.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFSlot;Number;Rx MHz;"));
        // Rows end in CRLF and use a decimal comma: 41912500 Hz is written "41,9125" and 40000000
        // Hz is written "40".
        QVERIFY(bytes.contains("\r\n4;4;41,9125;40;25;25;D023;"));

        const auto exported = w->channels.channels;
        w->FileCreateExecute();
        QVERIFY(!w->channels.channels[4].IsUsed());
        messages_.clear();
        w->FileImportCsv->trigger();
        QCOMPARE(messages_.size(), size_t(1)); // the import says what it took
        QCOMPARE(messages_[0].icon, QMessageBox::Information);
        QCOMPARE(messages_[0].text, QStringLiteral("Загружено каналов: 1"));
        // Import restores exactly the exported channels, and the window then counts this as an
        // unsaved change.
        QVERIFY(w->channels.channels == exported);
        QVERIFY(w->HasUnsavedChanges());
    }

    void importWithProblemsListsThemAndKeepsTheChannels() {
        auto w = MakeWindow();
        w->channels.channels[9].freq_rx = 40000000;
        const auto before = w->channels.channels;
        chosen_ = dir_->path() + "/bad.csv";
        WriteFile(chosen_, "Slot;Rx MHz;Squelch\r\n0;40;1\r\n1;150;9\r\n");
        w->FileImportCsv->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Warning);
        const QStringList lines = messages_[0].text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QStringLiteral("строка 3, столбец «Rx MHz», значение «150»: частота вне "
                                          "диапазонов приема"));
        QVERIFY(lines[2].startsWith(QStringLiteral("строка 3, столбец «Squelch»")));
        QVERIFY(w->channels.channels == before);
    }

    // A workbook chosen by mistake is named for what it is, in one sentence.
    void importOfAWorkbookSaysWhatItIs() {
        auto w = MakeWindow();
        const auto before = w->channels.channels;
        chosen_ = dir_->path() + "/list.xlsx";
        // The byte count is given explicitly because the zip signature contains NUL bytes that
        // would end a plain string literal.
        WriteFile(chosen_, QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) +
                               "[Content_Types].xml\x00xl/workbook.xml");
        w->FileImportCsv->trigger();
        QCOMPARE(messages_.size(), size_t(1));
        QCOMPARE(messages_[0].icon, QMessageBox::Warning);
        QCOMPARE(messages_[0].text,
                 QStringLiteral("Каналы не загружены: книга .xlsx, а не файл CSV: "
                                "сохраните её как CSV в кодировке UTF-8."));
        QVERIFY(w->channels.channels == before);
    }

    void cancelledDialogsDoNothing() {
        auto w = MakeWindow();
        // An empty answer makes both dialogs count as cancelled: no message and no unsaved change.
        chosen_.clear();
        w->FileImportCsv->trigger();
        w->FileExportCsv->trigger();
        QVERIFY(messages_.empty());
        QVERIFY(!w->HasUnsavedChanges());
    }
};

QTEST_MAIN(TestMainWindowCsv)
#include "tst_mainwindow_csv.moc"
