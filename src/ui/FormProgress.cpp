/*
 * Runs one operation in a modal window. RunOperation sets the caption, the bar preset and
 * pendingMode_, then exec() shows the window, and showEvent starts the driver in that mode. The
 * driver's worker reports through queued calls onto this window's thread: onProgress repaints the
 * ProgressPanel, which reads percent and bar_color straight from the driver, and onFinished runs
 * ShowOutcome to set the verdict and caption. Log lines reach MemoLog through MemoSink, which also
 * refreshes the changes button. Closing by any route passes through done(), which closes the
 * driver first.
 */
#include "ui/FormProgress.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/Cp1251.h"
#include "operations/LogSink.h"
#include "operations/OperationPreset.h"
#include "ui/DifferencesWindow.h"
#include "ui/UiLanguage.h"

// The log into the memo; after each change, `changed` (the driver's state that goes with a
// log line may have moved on).
class TFormProgress::MemoSink : public LogSink {
public:
    MemoSink(QPlainTextEdit* memo, std::function<void()> changed)
        : memo_(memo), changed_(std::move(changed)) {}
    void AppendLine(const std::string& line) override {
        memo_->appendPlainText(QString::fromStdString(Cp1251ToUtf8(line)));
        // Runs after every line, so the changes button appears as soon as the driver has planned
        // changes.
        changed_();
    }
    void Clear() override {
        memo_->clear();
        changed_();
    }

private:
    QPlainTextEdit* memo_;
    std::function<void()> changed_;
};

ProgressPanel::ProgressPanel(const OperationDriver& driver, QWidget* parent)
    : QWidget(parent), driver_(driver) {
    setObjectName(QStringLiteral("StatusBar"));
}

QSize ProgressPanel::sizeHint() const {
    // One text line plus 8 pixels of padding; the width 641 matches the window's initial width.
    return QSize(641, fontMetrics().height() + 8);
}

QColor ProgressPanel::ColorFromBgr(uint32_t bgr) {
    // Example: 0x000000FF gives pure red, and 0x00FF0000 gives pure blue.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

int ProgressPanel::BarWidth(int width, int percent) {
    if (percent < 0 || percent > 100)
        return -1;
    // Integer division rounds down: a 641-pixel panel at 50 % fills 320 pixels.
    return width * percent / 100;
}

void ProgressPanel::SetVerdict(const QString& verdict) {
    verdict_ = verdict;
    update();
}

QString ProgressPanel::Label() const {
    QString label = QStringLiteral("%1 %").arg(driver_.percent);
    if (!verdict_.isEmpty())
        label += QStringLiteral(" — ") + verdict_;
    return label;
}

void ProgressPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const QColor face = palette().color(QPalette::Button);
    // A percent outside 0..100 draws only the plain face, with no label.
    const int w = BarWidth(r.width(), driver_.percent);
    if (w < 0) {
        p.fillRect(r, face);
        return;
    }
    const QString label = Label();
    const QFontMetrics fm = p.fontMetrics();
    // Centres the label; both passes below draw it in this same box.
    const int x = r.left() + r.width() / 2 - fm.horizontalAdvance(label) / 2;
    const int y = r.top() + r.height() / 2 - fm.height() / 2;
    const QRect textBox(x, y, fm.horizontalAdvance(label) + 1, fm.height());

    const QRect left(r.left(), r.top(), w, r.height());
    const QRect right(r.left() + w, r.top(), r.width() - w, r.height());
    // Two clipped passes of the same label make it white over the filled part and black over the
    // rest, with the colour switching at the bar's edge.
    p.save();
    p.setClipRect(left);
    // Any verdict paints the filled part in the failure colour instead of the preset colour.
    p.fillRect(left, verdict_.isEmpty() ? ColorFromBgr(driver_.bar_color) : FailureColour());
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, label);
    p.restore();
    p.save();
    p.setClipRect(right);
    p.fillRect(right, face);
    p.setPen(Qt::black);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, label);
    p.restore();
}

TFormProgress::TFormProgress(ChannelsContext& channels, SettingsContext& settings,
                             TInfoContext& info, QWidget* parent)
    : QDialog(parent), driver(channels, settings, info, [this](std::function<void()> call) {
          // Runs on the worker's thread: only queue, never touch the window here.
          // The call is bound to this window: Qt drops it if the window is gone, and
          // the window stops the worker before it goes.
          QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      }) {
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StatusBar = new ProgressPanel(driver, this);

    ChangesButton = new QPushButton(tr("Показать изменения"), this);
    ChangesButton->setObjectName(QStringLiteral("ChangesButton"));
    ChangesButton->setAutoDefault(false); // Enter in the log does not open the list
    ChangesButton->hide();
    connect(ChangesButton, &QPushButton::clicked, this, &TFormProgress::ShowPlannedChanges);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(MemoLog, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    bottom->addWidget(StatusBar, 1);
    bottom->addWidget(ChangesButton);
    layout->addLayout(bottom);
    resize(641, 172);

    // The sink is owned by sink_ but attached to the log by raw pointer, so the destructor must
    // detach it.
    sink_ = std::make_unique<MemoSink>(MemoLog, [this] { UpdateChangesButton(); });
    driver.log.Attach(sink_.get());
    // These callbacks arrive through the queued calls set up above, so they run on the window's
    // thread.
    driver.onProgress = [this] { StatusBar->update(); };
    driver.onFinished = [this] { ShowOutcome(); };
}

TFormProgress::~TFormProgress() {
    // Callbacks are cleared before Close so the stopping worker cannot reach a window being
    // destroyed; sink_ is declared after driver and is destroyed first, hence the detach.
    driver.onProgress = nullptr;
    driver.onFinished = nullptr;
    driver.Close();
    driver.log.Attach(nullptr);
}

int TFormProgress::RunOperation(int32_t mode, bool closeOnSuccess) {
    driver.language = CurrentUiLanguage();
    const OperationPreset preset = PresetForMode(mode, driver.language);
    caption_ = QString::fromStdString(Cp1251ToUtf8(preset.caption));
    setWindowTitle(caption_);
    StatusBar->SetVerdict(QString());
    closeOnSuccess_ = closeOnSuccess;
    driver.bar_color = preset.bar_color;
    driver.percent = preset.percent;
    driver.mode = mode;
    // The operation starts in showEvent once exec() has shown the window, not here.
    pendingMode_ = mode;
    return exec();
}

QString TFormProgress::Verdict(int32_t mode, OperationOutcome outcome, int unwrittenChannels) {
    // Example: a write that Succeeded with 2 unwritten channels gets "не все каналы записаны", the
    // same outcome on a restore gets no verdict, and a failed read gets none either.
    if (mode != MODE_WRITE && mode != MODE_RESTORE)
        return QString(); // what a failed read or identification did, its log says
    switch (outcome) {
    case OperationOutcome::NotRun:
    case OperationOutcome::Running:
        return QString();
    case OperationOutcome::Succeeded:
        return mode == MODE_WRITE && unwrittenChannels > 0 ? tr("не все каналы записаны")
                                                           : QString();
    case OperationOutcome::Cancelled:
        return tr("прервано");
    case OperationOutcome::VerifyFailed:
        return tr("проверка не пройдена");
    // Any outcome not listed above counts as a general error.
    default:
        return tr("ошибка");
    }
}

void TFormProgress::ShowOutcome() {
    const QString verdict = Verdict(driver.mode, driver.Outcome(), driver.UnwrittenChannels());
    StatusBar->SetVerdict(verdict);
    if (!verdict.isEmpty()) {
        QString caption = caption_;
        // Example: "Запись ..." with the verdict "прервано" becomes "Запись — прервано".
        if (caption.endsWith(QStringLiteral(" ...")))
            caption.chop(4);
        //: The progress window's caption after an operation that did not end well:
        //: the operation ("Запись") and what went wrong ("проверка не пройдена").
        setWindowTitle(tr("%1 — %2").arg(caption, verdict));
    }
    // The flag is cleared at once so the close is queued only once; isVisible skips the close when
    // the window is no longer shown.
    if (closeOnSuccess_ && driver.Outcome() == OperationOutcome::Succeeded && isVisible()) {
        closeOnSuccess_ = false;
        // Once the call that reported the end has returned.
        QMetaObject::invokeMethod(
            this, [this] { accept(); }, Qt::QueuedConnection);
    }
}

void TFormProgress::UpdateChangesButton() {
    ChangesButton->setVisible(!driver.PlannedChanges().Empty());
}

void TFormProgress::ShowPlannedChanges() {
    DifferencesWindow list(driver.PlannedChanges(), DifferencesWindow::Purpose::PlannedWrite, false,
                           this);
    list.exec();
}

QStringList TFormProgress::LogLines() const {
    QString text = MemoLog->toPlainText();
    // An empty memo would split into one empty string, so no lines are returned instead.
    if (text.isEmpty() && MemoLog->document()->blockCount() <= 1)
        return {};
    return text.split(QLatin1Char('\n'));
}

void TFormProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Un-minimizing and similar spontaneous shows must not start anything.
    if (event->spontaneous())
        return;
    MemoLog->setFocus();
    if (pendingMode_ != 0) {
        const int32_t mode = pendingMode_;
        // Reset before Start so a later show does not run the operation again.
        pendingMode_ = 0;
        started_ = std::chrono::system_clock::now();
        // Emitted after the start time is taken and before driver.Start, so listeners hear of the
        // operation before the worker begins.
        emit operationStarting(mode);
        driver.Start(mode);
        StatusBar->update();
    }
}

void TFormProgress::done(int result) {
    // Every close, whether accept, reject, Esc or the close button, passes here, so the worker
    // stops and the port closes before the dialog result is set.
    driver.Close();
    StatusBar->update();
    QDialog::done(result);
}
