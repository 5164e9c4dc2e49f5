/*
 * Marks the grid rows whose channels match the typed text and moves the grid's current row between
 * them. Typing calls Refresh, which recomputes Matches over every slot and hands them to the grid
 * as marks. Enter, Shift+Enter and the two buttons go through FindNext, which marks again before
 * it moves. Grid rows are slots shifted by one, so slot s sits in row s + 1. Esc and the close
 * button clear the field, hide the bar and give the keyboard focus back to the grid.
 */
#include "ui/GridFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "model/ChannelSearch.h"
#include "model/ChannelsContext.h"
#include "ui/ChannelGrid.h"

GridFindBar::GridFindBar(ChannelsContext& channels, ChannelGrid& grid, QWidget* parent)
    : QWidget(parent), channels_(channels), grid_(grid) {
    setObjectName(QStringLiteral("GridFindBar"));
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("FindField"));
    field_->setPlaceholderText(tr("частота, номер, субтон или вызывной тон"));
    field_->setClearButtonEnabled(true);
    // Sends the field's key presses to eventFilter, so Enter and Esc drive the search instead of
    // the line edit.
    field_->installEventFilter(this);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("FindCount"));
    auto* previous = new QToolButton;
    previous->setText(tr("Назад"));
    previous->setToolTip(tr("Найти ранее (Shift+Enter)"));
    auto* next = new QToolButton;
    next->setText(tr("Далее"));
    next->setToolTip(tr("Найти далее (Enter)"));
    auto* close = new QToolButton;
    close->setText(QStringLiteral("✕"));
    close->setToolTip(tr("Закрыть (Esc)"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(tr("Найти:")));
    layout->addWidget(field_, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(count_);
    layout->addWidget(close);

    connect(field_, &QLineEdit::textChanged, this, &GridFindBar::Refresh);
    connect(previous, &QToolButton::clicked, this, [this] { FindNext(false); });
    connect(next, &QToolButton::clicked, this, [this] { FindNext(true); });
    connect(close, &QToolButton::clicked, this, [this] {
        field_->clear();
        hide();
        grid_.setFocus();
    });
    // The bar stays hidden until Start, and while it is hidden Refresh marks nothing.
    hide();
}

void GridFindBar::Start() {
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    // The old query is selected so the next keystroke replaces it.
    field_->selectAll();
}

std::vector<int> GridFindBar::Matches() const {
    std::vector<int> found;
    const std::string text = field_->text().toStdString();
    for (int slot = 0; slot < CHANNEL_COUNT; ++slot) {
        if (ChannelMatches(channels_.channels[static_cast<std::size_t>(slot)], text))
            found.push_back(slot);
    }
    return found;
}

void GridFindBar::Refresh() {
    // A hidden bar clears the marks instead of computing them.
    const std::vector<int> found = isVisible() ? Matches() : std::vector<int>{};
    grid_.SetMarkedSlots(found);
    count_->setText(field_->text().isEmpty() ? QString() : tr("найдено: %1").arg(found.size()));
}

bool GridFindBar::FindNext(bool forward) {
    const std::vector<int> found = Matches();
    grid_.SetMarkedSlots(found);
    if (found.empty())
        return false;
    const int current = grid_.currentRow() - 1;          // -1 on the header row
    // The wrap-around choice is kept when no match lies beyond the current slot. For example, with
    // matches {3, 10, 40} and current row 11 (slot 10), forward gives 40 and backward gives 3, and
    // forward from slot 40 wraps to 3.
    int target = forward ? found.front() : found.back(); // round the end
    if (forward) {
        for (int slot : found) {
            if (slot > current) {
                target = slot;
                break;
            }
        }
    } else {
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (*it < current) {
                target = *it;
                break;
            }
        }
    }
    grid_.setCurrentRow(target + 1);
    return true;
}

bool GridFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindNext(!(key->modifiers() & Qt::ShiftModifier));
            // The key is consumed so the line edit does not also act on it.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            field_->clear();
            hide();
            // Clearing the field ran Refresh while the bar was still visible, so the marks are
            // dropped explicitly after hiding.
            grid_.SetMarkedSlots({});
            grid_.setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
