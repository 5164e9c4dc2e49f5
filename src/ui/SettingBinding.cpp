/*
 * Holds the pieces the settings controls share: TrackBar, a slider with steps of one that can draw
 * a highlighted band between two values, and two parsers used by SettingsPages. ParseBindingText
 * reads a bound edit's text within its field's range. PasswordFromText turns a masked password
 * edit's shown text into a number.
 */
#include "ui/SettingBinding.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "model/SettingsFields.h"

TrackBar::TrackBar(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent)
    : QSlider(orientation, parent) {
    setRange(minimum, maximum);
    setSingleStep(1);
    // A page step of 1 makes Page Up/Down and clicks on the groove move one position, like the
    // arrow keys.
    setPageStep(1);
    // Strong focus lets the bar take focus by click and by Tab, so the keyboard and the
    // wheel-on-focus path of SettingsPages can step it.
    setFocusPolicy(Qt::StrongFocus);
}

void TrackBar::SetSelection(int start, int end) {
    // Unchanged bounds skip the repaint, because the bounds are set again after every change of
    // either beep bar.
    if (start == selectionStart && end == selectionEnd)
        return;
    selectionStart = start;
    selectionEnd = end;
    update();
}

void TrackBar::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    // The band is drawn over the slider only when HasSelection() allows it; otherwise the plain
    // slider stays as painted.
    if (!HasSelection())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int handleLength = horizontal ? handle.width() : handle.height();
    // The handle's centre travels the groove minus one handle length. Positions are computed over
    // that span and then shifted by half a handle.
    const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
    auto at = [&](int v) {
        const int offset =
            QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, option.upsideDown);
        // Traced: with a groove starting at 0 and 110 pixels long, a handle of 10 and the range
        // 1..16, the value 1 lands at 5 and 16 at 105.
        return (horizontal ? groove.left() : groove.top()) + offset + handleLength / 2;
    };
    const int a = at(selectionStart);
    const int b = at(selectionEnd);
    QPainter p(this);
    QColor band = palette().color(QPalette::Highlight);
    band.setAlpha(140);
    const int thickness = 4;
    if (horizontal) {
        const int y = groove.center().y() - thickness / 2;
        // The min/max pair makes the band right whichever bound maps to the larger coordinate, as
        // it does when the appearance is inverted.
        p.fillRect(QRect(QPoint(std::min(a, b), y), QPoint(std::max(a, b), y + thickness - 1)),
                   band);
    } else {
        const int x = groove.center().x() - thickness / 2;
        p.fillRect(QRect(QPoint(x, std::min(a, b)), QPoint(x + thickness - 1, std::max(a, b))),
                   band);
    }
}

bool ParseBindingText(const QString& text, int minimum, int maximum, int& value) {
    // Whitespace of any kind around the number is no part of it.
    const QByteArray utf8 = text.trimmed().toUtf8();
    int32_t v = 0;
    // On a failed parse, value is left untouched, so callers keep the field's old value.
    if (!ParseSettingNumber(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                            minimum, maximum, v))
        return false;
    value = v;
    return true;
}

int PasswordFromText(const QString& text) {
    QString digits = text;
    // Short text is padded on the right: "123" becomes "12300".
    while (digits.size() < 5)
        digits.append(QLatin1Char('0'));
    // Blanks inside the text count as zeros, so "12 45" gives 12045.
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    bool ok = false;
    int v = digits.toInt(&ok);
    if (!ok)
        v = -1;
    // Text that does not convert, and any negative result, yields 0. The range check against 65535
    // is the caller's.
    return v < 0 ? 0 : v;
}
