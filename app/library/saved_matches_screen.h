#pragma once

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"

namespace kelvoran {

class CardListView;
class SavedMatchesModel;

// The match library ("Mes matchs"): one card per saved match, newest first, each opening an
// action sheet. The screen changes nothing itself: every action goes through the callbacks
// the main screen state sets before showing it.
class KELVORAN_APP_EXPORT SavedMatchesScreen : public QWidget {
    Q_OBJECT
public:
    explicit SavedMatchesScreen(QWidget* parent = nullptr);

    std::function<QList<SavedMatchRecord>()> loadMatches;
    std::function<QString(const std::optional<QString>&)> formatDate;
    std::function<bool(const QString&)> onDelete;
    std::function<bool(const QString&, const QString&)> onRename;
    std::function<void(const SavedMatchRecord&)> onOpenAnalysis;
    std::function<void(const SavedMatchRecord&)> onContinue;
    std::function<void(const SavedMatchRecord&)> onAssociateVideo;
    std::function<void(const SavedMatchRecord&)> onExport;
    std::function<QCoro::Task<bool>()> onImport;
    std::function<void()> onSeasonStats;

    // Reloads the records; only the cards that changed are redrawn.
    void refresh();
    [[nodiscard]] const QList<SavedMatchRecord>& matches() const;
    // The cards, one row per record in the listed order. Each row reads as the card's title,
    // with the date and the number of actions as its description.
    [[nodiscard]] CardListView* list() const { return list_; }

    // What a card shows, for each row of list()'s model.
    enum CardRole {
        LabelRole = Qt::UserRole + 1, // the trimmed label, empty when none
        HomeRole,
        ScoreRole,
        AwayRole,
        DateRole,
        CountRole,
        VideoRole, // bool: the video-camera mark
    };

    // The action sheet of one card, then the chosen action.
    QCoro::Task<> openActions(SavedMatchRecord record);
    QCoro::Task<> rename(SavedMatchRecord record);
    QCoro::Task<> confirmDelete(SavedMatchRecord record);
    QCoro::Task<> runImport();

    // "N action", with an "s" from 2 on.
    static QString actionCountText(int count);

private:
    QWidget* buildEmptyState();

    SavedMatchesModel* model_;
    CardListView* list_;
    QWidget* emptyState_;
};

} // namespace kelvoran
