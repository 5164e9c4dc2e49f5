#pragma once

#include <QStatusBar>
#include <QString>
#include <array>

// The main window's status bar: three panels side by side, drawn by the bar itself. A press
// of any mouse button reports its x coordinate.
class StatusPanelBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusPanelBar(QWidget* parent = nullptr);

    static constexpr int PanelCount = 3;
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    // A note shown right of the panels until replaced (empty: none).
    void SetMessage(const QString& text);
    QString Message() const { return message_; }
    // Widths of the three panels in pixels (50, 600, 50, widened when the font needs it).
    const std::array<int, PanelCount>& PanelWidths() const { return widths_; }
    // The panel whose right edge first lies beyond x, or -1 right of the last panel.
    int PanelAt(int x) const;

signals:
    void pressedAt(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<QString, PanelCount> texts_;
    QString message_;
    std::array<int, PanelCount> widths_{};
};
