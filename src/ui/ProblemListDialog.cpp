/*
 * Shows a modal list of problems: a warning icon and a selectable introduction at the top, the
 * problems one per line in a read-only, non-wrapping text area, then "Копировать" and OK. The copy
 * button puts Text() on the clipboard, and OK accepts the dialog. The initial size is derived from
 * the font and the number of problems, capped by the available screen area and never below the
 * minimum size.
 */
#include "ui/ProblemListDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

ProblemListDialog::ProblemListDialog(const QString& title, const QString& introduction,
                                     const QStringList& problems, QWidget* parent)
    : QDialog(parent), introduction_(introduction) {
    setObjectName(QStringLiteral("ProblemListDialog"));
    setWindowTitle(title);
    setSizeGripEnabled(true);

    auto* icon = new QLabel;
    // The icon takes the style's message-box icon size, so it matches the warnings of QMessageBox.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* label = new QLabel(introduction);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(label, 1);

    list_ = new QPlainTextEdit;
    list_->setObjectName(QStringLiteral("ProblemList"));
    list_->setReadOnly(true);
    // Lines are not wrapped, so each problem stays on one line and the area scrolls sideways
    // instead.
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Problems are joined with single newlines. An empty list leaves the area empty.
    list_->setPlainText(problems.join(QLatin1Char('\n')));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    copy_ = buttons->addButton(tr("Копировать"), QDialogButtonBox::ActionRole);
    copy_->setObjectName(QStringLiteral("ButtonCopy"));
    // Without auto-default, Enter goes to OK rather than copying.
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Text()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);

    // Wide enough for a usual line, no taller than the screen leaves room for.
    const QFontMetrics fm = list_->fontMetrics();
    // Traced: with an average character width of 7 and a line spacing of 16, 10 problems give 630
    // × (16 × 12 + 120) = 630 × 312. The two extra lines and the 120 pixels leave room for the
    // introduction and the buttons.
    QSize wanted(fm.averageCharWidth() * 90, fm.lineSpacing() * (problems.size() + 2) + 120);
    setMinimumSize(320, 200);
    // The parent's screen is used when there is a parent, else the primary screen. If neither is
    // available, the wanted size is not capped.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // The 40 and 80 pixels leave room for the window frame and the task bar.
        const QSize room = screen->availableGeometry().size() - QSize(40, 80);
        wanted = wanted.boundedTo(room);
    }
    // Applied after the cap, so on a very small screen the minimum of 320 × 200 still wins.
    resize(wanted.expandedTo(minimumSize()));
}

QString ProblemListDialog::Text() const {
    // Reads the list back from the widget instead of keeping the problems, so the clipboard gets
    // exactly what is shown.
    return introduction_ + QLatin1Char('\n') + list_->toPlainText();
}
