#pragma once

#include <QDialog>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>

#include "operations/OperationDriver.h"

class QPlainTextEdit;
class QPushButton;
class ChannelsContext;
class SettingsContext;
class TInfoContext;

// The owner-drawn progress bar in the progress window's status line: the driver's percent
// as a bar in bar_color with the label "<percent> %" centred, white over the bar and black
// beyond it.
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    ProgressPanel(const OperationDriver& driver, QWidget* parent);
    QSize sizeHint() const override;

    // 0x00BBGGRR as a colour.
    static QColor ColorFromBgr(uint32_t bgr);
    // The width of the filled part of a panel `width` pixels wide at `percent`; -1 when the
    // percent is outside 0..100 (the panel is then drawn empty).
    static int BarWidth(int width, int percent);
    // What the bar says after its percent when the operation did not end well ("ошибка");
    // empty: the plain bar. A bar with a verdict is drawn in the failure colour.
    void SetVerdict(const QString& verdict);
    QString Verdict() const { return verdict_; }
    // The label drawn on the bar: "<percent> %", and " — <verdict>" after it.
    QString Label() const;
    static QColor FailureColour() { return QColor(128, 0, 0); }

protected:
    void paintEvent(QPaintEvent* event) override; // StatusBarDrawPanel

private:
    const OperationDriver& driver_;
    QString verdict_;
};

// The modal window in which identify, read and write run. It hosts the operation driver:
// the worker's notifications arrive as queued calls on this window's thread (they die with
// the window), every log line is appended to MemoLog, and closing the window (Esc, the close
// button) stops the worker and closes the port.
class TFormProgress : public QDialog {
    Q_OBJECT
public:
    TFormProgress(ChannelsContext& channels, SettingsContext& settings, TInfoContext& info,
                  QWidget* parent = nullptr);
    ~TFormProgress() override;

    // Sets the caption and bar preset of the mode, then shows the window modally until the
    // user closes it (closeOnSuccess: or until the operation has succeeded). Returns the
    // dialog result.
    int RunOperation(int32_t mode, bool closeOnSuccess = false);

    // How a write or restore that did not end well is named on the bar and in the caption
    // ("ошибка", "проверка не пройдена", "не все каналы записаны"); empty when it went well
    // and for the other operations (their log says it).
    static QString Verdict(int32_t mode, OperationOutcome outcome, int unwrittenChannels);

    int32_t port_number() const { return driver.port_number; }
    void SetPortNumber(int32_t port) { driver.port_number = port; }

    // When the operation running (or the last one) was started.
    std::chrono::system_clock::time_point OperationStart() const { return started_; }

    // The log as shown, one entry per line.
    QStringList LogLines() const;

    OperationDriver driver;
    QPlainTextEdit* MemoLog = nullptr;
    ProgressPanel* StatusBar = nullptr;
    // "Показать изменения": shown once a write has counted the changes it makes (the log
    // line "Будет изменено каналов: ...") and while the window stays open after the write;
    // opens the list of them.
    QPushButton* ChangesButton = nullptr;

    // Opens the list of the changes the last write planned (read only).
    void ShowPlannedChanges();

public slots:
    void done(int result) override; // FormClose

signals:
    // An operation in the mode is about to start; the model is still as the user left it.
    void operationStarting(int32_t mode);

protected:
    void showEvent(QShowEvent* event) override; // FormShow

private:
    class MemoSink;
    std::unique_ptr<MemoSink> sink_;
    // The operation has ended: the bar and the caption say how.
    void ShowOutcome();
    // Shows "Показать изменения" when the driver has changes planned.
    void UpdateChangesButton();

    int32_t pendingMode_ = 0;
    std::chrono::system_clock::time_point started_;
    bool closeOnSuccess_ = false;
    QString caption_;
};
