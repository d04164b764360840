#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

class QHBoxLayout;
class QLabel;

namespace kelvoran {

class IconButton;
class MainScreenState;

// The live app bar's title: both names and scores around the match clock and its play/pause
// button. When the bar is too narrow the whole row is drawn smaller, never larger.
class KELVORAN_APP_EXPORT LiveScoreTitle : public QWidget {
    Q_OBJECT
public:
    explicit LiveScoreTitle(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] IconButton* playPauseButton() const { return playPause_; }
    [[nodiscard]] QLabel* clockLabel() const { return clock_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int widthAtScale(double scale) const;
    void applyScale(double scale);
    void fit();

    MainScreenState& state_;
    QHBoxLayout* layout_;
    QLabel* homeName_;
    QLabel* homeScore_;
    QLabel* clock_;
    IconButton* playPause_;
    QLabel* awayScore_;
    QLabel* awayName_;
    QList<QWidget*> gaps_;
    double scale_ = 1.0;
    // What the last fit measured, and at which width.
    QString fittedTexts_;
    int fittedWidth_ = -1;
    bool running_ = false;
    bool styled_ = false;
};

} // namespace kelvoran
