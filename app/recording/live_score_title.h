#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class IconButton;
class MainScreenState;

// The live app bar's title: both names and scores around the match clock and its play/pause
// button. When the bar is too narrow the whole row is drawn smaller, never larger, and every
// part keeps the room its text needs.
class KELVORAN_APP_EXPORT LiveScoreTitle : public QWidget {
    Q_OBJECT
public:
    // Below this scale the names (15 px at full size) fall under 9 px and stop being read at a
    // glance; the bar makes room before the title goes below it.
    static constexpr double readableScale = 0.6;

    explicit LiveScoreTitle(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    [[nodiscard]] double scale() const { return scale_; }
    // The scale the row takes in this width.
    [[nodiscard]] double scaleFor(int width) const;
    [[nodiscard]] IconButton* playPauseButton() const { return playPause_; }
    [[nodiscard]] QLabel* clockLabel() const { return clock_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int widthAtScale(double scale) const;
    void applyScale(double scale);
    void fit();
    void place();

    MainScreenState& state_;
    QLabel* homeName_;
    QLabel* homeScore_;
    QLabel* clock_;
    IconButton* playPause_;
    QLabel* awayScore_;
    QLabel* awayName_;
    double scale_ = 1.0;
    // What the last fit measured, and at which width.
    QString fittedTexts_;
    int fittedWidth_ = -1;
    bool running_ = false;
    bool styled_ = false;
};

} // namespace kelvoran
