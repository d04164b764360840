#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "video/analysis_rules.h"
#include "video/video_records.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kelvoran {

class ActionCardDelegate;
class CardListView;
class AnalysisActionModel;
class PillChip;

// What the main screen hands the analysis screen, in this order. The three lists are the main
// screen's own, held by reference; every change goes back through a callback.
struct AnalysisScreenFields {
    const QList<MatchEvent>& events;
    QString homeTeamName;
    QString awayTeamName;
    QString homeTeamKey = QStringLiteral("HOME");
    QString awayTeamKey = QStringLiteral("AWAY");
    std::function<QString(const QString&)> displayTeam;
    std::function<QString(const MatchEvent&)> eventLabel;
    std::function<quint32(const MatchEvent&)> eventColor;
    std::function<QString(const MatchEvent&)> eventIcon;
    std::function<QString(std::chrono::milliseconds)> formatDuration;
    std::function<void(const MatchEvent&)> onSeekToEvent;
    std::function<QCoro::Task<>(const MatchEvent&)> onVoiceNote;
    std::function<QCoro::Task<>(QList<MatchEvent>)> onPlayHighlights;
    bool videoSeekAvailable = false;
    const QList<VideoSequence>& sequences;
    std::function<QCoro::Task<>(QList<VideoSequence>)> onPlaySequences;
    std::function<QCoro::Task<>(const VideoSequence&)> onPlaySequence;
    std::function<QCoro::Task<>(const QString&)> onDeleteSequence;
    std::function<void(const QString&, const QString&)> onRenameSequenceLabel;
    std::function<void(const QString&, const QString&)> onRenameSingleSequence;
    const QList<VideoAnnotation>& annotations;
    std::function<void(const VideoAnnotation&)> onReviewAnnotation;
    std::function<void(const QString&)> onDeleteAnnotation;
    std::function<void(const MatchEvent&, std::chrono::milliseconds, std::optional<qint64>)> onAdjustEventTime;
    std::function<void(const MatchEvent&, qint64)> onSetVideoSyncAnchor;
    std::function<void(const MatchEvent&)> onClearVideoSyncAnchor;
    // Takes the right to change the match for the time of a dialog; empty while another flow
    // holds it. The right lasts as long as the answer; the answer tells whether the match is
    // still the one the dialog was opened on.
    std::function<std::function<bool()>()> beginMatchChange;
};

// The video analysis page: actions with filters, sequences and annotations in three tabs. It
// changes nothing itself and works its views out again from the shared lists at each refresh.
class KELVORAN_APP_EXPORT AnalysisScreen : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisScreen(AnalysisScreenFields fields, QWidget* parent = nullptr);
    ~AnalysisScreen() override;

    const AnalysisScreenFields fields;

    // The selections; they start from fixed values at every opening.
    [[nodiscard]] const ActionFilter& filter() const { return filter_; }
    [[nodiscard]] const QString& tab() const { return tab_; }
    [[nodiscard]] const QString& label() const { return label_; }

    [[nodiscard]] QList<MatchEvent> filtered() const;
    [[nodiscard]] QStringList customActionTitlesInMatch() const;
    [[nodiscard]] QList<int> playersFor(const QString& teamKey) const;

    // Widgets that tests and screen readers reach.
    [[nodiscard]] CardListView* actionList() const { return list_; }
    [[nodiscard]] AnalysisActionModel* actionModel() const { return model_; }
    [[nodiscard]] ActionCardDelegate* cardDelegate() const { return delegate_; }
    [[nodiscard]] QWidget* banner() const { return banner_; }
    [[nodiscard]] QLabel* countLabel() const { return count_; }
    [[nodiscard]] QPushButton* highlightsButton() const { return highlights_; }
    [[nodiscard]] QLabel* emptyText() const { return empty_; }
    // Caption of each shown filter row ("Équipe", "Action", "Phase", "Joueur") and its chips.
    [[nodiscard]] QStringList filterRows() const;
    [[nodiscard]] QList<PillChip*> chipsOfRow(const QString& caption) const;
    [[nodiscard]] QList<PillChip*> tabChips() const { return tabChips_; }

    QCoro::Task<> showAdjustTimeDialog(MatchEvent event);

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    void backRequested();

private:
    QWidget* buildAppBar();
    QWidget* buildActionsTab();
    void rebuildFilters();
    void setTab(const QString& tab);
    void addChipRow(const QString& caption, QList<PillChip*> chips);
    PillChip* chip(const QString& text, bool selected, std::function<void()> onTap, std::optional<quint32> color = std::nullopt);
    QCoro::Task<> voiceNoteFor(MatchEvent event);
    QCoro::Task<> playHighlights();

    ActionFilter filter_;
    QString tab_ = QStringLiteral("actions");
    QString label_ = QStringLiteral("all");

    QWidget* banner_ = nullptr;
    QList<PillChip*> tabChips_;
    QStackedWidget* body_ = nullptr;
    QVBoxLayout* filterBox_ = nullptr;
    QList<std::pair<QString, QList<PillChip*>>> filterRows_;
    QString filterSignature_;
    QLabel* count_ = nullptr;
    QPushButton* highlights_ = nullptr;
    CardListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    AnalysisActionModel* model_ = nullptr;
    ActionCardDelegate* delegate_ = nullptr;
};

} // namespace kelvoran
