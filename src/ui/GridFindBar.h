#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class ChannelGrid;
class ChannelsContext;

// The find field over the channel grid: what is typed marks the matching rows (a frequency as
// the grid shows it or in MHz, a channel number, a CTCSS tone or DCS code, a call tone), and
// Enter / Shift+Enter (or "Найти далее" / "Найти ранее") move the grid's current row to the
// next or previous match, round the end. Hidden until asked for; Esc hides it and clears the
// marks.
class GridFindBar : public QWidget {
    Q_OBJECT
public:
    GridFindBar(ChannelsContext& channels, ChannelGrid& grid, QWidget* parent = nullptr);

    QLineEdit* Field() const { return field_; }
    // Shows the bar and puts the keyboard focus into the field, its text selected.
    void Start();
    // Moves to the next (forward) or previous match after the current row; false when
    // nothing matches.
    bool FindNext(bool forward = true);
    // Slots matching the text, ascending.
    std::vector<int> Matches() const;
    // Marks the matches again (after the channels changed).
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChannelsContext& channels_;
    ChannelGrid& grid_;
    QLineEdit* field_ = nullptr;
    QLabel* count_ = nullptr;
};
