// Pictures of the analysis screen, the drawing editor and the voice-note dialogs for a person
// to look at. They are written only when KELVORAN_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app_theme.h"
#include "fakes/fake_audio.h"
#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/recording_test_support.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"
#include "video/action_card_delegate.h"
#include "video/analysis_action_model.h"
#include "video/analysis_screen.h"
#include "video/event_voice_note_dialog.h"
#include "video/fake_picture_player.h"
#include "video/name_sequence_dialog.h"
#include "video/picture_overlay.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Gives an empty string both when the variable is unset and when it is set to nothing. Each test
// checks for that before it builds a fixture, so an ordinary run skips without opening windows or
// starting ffmpeg.
QString shotsDir()
{
    return qEnvironmentVariable("KELVORAN_SHOTS_DIR");
}

// Pending events are handled first so that layout and repaints caused by the previous step are in
// the picture. The file format follows from the suffix of the name, and an existing picture of the
// same name is overwritten. A failed ASSERT here returns only from this helper: the test is marked
// as failed but goes on to its next step.
void save(QWidget* widget, const QString& name)
{
    QCoreApplication::processEvents();
    // Creates missing parent folders too and succeeds when the folder already exists, so calling
    // it for each picture is harmless.
    QDir().mkpath(shotsDir());
    ASSERT_TRUE(widget->grab().save(shotsDir() + QLatin1Char('/') + name));
}

// Clicks the first chip in the row whose text is exactly the given one. When none matches, nothing
// is clicked and no failure is recorded, so the texts passed in must equal the labels on screen,
// including case and accents. Returning straight after the click keeps the loop from touching the
// chips once the screen has reacted.
void tap(AnalysisScreen* screen, const QString& row, const QString& text)
{
    for (PillChip* chip : screen->chipsOfRow(row)) {
        if (chip->text() == text) {
            QTest::mouseClick(chip, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
    }
}

// Holds what one test needs to show the app's screens with fake services. Members are destroyed in
// reverse order of declaration, so the state goes first, while the navigator, the temporary folder
// and the fakes it was used with still exist. Keep the state last when adding members.
struct ShotFixture {
    FakeServices services;
    std::shared_ptr<FakeAudio> audio = FakeAudio::install();
    QTemporaryDir data;
    Navigator navigator;
    QWidget* root = new QWidget();
    MainScreenState state;

    ShotFixture()
    {
        // Needs a running QApplication, since the cast result is dereferenced. The theme is
        // applied before the window is shown.
        AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The fixed size keeps the pictures of the whole window comparable between runs.
        navigator.resize(1280, 800);
        root->setAutoFillBackground(true);
        navigator.setRoot(root);
        navigator.show();
        state.appDataDirectory = data.path();
        state.attachView(root);
        // The team chip tapped later carries this name in upper case, so the two texts have to
        // change together.
        state.homeNameField.setText(u"QJX Mervaux"_qs);
        state.awayNameField.setText(u"AS Cr\u00e9teil"_qs);
    }
};

} // namespace

TEST(AnalysisScreenshots, AnalysisScreenWithFilters)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    ShotFixture f;
    const QString home = keys::home;
    const QString away = keys::away;
    // The mix gives each filter something to remove. Only the events at 65 s and 260 s are at once
    // home, player 7 and Contre-attaque; the one at 140 s has another text, and the one at 188 s
    // belongs to player 9.
    f.state.database = {
        makeEvent(65s, home, 7, keys::goal + u" (Aile G) \u00b7 Contre-attaque \u00b7 Cage: Haut D \u00b7 GB 1"_qs),
        makeEvent(102s, away, 11, keys::missedShot + u" (Arri\u00e8re D) \u00b7 Attaque plac\u00e9e"_qs),
        makeEvent(140s, home, 7, keys::turnover + u" (Passe) \u00b7 Zone: Pivot"_qs),
        makeEvent(188s, home, 9, keys::goal + u" (Central) \u00b7 Contre-attaque"_qs),
        makeEvent(230s, away, 4, keys::timeOut),
        makeEvent(260s, home, 7, keys::goal + u" (Pivot) \u00b7 Contre-attaque"_qs),
        makeEvent(300s, home, 5, keys::customPrefix + u"Passe d\u00e9cisive"_qs),
    };
    f.state.database.edit([&](QList<MatchEvent>& events) { events[0].videoSyncAnchor = true; });
    // Ties 65 s of match time to 70 000 ms of video, an offset of 5 s.
    f.state.database.edit([&](QList<MatchEvent>& events) { events[0].videoPositionMs = 70000; });
    f.state.database.edit([&](QList<MatchEvent>& events) { events[3].audioNotePath = u"/tmp/x.m4a"_qs; });
    f.state.openAnalysis();
    // The screen may not be on top as soon as the call returns, so the test waits until the cast
    // succeeds before it uses the pointer.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(f.navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<AnalysisScreen*>(f.navigator.top());
    save(&f.navigator, u"analysis_all.png"_qs);
    tap(screen, u"\u00c9quipe"_qs, u"QJX MERVAUX"_qs);
    tap(screen, u"Phase"_qs, u"Contre-attaque"_qs);
    tap(screen, u"Joueur"_qs, u"#7"_qs);
    save(&f.navigator, u"analysis_filtered.png"_qs);

    auto* delegate = screen->cardDelegate();
    // The time button is an area computed by the delegate, not a widget of its own. The click
    // therefore goes to the list's viewport, in whose coordinates visualRect gives the row. Row 0
    // is the first card left after the filters.
    const QRect row = screen->actionList()->visualRect(screen->actionModel()->index(0));
    QTest::mouseClick(screen->actionList()->viewport(), Qt::LeftButton, {}, delegate->timeButtonRect(row).center());
    AppDialog* dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    ASSERT_NE(dialog, nullptr);
    clickButton(dialog, u"+5s"_qs);
    save(&f.navigator, u"analysis_time_correction.png"_qs);
    clickButton(dialog, u"Annuler"_qs);
}

TEST(AnalysisScreenshots, DrawingOverAPausedGeneratedVideo)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    ShotFixture f;
    // A picture of a generated video, paused at 1.5 s.
    const QString video = f.data.path() + u"/clip.mp4"_qs;
    const QString still = f.data.path() + u"/still.png"_qs;
    // Blocks until ffmpeg ends and returns its exit code, or a negative value when it cannot start
    // or crashes, so ffmpeg has to be on the path. The result is a three-second test pattern.
    ASSERT_EQ(QProcess::execute(u"ffmpeg"_qs, {u"-v"_qs, u"error"_qs, u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                                               u"testsrc=size=1280x720:rate=25:duration=3"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, video}),
              0);
    ASSERT_EQ(QProcess::execute(u"ffmpeg"_qs, {u"-v"_qs, u"error"_qs, u"-ss"_qs, u"1.5"_qs, u"-i"_qs, video, u"-frames:v"_qs,
                                               u"1"_qs, still}),
              0);
    auto owned = std::make_unique<FakePicturePlayer>();
    // The raw pointer is taken before ownership moves to the state; it stays usable only while the
    // state keeps this player.
    FakePicturePlayer* player = owned.get();
    player->size = QSize(1280, 720);
    // In milliseconds, matching the frame that ffmpeg took at 1.5 s.
    player->position = 1500;
    f.state.videoController = std::move(owned);

    auto* surface = new QLabel(f.root);
    surface->setGeometry(0, 0, 960, 600);
    surface->setStyleSheet(u"background: black;"_qs);
    surface->setAlignment(Qt::AlignCenter);
    // The 16:9 picture fills 960 by 540 of the 960 by 600 surface, which leaves black bars of 30
    // pixels above and below.
    surface->setPixmap(QPixmap(still).scaled(960, 540, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    surface->show();
    // Nothing calls the overlay afterwards: it gets the state and the surface here, and the
    // strokes below go to the state alone.
    auto* overlay = new PictureOverlay(f.state, surface);
    Q_UNUSED(overlay);

    f.state.startAnnotating();
    // The size of the picture area, not of the taller surface. Pan points are given against it, so
    // {180, 380} lies about 0.19 across and 0.70 down.
    const QSizeF size(960, 540);
    f.state.onDrawPanStart({180, 380}, size);
    f.state.onDrawPanUpdate({520, 200}, size);
    f.state.finishStrokeAt(std::nullopt);
    // Tool and colour are set between strokes, after the first is finished and before the next one
    // starts.
    f.state.setDrawTool(u"freehand"_qs);
    f.state.setDrawColor(0xFFFFC107);
    f.state.onDrawPanStart({600, 420}, size);
    // Draws slightly more than one sine wave: x runs from 612 to 840 and y stays between 360 and
    // 480, inside the picture area.
    for (int i = 1; i <= 20; ++i)
        f.state.onDrawPanUpdate({600.0 + i * 12, 420.0 - 60 * std::sin(i / 3.0)}, size);
    f.state.finishStrokeAt(std::nullopt);
    f.state.setDrawColor(0xFFE74C3C);
    f.state.setStrokeVisibleForMs(3000);
    save(surface, u"drawing_editor.png"_qs);

    // Uses the same position as the paused player, so the second picture shows the saved drawing
    // at the moment it belongs to.
    f.state.saveAnnotationAt(1500);
    save(surface, u"drawing_paused_overlay.png"_qs);
}

TEST(AnalysisScreenshots, VoiceNoteDialogStates)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    ShotFixture f;
    f.state.database = {makeEvent(65s, keys::home, 7, keys::goal + u" (Aile G)"_qs)};
    f.state.showEventVoiceNoteDialog(f.state.database[0]);
    auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    ASSERT_NE(dialog, nullptr);
    save(&f.navigator, u"voice_note_empty.png"_qs);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // The same button starts and stops recording, so its icon tells which state has been reached.
    // Waiting for it keeps the picture from being taken too early.
    ASSERT_TRUE(waitUntil([&] { return dialog->recordButton()->iconName() == u"stop_circle"_qs; }));
    save(&f.navigator, u"voice_note_recording.png"_qs);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // isVisibleTo asks whether the button would show if the dialog did, so the result does not
    // depend on the state of the outer window.
    ASSERT_TRUE(waitUntil([&] { return dialog->playButton()->isVisibleTo(dialog); }));
    save(&f.navigator, u"voice_note_recorded.png"_qs);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->playButton()->iconName() == u"stop"_qs; }));
    save(&f.navigator, u"voice_note_playing.png"_qs);
    clickButton(dialog, u"Fermer"_qs);
}

TEST(AnalysisScreenshots, SequenceNamingDialog)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    ShotFixture f;
    f.state.savedSequenceLabels = {u"Repli d\u00e9fensif"_qs, u"Attaque"_qs};
    // With a start already set, the marker at 64 500 ms closes a sequence of 4.5 s and brings up
    // the naming dialog.
    f.state.openSequenceStartMs = 60000;
    f.state.toggleSequenceMarkerAt(64500);
    auto* dialog = qobject_cast<NameSequenceDialog*>(waitForDialog(u"Nommer la s\u00e9quence"_qs));
    ASSERT_NE(dialog, nullptr);
    save(&f.navigator, u"sequence_naming_empty.png"_qs);
    QTest::mouseClick(dialog->chips()[0], Qt::LeftButton);
    dialog->noteField()->setText(u"Bon repli du demi-centre"_qs);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // The status must match exactly, including the single ellipsis character in place of three
    // dots.
    ASSERT_TRUE(waitUntil([&] { return dialog->voiceStatus()->text() == u"Enregistrement en cours\u2026"_qs; }));
    save(&f.navigator, u"sequence_naming_recording.png"_qs);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->voiceStatus()->text() == u"Note vocale enregistr\u00e9e"_qs; }));
    save(&f.navigator, u"sequence_naming_with_note.png"_qs);
    clickButton(dialog, u"Annuler"_qs);
}

TEST(AnalysisScreenshots, SequencesAndAnnotationsTabs)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    ShotFixture f;
    f.state.videoController = std::make_unique<FakePicturePlayer>();
    // Takes start and length in seconds and stores start and end in milliseconds: 312 and 14
    // become 312 000 and 326 000.
    const auto seq = [](const QString& id, const QString& label, qint64 startS, qint64 lengthS, std::optional<QString> note) {
        return VideoSequence{.id = id, .label = label, .note = note, .startMs = startS * 1000, .endMs = (startS + lengthS) * 1000};
    };
    // The starts are deliberately out of time order, and three of the five share one label, so the
    // label filter has both something to keep and something to drop.
    f.state.sequences = {
        seq(u"seq_1"_qs, u"D\u00e9fense 3-2-1"_qs, 312, 14, u"Bonne mont\u00e9e sur l'arri\u00e8re"_qs),
        seq(u"seq_2"_qs, u"Attaque plac\u00e9e"_qs, 95, 22, std::nullopt),
        seq(u"seq_3"_qs, u"D\u00e9fense 3-2-1"_qs, 48, 9, std::nullopt),
        seq(u"seq_4"_qs, u"Contre-attaque"_qs, 640, 7, u"Relance du gardien"_qs),
        seq(u"seq_5"_qs, u"D\u00e9fense 3-2-1"_qs, 1210, 18, std::nullopt),
    };
    const DrawStroke arrow{u"arrow"_qs, {{0.2, 0.2}, {0.6, 0.5}}, 0xFFFFC107, std::nullopt, std::nullopt};
    // Also out of time order, with one, two and three strokes so that the entries differ.
    f.state.annotations = {VideoAnnotation{u"anno_3"_qs, 905000, {arrow}}, VideoAnnotation{u"anno_1"_qs, 62000, {arrow, arrow}},
                           VideoAnnotation{u"anno_2"_qs, 431000, {arrow, arrow, arrow}}};
    f.state.openAnalysis();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(f.navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<AnalysisScreen*>(f.navigator.top());
    QTest::mouseClick(screen->tabChips()[1], Qt::LeftButton);
    save(&f.navigator, u"analysis_sequences_all.png"_qs);
    for (PillChip* chip : screen->labelChips()) {
        if (chip->text() == u"D\u00e9fense 3-2-1"_qs)
            QTest::mouseClick(chip, Qt::LeftButton);
    }
    save(&f.navigator, u"analysis_sequences_filtered.png"_qs);

    screen->showRenameLabelDialog(u"D\u00e9fense 3-2-1"_qs);
    AppDialog* dialog = waitForDialog(u"Renommer \u00ab D\u00e9fense 3-2-1 \u00bb"_qs);
    ASSERT_NE(dialog, nullptr);
    save(&f.navigator, u"analysis_rename_label.png"_qs);
    clickButton(dialog, u"Annuler"_qs);
    // Waits for the running operation to end as well as for the dialog to close, before the next
    // rename dialog is requested.
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !f.state.matchOperationRunning(); }));
    // This is the sequence starting at 48 s, whose label two others share, unlike the label-wide
    // rename above.
    screen->showRenameSingleSequenceDialog(f.state.sequences[2]);
    dialog = waitForDialog(u"Renommer cette s\u00e9quence"_qs);
    ASSERT_NE(dialog, nullptr);
    save(&f.navigator, u"analysis_rename_sequence.png"_qs);
    clickButton(dialog, u"Annuler"_qs);
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    QTest::mouseClick(screen->tabChips()[2], Qt::LeftButton);
    save(&f.navigator, u"analysis_annotations.png"_qs);
    // The first screen is taken down before the player is removed. The old screen pointer must not
    // be used from here until it is assigned again.
    f.navigator.pop();
    QCoreApplication::processEvents();

    // Without a video: no play marks, no play button.
    f.state.videoController.reset();
    f.state.openAnalysis();
    // Depth 2 means the root plus the newly opened analysis screen.
    ASSERT_TRUE(waitUntil([&] { return f.navigator.depth() == 2; }));
    screen = qobject_cast<AnalysisScreen*>(f.navigator.top());
    QTest::mouseClick(screen->tabChips()[1], Qt::LeftButton);
    save(&f.navigator, u"analysis_sequences_no_video.png"_qs);
    f.state.annotations.clear();
    // The list was cleared directly on the state while the screen is open, so a rebuild is
    // requested before the tab is shown.
    f.state.rebuild();
    QTest::mouseClick(screen->tabChips()[2], Qt::LeftButton);
    save(&f.navigator, u"analysis_annotations_empty.png"_qs);
}
