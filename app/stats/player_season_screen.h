#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"
#include "stats/season_rules.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace kelvoran {

class CardListView;
class PillChip;
class SeasonLineModel;

// The season statistics over the match library, for one home player or for the home team
// (all opponents or one). It decodes the records it is given once, when it is built, and
// redraws from what it kept; it writes nothing.
class KELVORAN_APP_EXPORT PlayerSeasonScreen : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Player, Team };

    PlayerSeasonScreen(QList<SavedMatchRecord> savedMatches, const SavedDateFormatter& formatDate, QWidget* parent = nullptr);
    ~PlayerSeasonScreen() override;

    [[nodiscard]] const QList<SeasonMatch>& season() const { return season_; }
    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] std::optional<int> player() const { return player_; }
    [[nodiscard]] std::optional<QString> opponent() const { return opponent_; }
    [[nodiscard]] const SeasonLineModel* playerLines() const { return playerModel_; }
    [[nodiscard]] const SeasonLineModel* teamLines() const { return teamModel_; }

    // What a chip tap does; each redraws.
    void setMode(Mode mode);
    void setPlayer(int number);
    void setOpponent(std::optional<QString> opponent);

private:
    struct StatBox {
        QWidget* box = nullptr;
        QLabel* value = nullptr;
    };
    QWidget* buildPlayerView();
    QWidget* buildTeamView();
    StatBox statBox(const QString& caption, std::optional<quint32> color = std::nullopt);
    CardListView* lineList(SeasonLineModel* model, const QString& name);
    void redraw();
    void redrawPlayerView();
    void redrawTeamView();

    QList<SeasonMatch> season_;
    // Fixed while the screen is open: the records do not change under it.
    QList<int> players_;
    QList<TeamMatchLine> teamLines_;
    QStringList opponents_;

    Mode mode_ = Mode::Player;
    std::optional<int> player_;
    std::optional<QString> opponent_;

    PillChip* playerModeChip_ = nullptr;
    PillChip* teamModeChip_ = nullptr;
    QStackedWidget* views_ = nullptr;

    QMap<int, PillChip*> playerChips_;
    QWidget* choosePrompt_ = nullptr;
    QWidget* playerCard_ = nullptr;
    QLabel* playerTitle_ = nullptr;
    QLabel* playerMatchCount_ = nullptr;
    QList<StatBox> playerBoxes_; // Buts, Tirs, Pertes, Interceptions, Arrêts, Fautes
    QWidget* playerLinesBlock_ = nullptr;
    SeasonLineModel* playerModel_ = nullptr;
    CardListView* playerList_ = nullptr;

    PillChip* allOpponentsChip_ = nullptr;
    QHash<QString, PillChip*> opponentChips_;
    QLabel* teamTitle_ = nullptr;
    QLabel* teamMatchCount_ = nullptr;
    QList<StatBox> teamBoxes_; // Victoires, Nuls, Défaites, Buts marqués, Buts encaissés, Différence
    SeasonLineModel* teamModel_ = nullptr;
    CardListView* teamList_ = nullptr;
};

} // namespace kelvoran
