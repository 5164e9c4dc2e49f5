/*
 * Paints three fixed-width panels plus a note to their right, all drawn by the bar itself rather
 * than by child widgets. The setters store text and call update so paintEvent redraws. The
 * constructor sets widths_ once from the font, and both paintEvent and PanelAt read them, so an x
 * sent by pressedAt can be mapped to a panel with PanelAt.
 */
#include "ui/StatusPanelBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

StatusPanelBar::StatusPanelBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    const QFontMetrics fm = fontMetrics();
    // The first panel fits "COM255" plus 12 pixels of padding, and the third fits two line
    // heights; each is at least 50 pixels wide.
    widths_ = {std::max(50, fm.horizontalAdvance(QStringLiteral("COM255")) + 12), 600,
               std::max(50, fm.height() * 2)};
    setMinimumHeight(fm.height() + 8);
}

void StatusPanelBar::SetPanelText(int panel, const QString& text) {
    if (panel < 0 || panel >= PanelCount)
        return;
    texts_[static_cast<size_t>(panel)] = text;
    update();
}

QString StatusPanelBar::PanelText(int panel) const {
    if (panel < 0 || panel >= PanelCount)
        return QString();
    return texts_[static_cast<size_t>(panel)];
}

void StatusPanelBar::SetMessage(const QString& text) {
    message_ = text;
    setToolTip(text);
    update();
}

// Adds up the widths until the running right edge passes x. With widths 50, 600, 50: x=49 gives 0,
// x=50 gives 1, x=700 gives -1, and any negative x gives 0.
int StatusPanelBar::PanelAt(int x) const {
    int right = 0;
    for (int panel = 0; panel < PanelCount; ++panel) {
        right += widths_[static_cast<size_t>(panel)];
        if (right > x)
            return panel;
    }
    return -1;
}

void StatusPanelBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    int left = 0;
    for (int panel = 0; panel < PanelCount; ++panel) {
        const int width = widths_[static_cast<size_t>(panel)];
        // Each box is 2 pixels narrower than its slot, leaving a gap before the next panel.
        const QRect box(left, 1, width - 2, height() - 2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(box.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   texts_[static_cast<size_t>(panel)]);
        left += width;
    }
    if (!message_.isEmpty()) {
        // The note gets the width left after the panels and is cut off with an ellipsis when it is
        // too long.
        p.drawText(QRect(left + 6, 1, width() - left - 8, height() - 2),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(message_, Qt::ElideRight, width() - left - 8));
    }
}

void StatusPanelBar::mousePressEvent(QMouseEvent* event) {
    emit pressedAt(event->position().toPoint().x());
    // Accepting the press keeps it from reaching the parent widget.
    event->accept();
}
