/*
 * Declares the match setup widget, which writes user choices into a MainScreenState it does not
 * own and shows that state again on each refresh(). The accessors hand out its child widgets,
 * which stay owned by the screen.
 */
#pragma once

#include <QWidget>

#include <functional>

#include "kelvoran_app_export.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvoran {

class ChoiceButton;

class MainScreenState;
class PillChip;
class TeamSetupCard;

// The idle body of the main screen: the video source, the period settings and both teams.
class KELVORAN_APP_EXPORT SetupScreen : public QWidget {
    Q_OBJECT
public:
    explicit SetupScreen(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    void setFocusReturn(const std::function<void()>& giveFocusAway);

    [[nodiscard]] TeamSetupCard* homeCard() const { return homeCard_; }
    [[nodiscard]] TeamSetupCard* awayCard() const { return awayCard_; }
    [[nodiscard]] QPushButton* sourceSegment(int value) const;
    // Any count other than 3 gives the two-halves chip.
    [[nodiscard]] PillChip* periodsChip(int count) const { return count == 3 ? thirdsChip_ : halvesChip_; }
    [[nodiscard]] QLineEdit* streamUrlEdit() const { return streamUrl_; }
    [[nodiscard]] QLineEdit* youtubeUrlEdit() const { return youtubeUrl_; }

private:
    // A reference used by the click handlers and refresh(), so the state must outlive the screen.
    MainScreenState& state_;
    QList<ChoiceButton*> segments_;
    QWidget* streamGroup_;
    QWidget* youtubeGroup_;
    QLineEdit* streamUrl_;
    QLineEdit* youtubeUrl_;
    PillChip* halvesChip_;
    PillChip* thirdsChip_;
    TeamSetupCard* homeCard_;
    TeamSetupCard* awayCard_;
};

} // namespace kelvoran
