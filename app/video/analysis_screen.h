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
class AnnotationListModel;
class CardListView;
class AnalysisActionModel;
class IconButton;
class PillChip;
class SequenceListModel;
class VideoItemCardDelegate;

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

    // The sequences tab: the labels of all sequences, and the sequences of the chosen label
    // by start, both worked out from the shared list.
    [[nodiscard]] QStringList sequenceLabels() const;
    [[nodiscard]] QList<VideoSequence> filteredSequences() const;
    [[nodiscard]] QWidget* labelRow() const { return labelRow_; }
    [[nodiscard]] QLabel* labelHint() const { return labelHint_; }
    // "Toutes" first, then one chip per shown label; each label's pencil beside it.
    [[nodiscard]] QList<PillChip*> labelChips() const { return labelChips_; }
    [[nodiscard]] QList<IconButton*> labelPencils() const { return labelPencils_; }
    [[nodiscard]] QLabel* sequenceCountLabel() const { return sequenceCount_; }
    [[nodiscard]] QPushButton* playSequencesButton() const { return playSequences_; }
    [[nodiscard]] CardListView* sequenceList() const { return sequenceList_; }
    [[nodiscard]] SequenceListModel* sequenceModel() const { return sequenceModel_; }
    [[nodiscard]] VideoItemCardDelegate* sequenceDelegate() const { return sequenceDelegate_; }
    [[nodiscard]] QLabel* sequencesEmptyText() const { return sequencesEmpty_; }

    // The annotations tab.
    [[nodiscard]] QLabel* annotationCountLabel() const { return annotationCount_; }
    [[nodiscard]] CardListView* annotationList() const { return annotationList_; }
    [[nodiscard]] AnnotationListModel* annotationModel() const { return annotationModel_; }
    [[nodiscard]] VideoItemCardDelegate* annotationDelegate() const { return annotationDelegate_; }
    [[nodiscard]] QLabel* annotationsEmptyText() const { return annotationsEmpty_; }

    // The painted buttons of the sequence and annotation cards.
    static inline const QString renameButton = QStringLiteral("rename");
    static inline const QString deleteButton = QStringLiteral("delete");

    QCoro::Task<> showAdjustTimeDialog(MatchEvent event);
    QCoro::Task<> showRenameSingleSequenceDialog(VideoSequence sequence);
    QCoro::Task<> showRenameLabelDialog(QString label);

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    void backRequested();

private:
    QWidget* buildAppBar();
    QWidget* buildActionsTab();
    QWidget* buildSequencesView();
    QWidget* buildAnnotationsView();
    void rebuildFilters();
    void refreshSequences();
    void refreshAnnotations();
    void rebuildLabelRow(const QStringList& labels, const QStringList& chipLabels);
    // The chip that opens every value of a row too long to show whole.
    PillChip* moreChip(qsizetype hidden, const QString& title, std::function<void()> onTap);
    // Asks for one of texts and hands its index to choose; the screen then redraws.
    QCoro::Task<> pickValue(QString title, QStringList texts, std::function<void(qsizetype)> choose);
    void choosePlayer();
    void chooseCustomAction();
    void chooseLabel();
    // Takes the right to change the match for a dialog; false when another flow holds it.
    bool beginChange(std::function<bool()>& sameMatch);
    // The rename dialog's text when "Renommer" closed it on the same match; nothing otherwise.
    QCoro::Task<std::optional<QString>> askNewLabel(QString title, QString line, QString label);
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

    QWidget* labelRow_ = nullptr;
    QVBoxLayout* labelRowBox_ = nullptr;
    QLabel* labelHint_ = nullptr;
    QStringList shownLabels_;
    QStringList chipLabels_;
    QList<PillChip*> labelChips_;
    QList<IconButton*> labelPencils_;
    QLabel* sequenceCount_ = nullptr;
    QPushButton* playSequences_ = nullptr;
    CardListView* sequenceList_ = nullptr;
    SequenceListModel* sequenceModel_ = nullptr;
    VideoItemCardDelegate* sequenceDelegate_ = nullptr;
    QLabel* sequencesEmpty_ = nullptr;

    QLabel* annotationCount_ = nullptr;
    CardListView* annotationList_ = nullptr;
    AnnotationListModel* annotationModel_ = nullptr;
    VideoItemCardDelegate* annotationDelegate_ = nullptr;
    QLabel* annotationsEmpty_ = nullptr;
};

} // namespace kelvoran
