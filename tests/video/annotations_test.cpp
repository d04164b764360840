/*
 * Drives drawing over the video from the first drag to the stored annotation, on a real
 * MainScreenState with a fake player. A drag becomes a stroke of surface fractions in
 * pendingStrokes; saving turns the pending strokes into an annotation at a video position, or
 * changes the one named by editingAnnotationId. While a sequence is open, the strokes stay pending
 * for it instead. Later tests check the painter on an image, the JSON form, and the same path
 * through the mouse and toolbar of PictureOverlay.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/file_io.h"
#include "core/json.h"
#include "support/state_fixture.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "video/annotation_painter.h"
#include "video/fake_picture_player.h"
#include "video/picture_overlay.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

struct DrawingFixture : StateFixture {
    // Borrowed from the state, which owns the player through videoController. Valid until that
    // pointer is reset.
    FakePicturePlayer* player = nullptr;
    QStringList snackbars;

    DrawingFixture()
    {
        auto owned = std::make_unique<FakePicturePlayer>();
        player = owned.get();
        state->videoController = std::move(owned);
        state->isMatchStarted = true;
        // Texts are noted in order, so a test can also check that an outcome stayed silent or gave
        // exactly one message.
        QObject::connect(state.get(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& m) { snackbars.append(m.text); });
    }

    // One drag over a 200 x 100 surface, through the state's gestures.
    void drag(std::initializer_list<QPointF> points, std::optional<qint64> positionMs = std::nullopt)
    {
        // Pixels are divided by this size: (20, 10) becomes (0.1, 0.1) and (100, 50) becomes (0.5,
        // 0.5). At least one point is needed, as the first is read before the loop; a single point
        // stands for a tap. The position given at the end is the video's when the stroke finishes,
        // and serves to work out its reveal time.
        const QSizeF size(200, 100);
        auto it = points.begin();
        state->onDrawPanStart(*it, size);
        for (++it; it != points.end(); ++it)
            state->onDrawPanUpdate(*it, size);
        state->finishStrokeAt(positionMs);
    }

    // Flushed first, so that the file read holds the state as it is now. A file that cannot be
    // read gives empty bytes.
    QByteArray autosave() const
    {
        state->flushAutosave();
        return readWholeFile(state->autosaveFile()).value_or(QByteArray());
    }
};

// The buttons are found by their exact tooltip, the one text that tells them apart here. Null when
// none has it.
IconButton* toolButton(QWidget* root, const QString& tip)
{
    for (auto* b : root->findChildren<IconButton*>())
        if (b->toolTip() == tip)
            return b;
    return nullptr;
}

} // namespace

TEST(Annotations, GesturesMakeStrokesOfFractions)
{
    DrawingFixture f;
    f.state->startAnnotating();
    ASSERT_TRUE(f.state->isAnnotating);

    // A single point makes no stroke, and it must not stay behind as the start of the next one.
    f.drag({{50, 50}}); // a tap
    EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
    EXPECT_TRUE(f.state->currentStrokePoints.isEmpty());

    f.drag({{20, 10}, {60, 40}, {100, 50}}); // arrow: first and last point only
    ASSERT_EQ(f.state->pendingStrokes.size(), 1);
    EXPECT_EQ(f.state->pendingStrokes[0].points, (QList<QPointF>{{0.1, 0.1}, {0.5, 0.5}}));
    EXPECT_EQ(f.state->pendingStrokes[0].type, u"arrow"_qs);

    f.state->setDrawTool(QStringLiteral("freehand"));
    f.state->setDrawColor(0xFFE74C3C);
    // In fractions the points are (-0.1, 0.5), (0.5, 0.5) and (1.3, -0.3). The last is pulled back
    // to (1, 0), while the first keeps its -0.1.
    f.drag({{-20, 50}, {100, 50}, {260, -30}}); // leaves the surface: clamped, the start is not
    ASSERT_EQ(f.state->pendingStrokes.size(), 2);
    // Refers into pendingStrokes, so it is read before undoStroke removes that very element.
    const DrawStroke& freehand = f.state->pendingStrokes[1];
    EXPECT_EQ(freehand.points, (QList<QPointF>{{-0.1, 0.5}, {0.5, 0.5}, {1.0, 0.0}}));
    EXPECT_EQ(freehand.colorValue, 0xFFE74C3Cu);
    EXPECT_FALSE(freehand.revealAtMs.has_value()); // no sequence open

    f.state->undoStroke();
    EXPECT_EQ(f.state->pendingStrokes.size(), 1);
    f.state->clearStrokes();
    EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
}

TEST(Annotations, NoDrawingWithoutAFileOrStreamPlayer)
{
    DrawingFixture f;
    // Two ways of having nothing to draw on: a player that is not ready, then no player at all.
    // The reset deletes the fake player, so f.player must not be used after it.
    f.player->initialized = false;
    f.state->startAnnotating();
    EXPECT_FALSE(f.state->isAnnotating);
    f.state->videoController.reset();
    f.state->startAnnotating();
    EXPECT_FALSE(f.state->isAnnotating);
}

TEST(Annotations, StrokesOfAnOpenSequenceGetTheirRevealTime)
{
    DrawingFixture f;
    f.state->openSequenceStartMs = 60000;
    f.state->startAnnotating();
    // The reveal time counts from the start of the sequence: 64500 - 60000 gives 4500. At 59000
    // the result would be -1000 and is raised to 0. With no known position the stroke gets no
    // reveal time.
    f.drag({{0, 0}, {100, 100}}, 64500);
    f.drag({{0, 0}, {100, 100}}, 59000);
    f.drag({{0, 0}, {100, 100}}, std::nullopt);
    ASSERT_EQ(f.state->pendingStrokes.size(), 3);
    EXPECT_EQ(f.state->pendingStrokes[0].revealAtMs, 4500);
    EXPECT_EQ(f.state->pendingStrokes[1].revealAtMs, 0);
    EXPECT_FALSE(f.state->pendingStrokes[2].revealAtMs.has_value());

    // Saving or cancelling keeps them for the sequence and stores nothing.
    f.state->saveAnnotationAt(70000);
    EXPECT_FALSE(f.state->isAnnotating);
    EXPECT_EQ(f.state->pendingStrokes.size(), 3);
    EXPECT_TRUE(f.state->annotations.isEmpty());
    EXPECT_TRUE(f.snackbars.isEmpty());
    // Starting again must not empty the strokes while the sequence is open, so drawing can go on
    // over several pauses.
    f.state->startAnnotating();
    EXPECT_EQ(f.state->pendingStrokes.size(), 3);
    f.state->cancelAnnotating();
    EXPECT_EQ(f.state->pendingStrokes.size(), 3);
}

TEST(Annotations, SaveStoresAtThePositionAndEditsInPlace)
{
    DrawingFixture f;
    f.state->startAnnotating();
    f.drag({{0, 0}, {100, 50}});
    // The drawing stays open with its stroke, so it can still be saved once a position is known.
    f.state->saveAnnotationAt(std::nullopt); // no position known: nothing happens
    EXPECT_TRUE(f.state->isAnnotating);
    EXPECT_TRUE(f.state->annotations.isEmpty());

    f.state->saveAnnotationAt(12000);
    ASSERT_EQ(f.state->annotations.size(), 1);
    // A copy, because the list it comes from is appended to and edited below.
    const VideoAnnotation first = f.state->annotations[0];
    EXPECT_TRUE(first.id.startsWith(u"anno_"_qs));
    EXPECT_EQ(first.videoPositionMs, 12000);
    EXPECT_EQ(first.strokes.size(), 1);
    EXPECT_FALSE(f.state->isAnnotating);
    EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
    EXPECT_EQ(f.snackbars, QStringList{u"Annotation enregistr\u00e9e."_qs});
    EXPECT_TRUE(f.autosave().contains(first.id.toUtf8()));

    // Its position of 1 ms is below the 15000 saved next, so a list sorted again by position, or
    // an edit stored as remove and append, would put the edited annotation second and fail.
    f.state->annotations.append(VideoAnnotation{.id = u"anno_other"_qs, .videoPositionMs = 1, .strokes = first.strokes});
    // Editing: the annotation keeps its place and id and moves to where the video stands.
    f.state->isAnnotating = true;
    f.state->editingAnnotationId = first.id;
    f.state->pendingStrokes = first.strokes;
    f.drag({{10, 10}, {20, 20}});
    f.state->saveAnnotationAt(15000);
    ASSERT_EQ(f.state->annotations.size(), 2);
    EXPECT_EQ(f.state->annotations[0].id, first.id);
    EXPECT_EQ(f.state->annotations[0].videoPositionMs, 15000);
    EXPECT_EQ(f.state->annotations[0].strokes.size(), 2);
}

TEST(Annotations, EditOutcomesWhenStrokesOrTheAnnotationAreGone)
{
    DrawingFixture f;
    const QList<DrawStroke> strokes{DrawStroke{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, std::nullopt, std::nullopt}};
    f.state->annotations = {VideoAnnotation{u"anno_1"_qs, 1000, strokes}, VideoAnnotation{u"anno_2"_qs, 2000, strokes}};

    // Every stroke removed, then saved: the annotation is deleted without a message.
    f.state->isAnnotating = true;
    f.state->editingAnnotationId = u"anno_1"_qs;
    f.state->pendingStrokes = strokes;
    f.state->clearStrokes();
    // With no stroke pending, saving an edit removes its annotation. The change still reaches the
    // autosave, where the id must be gone.
    f.state->saveAnnotationAt(5000);
    ASSERT_EQ(f.state->annotations.size(), 1);
    EXPECT_EQ(f.state->annotations[0].id, u"anno_2"_qs);
    EXPECT_FALSE(f.state->isAnnotating);
    EXPECT_TRUE(f.snackbars.isEmpty());
    EXPECT_FALSE(f.autosave().contains("anno_1"));

    // The annotation deleted meanwhile: the strokes saved are kept as an annotation of their own.
    f.state->isAnnotating = true;
    f.state->editingAnnotationId = u"anno_gone"_qs;
    f.state->pendingStrokes = strokes;
    f.state->saveAnnotationAt(5000);
    ASSERT_EQ(f.state->annotations.size(), 2);
    // The strokes get an id of their own; the one of the lost annotation is not brought back.
    EXPECT_NE(f.state->annotations[1].id, u"anno_gone"_qs);
    EXPECT_EQ(f.state->annotations[1].videoPositionMs, 5000);
    EXPECT_EQ(f.state->annotations[1].strokes, strokes);
    EXPECT_FALSE(f.state->isAnnotating);
    EXPECT_EQ(f.snackbars, QStringList{u"Annotation enregistr\u00e9e."_qs});
    f.state->annotations.removeLast();

    // Cancelling an edit leaves the stored annotation as it was.
    f.state->isAnnotating = true;
    f.state->editingAnnotationId = u"anno_2"_qs;
    // Emptied so that a cancel which wrote the pending strokes back would wipe anno_2 and be
    // noticed.
    f.state->pendingStrokes = {};
    f.state->cancelAnnotating();
    EXPECT_EQ(f.state->annotations[0].strokes, strokes);
    EXPECT_FALSE(f.state->editingAnnotationId.has_value());
}

// The window is 400 ms on both sides, ends included. From 9600, anno_b is 400 ms away and anno_a
// 700; one millisecond earlier both are out of reach. At 10150 each is 150 ms away, and anno_a
// wins by being stored first, though its position is the later one.
TEST(Annotations, PausedPictureShowsTheFirstAnnotationWithin400Ms)
{
    DrawingFixture f;
    f.state->annotations = {VideoAnnotation{u"anno_a"_qs, 10300, {}}, VideoAnnotation{u"anno_b"_qs, 10000, {}}};
    struct Case {
        qint64 position;
        bool playing;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {10150, false, u"anno_a"_qs}, // between the two: the one stored first
        {9600, false, u"anno_b"_qs},  // 400 ms before the second only
        {9599, false, std::nullopt},
        {10700, false, u"anno_a"_qs},
        {10701, false, std::nullopt},
        {10150, true, std::nullopt}, // playing: nothing shows
    };
    for (const Case& c : cases) {
        f.player->position = c.position;
        f.player->playing = c.playing;
        const auto shown = f.state->annotationAtCurrentPosition();
        EXPECT_EQ(shown ? std::optional<QString>(shown->id) : std::nullopt, c.shown) << c.position;
    }
    // Paused exactly on anno_b, but a player that is not ready has no picture to draw over.
    f.player->playing = false;
    f.player->initialized = false;
    f.player->position = 10000;
    EXPECT_FALSE(f.state->annotationAtCurrentPosition().has_value());
}

// A stroke shows from its reveal time for its duration, both ends included: 4500 and 1000 give
// 4500 to 5500. Without a reveal time the duration counts from 0, so 2000 means 0 to 2000. Without
// a duration it does not end. When no elapsed time is set, the filter is off and all three strokes
// show.
TEST(Annotations, PainterTimeFilter)
{
    const DrawStroke timed{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, 4500, 1000};
    const DrawStroke untimed{u"freehand"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, std::nullopt, std::nullopt};
    const DrawStroke fromStart{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, std::nullopt, 2000};
    struct Case {
        std::optional<qint64> elapsed;
        bool timedShown;
        bool fromStartShown;
    };
    const Case cases[] = {
        {std::nullopt, true, true}, {4499, false, false}, {4500, true, false}, {5000, true, false},
        {5500, true, false},        {5501, false, false}, {0, false, true},    {2000, false, true},
        {2001, false, false},
    };
    for (const Case& c : cases) {
        AnnotationPainter painter;
        painter.elapsedInClipMs = c.elapsed;
        EXPECT_EQ(painter.isVisible(timed), c.timedShown) << c.elapsed.value_or(-1);
        EXPECT_EQ(painter.isVisible(fromStart), c.fromStartShown) << c.elapsed.value_or(-1);
        EXPECT_TRUE(painter.isVisible(untimed));
    }
}

TEST(Annotations, PainterDrawsArrowsAndPolylinesInTheirColours)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so an alpha of 0 means that nothing was painted at that pixel.
    image.fill(Qt::transparent);
    AnnotationPainter painter;
    // On 200 x 100 the arrow runs from (20, 50) to its tip at (180, 50). An arm of the head, 20 px
    // long at half a radian, ends near (162.4, 40.4). The pixel checked for it, (167, 41), lies
    // about 1.7 px off the middle of that arm and so counts on the thickness of the line.
    painter.strokes = {DrawStroke{u"arrow"_qs, {{0.1, 0.5}, {0.4, 0.1}, {0.9, 0.5}}, 0xFFE74C3C, std::nullopt, std::nullopt},
                       DrawStroke{u"zigzag"_qs, {{0.1, 0.9}, {0.5, 0.9}}, 0xFFFFC107, std::nullopt, std::nullopt}};
    // A stroke in progress with one point so far, as right after a press, has to pass through
    // paint as well.
    painter.currentPoints = {{0.5, 0.05}};
    QPainter p(&image);
    painter.paint(p, QSizeF(200, 100));
    p.end();
    EXPECT_EQ(image.pixelColor(100, 50).rgb(), QColor(0xE7, 0x4C, 0x3C).rgb()); // on the shaft
    EXPECT_EQ(image.pixelColor(80, 25).alpha(), 0);                            // the middle point is ignored
    EXPECT_EQ(image.pixelColor(60, 90).rgb(), QColor(0xFF, 0xC1, 0x07).rgb()); // unknown type: a polyline
    // The head: 20 px back from the tip, half a radian either side of the shaft.
    EXPECT_GT(image.pixelColor(180 - 13, 50 - 9).alpha(), 0);
}

TEST(Annotations, JsonRoundTripKeepsTheBytes)
{
    // Compared byte for byte, so the order of the fields, the written nulls and the exponent form
    // of the coordinates all count. The colours are above the range of a signed 32-bit number:
    // 4293348412 is 0xFFE74C3C. An arrow without points is accepted and comes back unchanged.
    const QByteArray text =
        "{\"id\":\"anno_1700000000000\",\"videoPositionMs\":64500,\"strokes\":[{\"type\":\"freehand\",\"points\":"
        "[{\"x\":1.25E-1,\"y\":5E-1},{\"x\":1E0,\"y\":0E0}],\"colorValue\":4293348412,\"revealAtMs\":null,\"visibleForMs\":3000},"
        "{\"type\":\"arrow\",\"points\":[],\"colorValue\":4294967295,\"revealAtMs\":4500,\"visibleForMs\":null}]}";
    const VideoAnnotation annotation = VideoAnnotation::fromJson(json::parse(text));
    EXPECT_EQ(annotation.strokes.size(), 2);
    EXPECT_EQ(json::serialize(annotation.toJson()), text);
    // One fault each: no position, a number as id, a position that is not whole, no strokes. All
    // must throw and not fall back to a default.
    for (const char* broken : {"{\"id\":\"a\",\"strokes\":[]}", "{\"id\":1,\"videoPositionMs\":0,\"strokes\":[]}",
                               "{\"id\":\"a\",\"videoPositionMs\":0.5,\"strokes\":[]}", "{\"id\":\"a\",\"videoPositionMs\":0}"}) {
        EXPECT_THROW(VideoAnnotation::fromJson(json::parse(broken)), json::JsonError) << broken;
    }
}

TEST(Annotations, OverlayDrawsOverASurfaceAndLetsTapsThroughOtherwise)
{
    DrawingFixture f;
    QWidget* surface = f.player->createSurface(&f.window);
    surface->setGeometry(0, 0, 640, 360);
    surface->show();
    auto* overlay = new PictureOverlay(*f.state, surface);
    EXPECT_EQ(overlay->pictureRect(), QRect(0, 0, 640, 360));
    // With this attribute Qt passes mouse events to what lies beneath, so the video can be tapped
    // while nobody draws. Drawing takes it off the canvas, and saving puts it back.
    EXPECT_TRUE(overlay->canvas()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(overlay->toolbar()->isVisible());

    QTest::mouseClick(overlay->penButton(), Qt::LeftButton);
    ASSERT_TRUE(f.state->isAnnotating);
    EXPECT_FALSE(overlay->penButton()->isVisible());
    EXPECT_TRUE(overlay->toolbar()->isVisible());
    EXPECT_FALSE(overlay->canvas()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Centred, 8 px above the bottom of the picture.
    const QRect bar = overlay->toolbar()->geometry();
    // QRect::bottom() is the last row inside the rectangle, so the picture ends at 359 and the bar
    // 8 px higher, at 351. The centre may be off by one when the bar's width is odd.
    EXPECT_EQ(bar.bottom(), 360 - 1 - 8);
    EXPECT_LE(std::abs(bar.center().x() - 320), 1);

    QTest::mouseClick(toolButton(overlay->toolbar(), u"Trac\u00e9 libre"_qs), Qt::LeftButton);
    EXPECT_EQ(f.state->drawTool, u"freehand"_qs);
    QTest::mouseClick(overlay->toolbar()->colorDots()[1], Qt::LeftButton);
    EXPECT_EQ(f.state->drawColor, 0xFFFFC107u);
    // The actions are triggered directly, without opening the menu, which would wait for input.
    QList<QAction*> durations = overlay->toolbar()->durationMenu()->actions();
    durations[2]->trigger(); // "3 s"
    EXPECT_EQ(f.state->strokeVisibleForMs, 3000);
    EXPECT_EQ(overlay->toolbar()->durationButton()->text(), u"3s"_qs);
    // "Toujours" is stored as no duration, not as a large one, so the stroke drawn next must carry
    // none.
    durations[4]->trigger(); // "Toujours"
    EXPECT_FALSE(f.state->strokeVisibleForMs.has_value());
    EXPECT_EQ(overlay->toolbar()->durationButton()->text(), u"\u221e"_qs);

    QWidget* canvas = overlay->canvas();
    // On 640 x 360 these are the fractions (0.1, 0.1), (0.5, 0.5) and (0.9, 0.1). The release
    // repeats the last move and adds no point, hence three. The free tool keeps the middle one,
    // which is the pixel looked at after saving.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(64, 36));
    QTest::mouseMove(canvas, QPoint(320, 180));
    QTest::mouseMove(canvas, QPoint(576, 36));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(576, 36));
    ASSERT_EQ(f.state->pendingStrokes.size(), 1);
    EXPECT_EQ(f.state->pendingStrokes[0].points.size(), 3);
    EXPECT_FALSE(f.state->pendingStrokes[0].visibleForMs.has_value());

    // The player has to stand where the annotation is saved, or the paused picture would not show
    // it.
    f.player->position = 8000;
    f.state->saveAnnotationAt(8000);
    EXPECT_FALSE(f.state->isAnnotating);
    EXPECT_TRUE(canvas->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Paused at its moment: the saved strokes show over the picture.
    const QImage shown = surface->grab().toImage();
    EXPECT_EQ(shown.pixelColor(320, 180).rgb(), QColor(0xFF, 0xC1, 0x07).rgb());
    // 1000 ms past the annotation is beyond the 400 ms window, so the surface's own black shows
    // again.
    f.player->setPosition(9000); // 1 s later: gone
    const QImage later = surface->grab().toImage();
    EXPECT_EQ(later.pixelColor(320, 180).rgb(), QColor(Qt::black).rgb());
}

// Through the video state: runs once seeking and the position reach the state (the match
// video work); skipped before.
TEST(Annotations, ReviewSeeksPausesAndOpensTheAnnotation)
{
    DrawingFixture f;
    if (!f.state->videoSeekAvailable())
        GTEST_SKIP() << "the state does not seek the player yet";
    const QList<DrawStroke> strokes{DrawStroke{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, std::nullopt, std::nullopt}};
    f.player->playing = true;
    // The annotation is passed in without being in the state's list. It is added before the save,
    // so that the save finds its id and edits it; otherwise the strokes would be stored under a
    // new one.
    f.state->reviewAnnotation(VideoAnnotation{u"anno_1"_qs, 42000, strokes});
    EXPECT_EQ(f.player->seeks.last(), 42000);
    EXPECT_FALSE(f.player->playing);
    EXPECT_TRUE(f.state->isAnnotating);
    EXPECT_EQ(f.state->editingAnnotationId, u"anno_1"_qs);
    EXPECT_EQ(f.state->pendingStrokes, strokes);
    f.state->annotations = {VideoAnnotation{u"anno_1"_qs, 42000, strokes}};
    f.player->position = 43000;
    // Takes the position from the player itself, where saveAnnotationAt is given one: the
    // annotation moves from 42000 to 43000.
    f.state->saveAnnotation();
    ASSERT_EQ(f.state->annotations.size(), 1);
    EXPECT_EQ(f.state->annotations[0].videoPositionMs, 43000);
}

// The toolbar's "Enregistrer" on a drawing whose annotation went while it stood open: deleted
// from the analysis screen, the strokes are kept as a new annotation; gone with its match (a
// reset for a new match), the drawing lands in no match and the coach is told.
TEST(Annotations, SavingADrawingWhoseAnnotationWentKeepsItOnlyInItsOwnMatch)
{
    const QList<DrawStroke> strokes{DrawStroke{u"arrow"_qs, {{0.1, 0.1}, {0.5, 0.5}}, 0xFFFFFFFF, std::nullopt, std::nullopt}};
    struct Case {
        const char* name;
        bool editing;   // opened from an annotation, or a new drawing
        bool reset;     // the match reset while the drawing stood open, else the annotation deleted
    };
    for (const Case c : {Case{"edited, annotation deleted", true, false}, Case{"edited, match reset", true, true},
                         Case{"new drawing, match reset", false, true}}) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        QWidget* surface = f.player->createSurface(&f.window);
        surface->setGeometry(0, 0, 640, 360);
        surface->show();
        auto* overlay = new PictureOverlay(*f.state, surface);
        f.state->annotations = {VideoAnnotation{u"anno_1"_qs, 1000, strokes}};
        if (c.editing)
            f.state->reviewAnnotation(f.state->annotations[0]);
        else
            QTest::mouseClick(overlay->penButton(), Qt::LeftButton);
        ASSERT_TRUE(overlay->toolbar()->isVisible());
        QWidget* canvas = overlay->canvas();
        // A press and one move make a stroke of two points, enough to be kept. It is drawn before
        // the annotation goes, so there is work to lose.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(64, 36));
        QTest::mouseMove(canvas, QPoint(320, 180));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(320, 180));

        if (c.reset)
            f.state->resetMatch();
        else
            f.state->deleteAnnotation(u"anno_1"_qs);
        // Drops whatever the reset or the deletion said, so that the messages checked below come
        // from the save alone.
        f.snackbars.clear();
        f.player->position = 5000;
        IconButton* save = toolButton(overlay->toolbar(), u"Enregistrer"_qs);
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);

        EXPECT_FALSE(f.state->isAnnotating);
        EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
        if (c.reset) {
            EXPECT_TRUE(f.state->annotations.isEmpty());
            EXPECT_EQ(f.snackbars, QStringList{u"Dessin non enregistr\u00e9 : le match a chang\u00e9 pendant que tu dessinais."_qs});
            // The bare prefix is looked for, so neither the old annotation nor one made from the
            // drawing may be in the file.
            EXPECT_FALSE(f.autosave().contains("anno_"));
        } else {
            ASSERT_EQ(f.state->annotations.size(), 1);
            const VideoAnnotation kept = f.state->annotations[0];
            EXPECT_EQ(kept.videoPositionMs, 5000);
            // The edited annotation brought one stroke and the drag added one, so two are kept.
            EXPECT_EQ(kept.strokes.size(), c.editing ? 2 : 1);
            EXPECT_EQ(f.snackbars, QStringList{u"Annotation enregistr\u00e9e."_qs});
            EXPECT_TRUE(f.autosave().contains(kept.id.toUtf8()));
        }
    }
}
