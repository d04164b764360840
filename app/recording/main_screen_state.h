#pragma once

// How a match flows through this object
// --------------------------------------
// MainScreenState is the one object that holds a live match: scores, the match clock, the
// period settings, both teams with rosters and goalkeepers, the event list, the custom
// actions, the video source with its players, sequences, annotations and the strokes being
// drawn. It is created once, when the splash hands over to the main screen, and lives as long
// as the application.
//
// Every action the user takes on a screen ends in one of its methods: the widgets read its
// fields and call its operations, and no rule lives in a widget. An operation changes the
// fields, writes the match snapshot to the autosave file when the match has started
// (persistState), and calls rebuild(), which emits changed() once so that every view
// refreshes from the same fields. Operations that ask the user something are coroutines
// that await their dialogs; after each await they check that the screen is still shown.
//
// One change of the match at a time: a flow that awaits dialogs holds a MatchOperation from
// the tap that starts it to its stored result. Another flow asking for one meanwhile is
// refused; a one-step change (time-out, clock, undo, ...) waits and runs when the operation
// ends, in the order of the taps. A reset or a replaced match bumps matchGeneration, so a flow
// that resumes after an await knows whether its match is still the one on screen.
//
// Screens opened from here (statistics, analysis, playlists) receive the lists by reference
// and hand every change back through a callback into this object, so the match is changed in
// one place only. The plain rules (titles, counts, periods, zones, file names) live in the
// rules layer (match/, library/, ...) and are called from here with these fields.
//
// The methods are implemented in one source file per concern, beside the rules they use:
// recording/main_screen_state.cpp (start-up, data folder, release), match/ for the display
// rules, and one file per subsystem for the rest.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>

class QKeyEvent;

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/text_field_controller.h"
#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"
#include "library/autosave_writer.h"
#include "match/action_meta.h"
#include "match/custom_action_meta.h"
#include "match/event_list.h"
#include "match/event_rules.h"
#include "match/match_event.h"
#include "platform/media_services.h"
#include "recording/match_operation.h"
#include "ui/snackbar_message.h"
#include "video/video_records.h"


namespace kelvoran {

// What the YouTube poll has seen of its video so far.
struct YoutubePollLife;

class KELVORAN_APP_EXPORT MainScreenState : public QObject {
    Q_OBJECT
public:
    explicit MainScreenState(QObject* parent = nullptr);
    ~MainScreenState() override;

    MainScreenState(const MainScreenState&) = delete;
    MainScreenState& operator=(const MainScreenState&) = delete;

    // ---- Fields, in declaration order -------------------------------------------------
    std::unique_ptr<QTimer> clockTimer;
    std::chrono::milliseconds matchDuration{0};
    bool isClockRunning = false;
    bool isMatchStarted = false;
    std::optional<qint64> matchStartWallClockMs;
    int videoOffsetSeconds = 0;
    int periodsCount = 2;
    int homeScore = 0;
    int awayScore = 0;
    QList<int> homeRoster;
    QList<int> homeGoalies; // a set kept in insertion order
    std::optional<int> homeGoalieOnNet;
    QList<int> awayRoster;
    QList<int> awayGoalies;
    std::optional<int> awayGoalieOnNet;
    TextFieldController homeNumberField;
    TextFieldController awayNumberField;
    TextFieldController homeNameField;
    TextFieldController awayNameField;
    TextFieldController halfDurationField{QStringLiteral("30")};
    ScrollPosition homeRosterScroll;
    ScrollPosition awayRosterScroll;
    EventList database;
    QList<CustomActionMeta> customActions;
    QList<VideoSequence> sequences;
    std::optional<qint64> openSequenceStartMs;
    std::unique_ptr<VideoPlayer> videoController;
    QList<VideoAnnotation> annotations;
    bool isAnnotating = false;
    QString drawTool = QStringLiteral("arrow");
    quint32 drawColor = 0xFFFFFFFF;
    std::optional<qint64> strokeVisibleForMs;
    QList<DrawStroke> pendingStrokes;
    QList<QPointF> currentStrokePoints;
    std::optional<QString> editingAnnotationId;
    // The match (its generation) the drawing on screen was begun on.
    quint64 drawingMatchGeneration = 0;
    bool isLiveMode = false;
    TextFieldController streamUrlField;
    bool isVideoLoading = false;
    bool videoErrorShown = false;
    std::optional<QString> videoNotice;
    std::optional<QString> savedMatchId;
    std::unique_ptr<QTimer> libraryAutosaveTimer;
    std::optional<QString> lastLocalVideoPath;
    bool isYoutubeMode = false;
    TextFieldController youtubeUrlField;
    std::unique_ptr<YoutubePlayer> youtubeController;
    std::optional<QString> youtubeVideoId;
    qint64 youtubePositionMs = 0;
    qint64 youtubeDurationMs = 0;
    std::unique_ptr<QTimer> youtubePollTimer;
    bool isCameraMode = false;
    std::unique_ptr<CameraController> cameraController;
    QList<CameraDescription> cameras;
    bool isCameraInitializing = false;
    bool isCameraRecording = false;
    bool isCameraPaused = false;
    std::optional<qint64> recordingStartedAt;  // epoch ms
    std::optional<qint64> recordingPausedAt;   // epoch ms
    std::chrono::milliseconds recordingPausedTotal{0};
    std::optional<QString> cameraError;
    QStringList savedSequenceLabels;
    std::optional<QString> appDataDirectory;

    // ---- Life cycle (recording/main_screen_state.cpp) ---------------------------------
    // Starts the start-up sequence without waiting for it.
    void initState();
    QCoro::Task<> startup();
    QCoro::Task<> initAppDir();
    // The data folder, or the temporary folder until initAppDir has chosen it.
    [[nodiscard]] QString appDataDir() const;
    // Releases players, fields, timers and the camera, in the fixed order.
    void dispose();

    // The widget that hosts the dialogs of this state; null while no screen shows it.
    void attachView(QWidget* view);
    [[nodiscard]] QWidget* view() const { return view_; }
    // "If the screen is still shown": checked after every await.
    [[nodiscard]] bool mounted() const { return !view_.isNull(); }
    // One change notification for the views.
    void rebuild() { Q_EMIT changed(); }
    void showSnackbar(const SnackbarMessage& message) { Q_EMIT snackbarRequested(message); }

    // ---- One change of the match at a time (recording/main_screen_state_operations.cpp) -
    // The right to change the match for a flow that awaits; none while another flow holds it.
    [[nodiscard]] std::optional<MatchOperation> beginMatchOperation();
    [[nodiscard]] bool matchOperationRunning() const { return operationRunning_; }
    // Changes whenever the match is reset or replaced.
    [[nodiscard]] quint64 matchGeneration() const { return matchGeneration_; }
    // For a one-step change: while an operation runs, keeps the change to run once it has
    // ended and answers true; otherwise answers false and the caller goes on at once.
    bool deferWhileBusy(std::function<void()> change);
    // The match on screen is no longer the one flows began on (reset, restored, reopened).
    void matchReplaced();

    // ---- Display rules (match/main_screen_state_display.cpp) --------------------------
    [[nodiscard]] const ActionMeta& meta(const QString& key) const;
    [[nodiscard]] OrderedCounts teamCounts(const QString& team, const QList<MatchEvent>& events) const;
    [[nodiscard]] QString displayTeam(const QString& team) const;
    [[nodiscard]] QString formatDuration(std::chrono::milliseconds duration) const;
    [[nodiscard]] QString eventLabel(const MatchEvent& event) const;
    [[nodiscard]] QString eventIcon(const MatchEvent& event) const;
    [[nodiscard]] quint32 eventColor(const MatchEvent& event) const;
    [[nodiscard]] QString homeTeamName() const;
    [[nodiscard]] QString awayTeamName() const;

    // ---- Side files loaded at start-up ------------------------------------------------
    void loadRememberedHomeName();   // recording/main_screen_state_setup.cpp
    void loadCustomActions();        // match/main_screen_state_custom_actions.cpp
    void loadSequenceLabels();       // video/main_screen_state_sequences.cpp
    [[nodiscard]] QString customActionsFile() const;
    [[nodiscard]] QString sequenceLabelsFile() const;
    [[nodiscard]] QString homeNameFile() const;

    // ---- Match setup (recording/main_screen_state_setup.cpp) ---------------------------
    QCoro::Task<> showAddPlayerDialog(bool isHome);
    QCoro::Task<> confirmClearTeamsAndRoster();
    QCoro::Task<> maybeOfferRememberName();
    // Adds the number typed in that side's field; true when it was added.
    bool addPlayerToRoster(bool isHome, bool asGoalie);
    void removeFromRoster(bool isHome, int number);
    // The in-match dialog's commit; true when the number was added.
    bool commitNewPlayer(const QString& text, QList<int>& roster, QList<int>& goalies, bool asGoalie);
    void saveRememberedHomeName();
    void clearTeamsAndRoster();
    // 0 file, 1 live stream, 2 YouTube, 3 camera.
    void setVideoSourceChoice(int value);
    void setPeriodsCount(int count);

    // ---- Launch, end and reset (recording/main_screen_state_launch.cpp) ---------------
    QCoro::Task<> launchMatch();
    QCoro::Task<> endMatch();
    void resetMatch();
    QCoro::Task<> confirmReturnHome();
    QCoro::Task<> returnToHome();
    // Pushes the video analysis screen over the main screen.
    void openAnalysis();
    // The launch once the library was searched: duplicateId is the saved match with the
    // same two names, if any.
    QCoro::Task<> launchMatchAgainst(std::optional<QString> duplicateId);

    // ---- Live recording (recording/main_screen_state_recording.cpp) -------------------
    QCoro::Task<> recordActionWithPlayer(bool isHome, QString actionKey);
    void undoLastAction();
    [[nodiscard]] std::optional<int> effectiveGoalieOnNet(bool isHome) const;
    // The detail dialogs, title, score, event and snapshot of one action whose player is
    // known. A time value that is not given is taken now.
    QCoro::Task<> recordActionForPlayer(bool isHome, QString actionKey, int playerNumber,
                                        std::optional<std::chrono::milliseconds> matchTime = std::nullopt,
                                        std::optional<qint64> videoPositionMs = std::nullopt,
                                        std::optional<qint64> capturedAt = std::nullopt);
    // The goalkeeper chips of a team panel: that number is now the side's goalkeeper on court.
    void setGoalieOnNet(bool isHome, int number);
    // The history's pin: ties the event to the current video position, when there is one.
    void anchorEventToCurrentVideoPosition(const MatchEvent& event);

    // ---- Match clock (recording/main_screen_state_clock.cpp) --------------------------
    void toggleTimer();
    void triggerHalfTime();
    void triggerTimeOut(bool isHome);
    [[nodiscard]] int periodBreaksSoFar() const;
    [[nodiscard]] QString periodBreakButtonLabel() const;
    // One tick of the running clock: exactly one second more.
    void clockTick();
    // Whether the period-break button is offered.
    [[nodiscard]] bool periodBreakAvailable() const;

    // ---- Snapshot, autosave and recovery (library/main_screen_state_snapshot.cpp) -----
    // Writes the match snapshot to the autosave file; failures are logged and ignored.
    void persistState();
    [[nodiscard]] QString autosaveFile() const;
    QCoro::Task<> checkForRecovery();
    // The snapshot of the current state; "savedAt" is the moment of the call.
    [[nodiscard]] json::bj::object buildSnapshot() const;
    // Replaces the match with the snapshot and re-attaches its video. The whole snapshot is
    // read first: when it can't be, this throws json::JsonError and changes nothing.
    void restoreSnapshot(const json::bj::value& snapshot);
    // Waits until the snapshot handed to the autosave writer last is on disk (or failed, which
    // is then reported). Everything that reads, moves or removes the autosave file calls it.
    void flushAutosave();
    // Whether a library file holds the match as it stands: set by a library save, cleared by
    // every change that reaches the autosave. Until it is set again the autosave file may be
    // the only copy of the match on disk.
    bool libraryHoldsMatch = false;
    // A failing autosave is shown once, then again only after a write has succeeded.
    bool autosaveFailureShown = false;
    // Encodes and writes the autosave off the UI thread; made at the first autosave.
    std::unique_ptr<AutosaveWriter> autosaveWriter;
    // The autosave file when its match leaves the screen: deleted when the library holds the
    // match or there is nothing worth keeping; otherwise moved into the library as a record of
    // its own (the next match would overwrite it), and the user is told.
    void releaseAutosave(bool worthKeeping);
    // A snackbar on the failure colour that stays until the user closes it.
    void showPersistentFailure(const QString& text);

    // ---- Match library (library/main_screen_state_library.cpp) ------------------------
    // Writes the running match as a library record; the id used, or none when it failed.
    std::optional<QString> saveMatchToLibrary(const std::optional<QString>& id);
    void saveCurrentMatchToLibrary(bool silent = false);
    void startLibraryAutosave();
    void stopLibraryAutosave();
    [[nodiscard]] std::optional<QString> findDuplicateMatchId(const QString& homeName, const QString& awayName) const;
    bool renameSavedMatch(const QString& id, const QString& label);
    QCoro::Task<> openSavedMatches();
    [[nodiscard]] std::optional<SavedMatchRecord> findDuplicateMatch(const QString& homeName, const QString& awayName) const;
    // Records of the library, newest first.
    [[nodiscard]] QList<SavedMatchRecord> listSavedMatches() const;
    bool deleteSavedMatch(const QString& id);
    // Loads a saved match into the main screen, optionally opening the analysis after it.
    void reopenSavedMatch(const SavedMatchRecord& record, bool openAnalysis);
    [[nodiscard]] QString formatSavedDate(const std::optional<QString>& iso) const;
    // The library folder, created when missing.
    [[nodiscard]] QString savedMatchesDir() const;
    // The season statistics over a freshly listed library.
    QCoro::Task<> openSeasonStats();

    // ---- Match exchange files (library/main_screen_state_exchange.cpp) ----------------
    QCoro::Task<bool> importMatch();
    QCoro::Task<> exportMatch(SavedMatchRecord record);
    // Stores a received record under a new id; the id, or none when it could not be written.
    std::optional<QString> saveImportedMatch(json::bj::object record);
    // Where the share sheet is anchored: a 2 x 2 rectangle in the middle of the main screen.
    [[nodiscard]] QRect sharePopoverOrigin() const;

    // ---- Custom actions (match/main_screen_state_custom_actions.cpp) ------------------
    QCoro::Task<> showAddCustomActionDialog();
    QCoro::Task<> confirmDeleteCustomAction(CustomActionMeta action);
    QCoro::Task<> exportCustomActions();
    QCoro::Task<> importCustomActions();
    // Writes the whole list to its side file; false when it could not be written.
    bool saveCustomActions();

    // ---- About and tutorial (recording/main_screen_state_about.cpp) -------------------
    QCoro::Task<> showAbout();
    QCoro::Task<> showTutorial();

    // ---- Statistics and reports (stats/, reports/) ------------------------------------
    QCoro::Task<> showPlayerStats(bool isHome);
    // The maps of the visual statistics, over the live event list.
    QCoro::Task<> openShotMap();
    QCoro::Task<> openGoalkeeperMap();
    QCoro::Task<> exportToCSV();
    QCoro::Task<> exportToPdf();
    // The written summary of one team ("HOME" or "AWAY") over the event list.
    [[nodiscard]] QString generateTeamReport(const QString& team, const QString& name, const QList<int>& roster) const;

    // ---- Match video (video/main_screen_state_video.cpp) ------------------------------
    QCoro::Task<> showVideoAttachHint();
    [[nodiscard]] std::optional<qint64> currentVideoPositionMs() const;
    [[nodiscard]] bool videoSeekAvailable() const;
    void seekToEvent(const MatchEvent& event);
    void toggleVideoPlayback();
    void rewindVideo10s();
    void stepVideo(qint64 deltaMs);
    void openFullscreenVideo();
    // Synchronisation of event times with the video. The event may be a copy: the stored one
    // is found by its identity; when it is no longer there, nothing happens.
    void recalibrateVideoPositions();
    void setVideoSyncAnchor(const MatchEvent& event, std::optional<qint64> positionMs);
    void clearVideoSyncAnchor(const MatchEvent& event);
    void adjustEventTime(const MatchEvent& event, std::chrono::milliseconds matchTime,
                         std::optional<qint64> videoPositionMs);
    QCoro::Task<> initVideo(std::optional<QString> forcedLocalPath = std::nullopt);
    QCoro::Task<> initYoutube();
    QCoro::Task<> showAssociateVideoDialog();
    // The recap of the period the latest break closed: its goals conceded and own turnovers.
    QCoro::Task<> playHalfTimeRecap();
    // One clip around each event that has a video position, on a page of their own; returns
    // at once. While a flow holds the match operation no page opens.
    QCoro::Task<> playHighlights(QList<MatchEvent> events);
    // Key presses of the main screen's body (video stepping); true when handled. The event
    // form ignores key releases and auto-repeats; the other takes a fresh key-down.
    bool handleVideoSeekKey(const QKeyEvent& event);
    bool handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers);
    // The listener of every file or stream player opened by initVideo.
    void onVideoPlayerEvent();
    // Applies a choice of the association dialog: source 0 file, 1 live stream, 2 YouTube.
    void applyAssociatedVideo(std::optional<QString> localPath, int source, int offsetSeconds, const QString& link);
    // The video's length for the timeline, when one is known.
    [[nodiscard]] std::optional<qint64> timelineDurationMs() const;
    // Pauses the file or stream player and, when asked, the YouTube player.
    void pauseVideoPlayers(bool includingYoutube);
    void stopYoutubePoll();
    // Stops the poll, then closes and releases the YouTube player.
    void closeYoutubePlayer();

    // Waiting limits of the video sources. Only tests shorten them.
    struct VideoTimings {
        std::chrono::milliseconds loadLimit{12000};
        std::chrono::milliseconds youtubePoll{500};
    };
    VideoTimings videoTimings;

    // ---- Camera recording (video/main_screen_state_camera.cpp) -------------------------
    // Reached only while the camera capability is on (capabilities::cameraRecordingEnabled).
    // Opens the first back camera, else the first camera; a failure ends in cameraError.
    QCoro::Task<> initCamera();
    QCoro::Task<> startCameraRecording();
    // Stops the recording, copies it into "recordings" and makes the copy the match's local
    // video. Called by the camera panel; the end of the match hands off within its own flow.
    // The match goes on while the file is copied; no new recording starts until it is handed.
    QCoro::Task<> stopCameraRecordingAndHandoff();
    [[nodiscard]] bool cameraHandOffRunning() const { return cameraHandingOff_; }
    QCoro::Task<> disposeCamera();
    // The wall clock (epoch ms) by which a camera recording's position is measured. Only tests
    // replace it.
    std::function<qint64()> recordingClockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };

    // ---- Drawings, sequences, voice notes and the analysis screen (video/) ----------
    // Drawn annotations (video/main_screen_state_annotations.cpp). The drag gestures of the
    // drawing surface take points in pixels of a surface of the given size.
    void startAnnotating();
    void onDrawPanStart(QPointF point, QSizeF size);
    void onDrawPanUpdate(QPointF point, QSizeF size);
    void onDrawPanEnd();
    // The end of a stroke, with the video position read once by the caller.
    void finishStrokeAt(std::optional<qint64> positionMs);
    void undoStroke();
    void clearStrokes();
    void cancelAnnotating();
    void saveAnnotation();
    // The save, with the video position read once by the caller.
    void saveAnnotationAt(std::optional<qint64> positionMs);
    void deleteAnnotation(const QString& id);
    void reviewAnnotation(const VideoAnnotation& annotation);
    // The annotation to show over the paused picture, if any.
    [[nodiscard]] std::optional<VideoAnnotation> annotationAtCurrentPosition() const;
    // The drawing toolbar's choices; they last until changed.
    void setDrawTool(const QString& tool);
    void setDrawColor(quint32 color);
    void setStrokeVisibleForMs(std::optional<qint64> ms);

    // Sequences (video/main_screen_state_sequences.cpp).
    QCoro::Task<> toggleSequenceMarker();
    // The marker's press, with the video position read once by the caller.
    QCoro::Task<> toggleSequenceMarkerAt(std::optional<qint64> positionMs);
    QCoro::Task<> showNameSequenceDialog(qint64 startMs, qint64 endMs, QList<DrawStroke> strokes);
    void saveSequenceLabels();
    void renameSingleSequence(const QString& id, const QString& newLabel);
    void renameSequenceLabel(const QString& oldLabel, const QString& newLabel);
    QCoro::Task<> deleteSequence(QString id);
    // Plays the sequences one after the other on a page of their own; returns at once. While
    // a flow holds the match operation no page opens (it would hide the flow's dialogs).
    QCoro::Task<> playSequences(QList<VideoSequence> list);

    // Voice notes (video/main_screen_state_voice_notes.cpp).
    QCoro::Task<> showEventVoiceNoteDialog(MatchEvent event);
    // Every note path that a stored event or sequence names.
    [[nodiscard]] QStringList audioNotePathsInUse() const;
    // Deletes a note file that lies inside the data folder's notes folder and that nothing
    // stored names any more; anything else is left alone. True when a file was removed.
    bool deleteAudioNoteFile(const QString& path);

Q_SIGNALS:
    void changed();
    void snackbarRequested(const kelvoran::SnackbarMessage& message);
    // Start-up has run to its end (the recovery offer and the hint included).
    void startupFinished();
    // A camera hand-off has ended, whatever became of its recording.
    void cameraHandOffEnded();

private:
    // The anchor itself, once no flow holds the match; false when the event is no longer there.
    bool storeVideoSyncAnchor(const MatchEvent& event, std::optional<qint64> positionMs);
    // The history pin's anchor at the position read at the tap, and what the user is told.
    void anchorEventAt(const MatchEvent& event, qint64 positionMs);
    // Releases the file or stream player, if any, and waits until it has let go of its media.
    QCoro::Task<> releaseVideoController();
    QCoro::Task<> youtubePollTick(std::shared_ptr<YoutubePollLife> life);
    // Applies a snapshot already read in full (the recovery decodes its file only once).
    void applySnapshot(MatchSnapshot snapshot);
    friend class MatchOperation;
    void endMatchOperation();
    // The clock switch itself, for flows that already hold the operation.
    void switchClock();
    QCoro::Task<> storeAction(const MatchOperation& operation, bool isHome, QString actionKey, int playerNumber,
                              std::optional<std::chrono::milliseconds> matchTime, std::optional<qint64> videoPositionMs,
                              std::optional<qint64> capturedAt);
    void returnHomeNow();
    // The hand-off inside a flow that already holds the operation (the end of the match).
    QCoro::Task<> handOffCameraRecording(const MatchOperation& operation);
    // The two steps of a hand-off: the stop, which hands back the recording's temporary file
    // (none when there is nothing to hand off or the stop failed), and the copy, which makes it
    // the video of the match it was filmed in (by its generation) and ends the hand-off.
    QCoro::Task<std::optional<QString>> stopRecordingForHandOff();
    QCoro::Task<> keepStoppedRecording(QString temporary, quint64 generation);
    // Lets go of a camera nobody holds any more, without waiting; it lives until it has done so.
    static void releaseCameraDetached(std::unique_ptr<CameraController> controller, bool stopRecording);

    QPointer<QWidget> view_;
    bool disposed_ = false;
    bool operationRunning_ = false;
    quint64 matchGeneration_ = 0;
    QList<std::function<void()>> waitingChanges_;
    // A start of the camera recording is awaited; a second tap starts nothing.
    bool cameraStarting_ = false;
    // A recording is being stopped, copied and handed to the player: no other starts meanwhile.
    bool cameraHandingOff_ = false;
};

} // namespace kelvoran
