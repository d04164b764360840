/*
 * Uses the analysis screen as a user does, through clicks, keys and accessibility actions.
 * ScreenFixture owns the event, sequence and annotation lists and hands them to the screen with
 * callbacks that note their arguments; a test fills the lists, calls open, acts, then reads the
 * notes. Other tests drive the row model alone, open the screen from the main state through the
 * navigator, or load thousands of values to check that the widget count stays bounded. Dialog
 * outcomes can need a turn of the event loop, hence the waits.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

#include "app_theme.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/recording_test_support.h"
#include "support/card_list_support.h"
#include "support/test_support.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"
#include "video/action_card_delegate.h"
#include "video/analysis_action_model.h"
#include "ui/value_picker_dialog.h"
#include "video/analysis_screen.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Fractions of a second are cut off and minutes wrap at 60: 75 s gives "01:15" and 3600 s gives
// "00:00".
QString mmss(std::chrono::milliseconds d)
{
    const qint64 s = d.count() / 1000;
    return QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'));
}

// A task that is finished as soon as it runs, for callbacks that must return one but have nothing
// to wait for.
QCoro::Task<> done()
{
    co_return;
}

// A screen over its own lists, with every callback noted.
struct ScreenFixture {
    // The screen works on this very list: an event appended after open shows at the next refresh.
    QList<MatchEvent> events;
    QList<VideoSequence> sequences;
    QList<VideoAnnotation> annotations;
    QList<MatchEvent> seeks;
    QList<MatchEvent> voiceNotes;
    QList<QList<MatchEvent>> highlights;
    // The arguments of one saved time correction; an empty video means that the event had no
    // position.
    struct Adjust {
        MatchEvent event;
        std::chrono::milliseconds time;
        std::optional<qint64> video;
    };
    QList<Adjust> adjusts;
    QList<std::pair<MatchEvent, qint64>> anchorsSet;
    QList<MatchEvent> anchorsCleared;
    // Declared after the lists, so it is destroyed before them, together with the screen placed in
    // it, which still refers to those lists.
    QWidget window;
    // Null until open has run.
    AnalysisScreen* screen = nullptr;

    // Call it once, after filling the lists the test needs. The callbacks capture this fixture, so
    // it must stay where it is afterwards.
    void open(bool seekAvailable)
    {
        window.resize(1000, 760);
        // Any team key but the away one displays as the home team, the legacy key included. The
        // voice-note and highlights callbacks note their arguments before they return a finished
        // task.
        screen = new AnalysisScreen(AnalysisScreenFields{
            .events = events,
            .homeTeamName = u"QJX MERVAUX"_qs,
            .awayTeamName = u"AS CR\u00c9TEIL"_qs,
            .displayTeam = [](const QString& team) { return team == keys::away ? u"AS CR\u00c9TEIL"_qs : u"QJX MERVAUX"_qs; },
            .eventLabel = [](const MatchEvent& e) { return e.actionTitle; },
            .eventColor = [](const MatchEvent&) { return 0xFF2ECC71u; },
            .eventIcon = [](const MatchEvent&) { return u"sports_handball"_qs; },
            .formatDuration = mmss,
            .onSeekToEvent = [this](const MatchEvent& e) { seeks.append(e); },
            .onVoiceNote = [this](const MatchEvent& e) { voiceNotes.append(e); return done(); },
            .onPlayHighlights = [this](QList<MatchEvent> list) { highlights.append(list); return done(); },
            .videoSeekAvailable = seekAvailable,
            .sequences = sequences,
            .annotations = annotations,
            .onAdjustEventTime = [this](const MatchEvent& e, std::chrono::milliseconds t, std::optional<qint64> v) { adjusts.append({e, t, v}); },
            .onSetVideoSyncAnchor = [this](const MatchEvent& e, qint64 v) { anchorsSet.append({e, v}); },
            .onClearVideoSyncAnchor = [this](const MatchEvent& e) { anchorsCleared.append(e); },
        }, &window);
        screen->resize(window.size());
        window.show();
        screen->show();
    }

    // Takes a row's rectangle from the view, lets the caller narrow it to one part of the card,
    // and returns that part's centre in viewport coordinates.
    QPoint cardPoint(int row, const std::function<QRect(const QRect&)>& part)
    {
        const QRect rect = screen->actionList()->visualRect(screen->actionModel()->index(row));
        return part(rect).center();
    }
    void clickCard(int row, const std::function<QRect(const QRect&)>& part)
    {
        // Cards and their buttons are painted, so the viewport receives the click.
        QTest::mouseClick(screen->actionList()->viewport(), Qt::LeftButton, {}, cardPoint(row, part));
    }
    void tapChip(const QString& row, const QString& text)
    {
        // Looks the chip up again at each tap, so no test keeps a pointer to a chip that a filter
        // change may have replaced.
        for (PillChip* chip : screen->chipsOfRow(row)) {
            if (chip->text() == text) {
                QTest::mouseClick(chip, Qt::LeftButton);
                // Lets pending updates run before the caller reads the screen. The return leaves
                // the loop at once, as its chips may be out of date after the tap.
                QCoreApplication::processEvents();
                return;
            }
        }
        // A failure that does not stop the test: the steps that follow still run and report.
        ADD_FAILURE() << "no chip " << text.toStdString() << " in " << row.toStdString();
    }
    QStringList chipTexts(const QString& row) const
    {
        QStringList texts;
        for (PillChip* chip : screen->chipsOfRow(row))
            texts.append(chip->text());
        return texts;
    }
    QList<int> shownNumbers() const
    {
        QList<int> numbers;
        // Reads the model's rows, so the numbers come filtered and in display order.
        for (int row = 0; row < screen->actionModel()->rowCount(); ++row)
            numbers.append(screen->actionModel()->eventAt(row).playerNumber);
        return numbers;
    }
};

// Works on a copy, so calls can be nested around makeEvent. The position is in milliseconds.
MatchEvent withVideo(MatchEvent e, qint64 position, bool anchor = false)
{
    e.videoPositionMs = position;
    e.videoSyncAnchor = anchor;
    return e;
}

} // namespace

TEST(AnalysisScreen, OnlyBreaksShowsAnEmptyList)
{
    ScreenFixture f;
    // Two events, yet the count below is 0, because breaks are not actions.
    f.events = {makeEvent(0s, keys::referee, 0, keys::periodBreak), makeEvent(1s, keys::referee, 0, keys::laterPeriodBreak)};
    f.open(true);
    EXPECT_EQ(f.screen->countLabel()->text(), u"0 action(s)"_qs);
    EXPECT_TRUE(f.screen->emptyText()->isVisible());
    EXPECT_EQ(f.screen->emptyText()->text(), u"Aucune action pour ce filtre"_qs);
    EXPECT_FALSE(f.screen->actionList()->isVisible());
    EXPECT_FALSE(f.screen->highlightsButton()->isVisible());
    // The phase and player rows are left out when no event gives them a value.
    EXPECT_EQ(f.screen->filterRows(), (QStringList{u"\u00c9quipe"_qs, u"Action"_qs}));
    // The banner is tied to a missing video, and this screen was opened with seeking available.
    EXPECT_FALSE(f.screen->banner()->isVisible());
    QStringList tabs;
    for (PillChip* chip : f.screen->tabChips())
        tabs.append(chip->text());
    EXPECT_EQ(tabs, (QStringList{u"Actions"_qs, u"S\u00e9quences (0)"_qs, u"Annotations (0)"_qs}));
}

TEST(AnalysisScreen, ChipsFilterTheLiveList)
{
    ScreenFixture f;
    // Each event tests one rule: a phase tag, the same number in both teams, a custom action, a
    // custom time-out, a time-out without a player and a legacy team key.
    f.events = {makeEvent(10s, keys::home, 7, keys::goal + u" \u00b7 Contre-attaque"_qs),
                makeEvent(20s, keys::away, 7, keys::goal),
                makeEvent(30s, keys::home, 3, keys::customPrefix + u"Bloc"_qs),
                makeEvent(35s, keys::away, 9, keys::customPrefix + u"Temps Mort tactique"_qs),
                makeEvent(40s, keys::home, 0, keys::timeOut),
                makeEvent(50s, keys::legacyHome, 5, keys::missedShot)};
    f.open(true);
    EXPECT_EQ(f.screen->filterRows(), (QStringList{u"\u00c9quipe"_qs, u"Action"_qs, u"Phase"_qs, u"Joueur"_qs}));
    // Number 5 belongs to the event with the legacy team key and gets no chip, though its event is
    // among the six counted below.
    EXPECT_EQ(f.chipTexts(u"Joueur"_qs), (QStringList{u"Tous"_qs, u"#3"_qs, u"#7"_qs, u"#9"_qs}));
    // Skips the seven chips ahead of the custom titles. One remains: the custom time-out has no
    // chip.
    EXPECT_EQ(f.chipTexts(u"Action"_qs).mid(7), QStringList{keys::customPrefix + u"Bloc"_qs});
    EXPECT_EQ(f.screen->countLabel()->text(), u"6 action(s)"_qs);

    f.tapChip(u"Joueur"_qs, u"#7"_qs);
    EXPECT_EQ(f.shownNumbers(), (QList<int>{7, 7}));
    f.tapChip(u"\u00c9quipe"_qs, u"QJX MERVAUX"_qs); // clears the player, even one of this team
    EXPECT_FALSE(f.screen->filter().player.has_value());
    // The time-out shows with number 0, and the legacy event drops out once a team is chosen.
    EXPECT_EQ(f.shownNumbers(), (QList<int>{7, 3, 0}));
    EXPECT_EQ(f.chipTexts(u"Joueur"_qs), (QStringList{u"Tous"_qs, u"#3"_qs, u"#7"_qs}));
    f.tapChip(u"Phase"_qs, u"Contre-attaque"_qs);
    EXPECT_EQ(f.screen->countLabel()->text(), u"1 action(s)"_qs);
    // Filters add up, so the team and the phase are cleared first. With "Contre-attaque" still on,
    // the "Bloc" chip would leave no event.
    f.tapChip(u"\u00c9quipe"_qs, u"Toutes"_qs);
    f.tapChip(u"Phase"_qs, u"Toutes"_qs);
    f.tapChip(u"Action"_qs, keys::customPrefix + u"Bloc"_qs);
    EXPECT_EQ(f.shownNumbers(), QList<int>{3});

    // The list is the main screen's own: a new event shows at the next redraw.
    f.tapChip(u"Action"_qs, u"Toutes"_qs);
    f.events.append(makeEvent(60s, keys::away, 11, keys::interception));
    // Appending to the list tells the screen nothing, so the redraw has to be asked for.
    f.screen->refresh();
    EXPECT_EQ(f.screen->countLabel()->text(), u"7 action(s)"_qs);

    QTest::mouseClick(f.screen->highlightsButton(), Qt::LeftButton);
    ASSERT_EQ(f.highlights.size(), 1);
    // The highlights callback gets the events currently shown, here all seven because no filter is
    // left.
    EXPECT_EQ(f.highlights[0].size(), 7);
}

// Pixels of the chip's text as painted: those nearer to the text's colour than to the fill.
static int paintedTextPixels(QWidget* chip)
{
    // Measures ink from the picture alone, with no colour from the theme. First the fill is
    // sampled near the left edge, then the colour farthest from it is taken as the text's, and
    // last the pixels at least halfway to it are counted.
    const QImage image = chip->grab().toImage();
    const QColor fill = image.pixelColor(6, image.height() / 2);
    // Adds the differences of the three channels, so it works for light text on dark and for dark
    // text on light.
    auto distance = [&fill](const QColor& c) {
        return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue());
    };
    // The text sits inside the chip's padding; its edges are the rounded outline.
    const QRect inside = image.rect().adjusted(12, 4, -12, -4);
    int strongest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, distance(image.pixelColor(x, y)));
    int count = 0;
    // Antialiased edges count when they are closer to the text than to the fill. If the strongest
    // distance is 400, a pixel counts from 200 up.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += distance(image.pixelColor(x, y)) * 2 >= strongest ? 1 : 0;
    return count;
}

TEST(AnalysisScreen, SelectedChipsArePaintedBoldAndTheOthersNormal)
{
    ScreenFixture f;
    f.events = {makeEvent(10s, keys::home, 7, keys::goal), makeEvent(20s, keys::away, 9, keys::goal)};
    f.open(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    // Finds the chip anew each time, since a tap may replace the chips of a row; null if there is
    // none.
    auto chipOf = [&f](const QString& row, const QString& text) -> PillChip* {
        for (PillChip* chip : f.screen->chipsOfRow(row)) {
            if (chip->text() == text)
                return chip;
        }
        return nullptr;
    };
    // Covers the tabs and every filter row, so a tap that leaves a wrong weight on another chip is
    // noticed too.
    auto checkWeights = [&f] {
        QList<PillChip*> chips = f.screen->tabChips();
        for (const QString& row : f.screen->filterRows())
            chips.append(f.screen->chipsOfRow(row));
        for (PillChip* chip : chips) {
            SCOPED_TRACE(chip->text().toStdString());
            EXPECT_EQ(chip->font().weight(), chip->isSelected() ? QFont::Bold : QFont::Normal);
        }
    };
    checkWeights();
    // The baseline is taken before the chip is selected. If it is 200 pixels, the bold text must
    // exceed 240.
    const int normal = paintedTextPixels(chipOf(u"Joueur"_qs, u"#7"_qs));
    f.tapChip(u"Joueur"_qs, u"#7"_qs);
    PillChip* chosen = chipOf(u"Joueur"_qs, u"#7"_qs);
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(chosen->isSelected());
    checkWeights();
    // The same text painted bold takes clearly more ink.
    EXPECT_GT(paintedTextPixels(chosen), normal * 6 / 5) << normal;
    f.tapChip(u"Joueur"_qs, u"Tous"_qs);
    // Back to normal weight within a twentieth plus one pixel: for 200 pixels, a difference of up
    // to 11 passes.
    EXPECT_NEAR(paintedTextPixels(chipOf(u"Joueur"_qs, u"#7"_qs)), normal, normal / 20 + 1);
}

TEST(AnalysisScreen, AnAmpersandInAUserTextChipIsShownAndMakesNoShortcut)
{
    ScreenFixture f;
    f.events = {makeEvent(10s, keys::home, 7, keys::goal), makeEvent(20s, keys::home, 3, keys::customPrefix + u"R&D"_qs)};
    f.open(true);
    f.window.activateWindow();
    // A window has to be active for its key shortcuts to work. Without this wait, the key press
    // below could do nothing for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    // A doubled "&" is how a button shows one "&".
    EXPECT_TRUE(f.chipTexts(u"Action"_qs).contains(keys::customPrefix + u"R&&D"_qs));

    // With a single "&" before the D, Alt+D would be this chip's shortcut and would filter the
    // list down to one event. The count must stay at 2.
    QTest::keyClick(&f.window, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.screen->countLabel()->text(), u"2 action(s)"_qs);

    f.tapChip(u"Action"_qs, keys::customPrefix + u"R&&D"_qs);
    EXPECT_EQ(f.shownNumbers(), QList<int>{3});
}

TEST(AnalysisScreen, CardsJumpOnlyWithAVideo)
{
    for (bool seekAvailable : {true, false}) {
        ScreenFixture f;
        f.events = {withVideo(makeEvent(10s, keys::home, 7, keys::goal), 15000)};
        f.open(seekAvailable);
        // The banner shows exactly when there is no video to jump in.
        EXPECT_EQ(f.screen->banner()->isVisible(), !seekAvailable);
        auto* delegate = f.screen->cardDelegate();
        // A small spot near the card's top-left corner, away from its buttons, so the click means
        // the card itself.
        f.clickCard(0, [](const QRect& r) { return QRect(r.left() + 20, r.top() + 20, 4, 4); });
        EXPECT_EQ(f.seeks.size(), seekAvailable ? 1 : 0);
        // The voice-note button works either way.
        f.clickCard(0, [delegate](const QRect& r) { return delegate->voiceButtonRect(r); });
        EXPECT_EQ(f.voiceNotes.size(), 1);
        // Unchanged by the second click: a tap on a button is not a tap on its card as well.
        EXPECT_EQ(f.seeks.size(), seekAvailable ? 1 : 0);
    }
    EXPECT_EQ(ActionCardDelegate::timeTooltip(true), u"Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 corriger l'horodatage"_qs);
    EXPECT_EQ(ActionCardDelegate::voiceTooltip(false), u"Enregistrer une note vocale"_qs);
}

// Each way a user reaches a card's buttons and the card itself must do what a tap does.
TEST(AnalysisScreen, CardButtonsWorkByAccessibleActionAndByKeyboard)
{
    const QString timeName = u"Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 corriger l'horodatage"_qs;
    const QString voiceName = u"\u00c9couter / modifier la note vocale"_qs;
    // Both ways take the same arguments and use the part they need: the accessible action goes by
    // name, the keyboard by the number of steps to the right of the card.
    struct Way {
        const char* name;
        std::function<void(CardListView*, const QString& action, int rightSteps)> press;
    };
    const QList<Way> ways{
        {"accessible action",
         [](CardListView* list, const QString& action, int) {
             // A failed ASSERT inside a lambda leaves that lambda alone; the test goes on and
             // fails at its next check.
             QAccessibleInterface* row = rowAccessible(list, 1);
             ASSERT_NE(row, nullptr);
             ASSERT_NE(row->actionInterface(), nullptr);
             row->actionInterface()->doAction(action);
         }},
        {"keyboard",
         [](CardListView* list, const QString&, int rightSteps) {
             list->setFocus();
             list->setCurrentIndex(list->model()->index(1, 0));
             // Back to the card from wherever the last press left the keyboard.
             QTest::keyClick(list, Qt::Key_Left);
             // Two steps are enough, since a card has two buttons to come back from.
             QTest::keyClick(list, Qt::Key_Left);
             // No step stays on the card, one reaches the time button and two reach the voice-note
             // button.
             for (int i = 0; i < rightSteps; ++i)
                 QTest::keyClick(list, Qt::Key_Right);
             QTest::keyClick(list, Qt::Key_Return);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ScreenFixture f;
        // Anchored and with a recorded note, so both of its buttons carry their other names. The
        // first event has neither and shows the plain names.
        MatchEvent noted = withVideo(makeEvent(40s, keys::away, 4, keys::foul), 40000, true);
        noted.audioNotePath = u"/x.m4a"_qs;
        f.events = {withVideo(makeEvent(10s, keys::home, 7, keys::goal), 15000), noted};
        f.open(true);
        CardListView* list = f.screen->actionList();

        // The names follow what the card shows: the anchor and the recorded note.
        QAccessibleInterface* row = rowAccessible(list, 1);
        ASSERT_NE(row, nullptr);
        // The accessible name joins the card's title and subtitle, so a reader hears team, number,
        // time and action in one go.
        EXPECT_EQ(row->text(QAccessible::Name), u"AS CR\u00c9TEIL \u00b7 #4, 00:40 \u00b7 "_qs + keys::foul);
        const QStringList names = row->actionInterface()->actionNames();
        EXPECT_TRUE(names.contains(timeName)) << names.join(u'|').toStdString();
        EXPECT_TRUE(names.contains(voiceName)) << names.join(u'|').toStdString();
        // The time button comes before the voice-note button, the order that the step counts below
        // rely on.
        EXPECT_EQ(list->buttonsOf(0).at(0).name, u"Corriger l'horodatage"_qs);
        EXPECT_EQ(list->buttonsOf(0).at(1).name, u"Enregistrer une note vocale"_qs);

        way.press(list, QAccessibleActionInterface::pressAction(), 0);
        ASSERT_EQ(f.seeks.size(), 1);
        // Row 1 was pressed, and the callback must receive that row's event, not the first one.
        EXPECT_EQ(f.seeks[0], f.events[1]);

        way.press(list, voiceName, 2);
        ASSERT_TRUE(waitUntil([&] { return f.voiceNotes.size() == 1; }));
        EXPECT_EQ(f.voiceNotes[0], f.events[1]);

        way.press(list, timeName, 1);
        AppDialog* dialog = waitForDialog(u"Corriger l'horodatage"_qs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"00:40"_qs));
        // Closes the dialog, so the next way starts with none open.
        clickButton(dialog, u"Annuler"_qs);
        // Still the one jump made by the card: neither button press led to another.
        EXPECT_EQ(f.seeks.size(), 1);
    }
}

TEST(AnalysisScreen, KeyboardStepsStayWithinTheCard)
{
    ScreenFixture f;
    f.events = {makeEvent(10s, keys::home, 7, keys::goal), makeEvent(20s, keys::home, 9, keys::goal)};
    f.open(false);
    CardListView* list = f.screen->actionList();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // More presses than there are buttons: the focus stops at the last one and does not wrap
    // around or move to the next card.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->focusedButton(), ActionCardDelegate::voiceButton);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->focusedButton(), ActionCardDelegate::timeButton);
    // Another card starts on the card itself: without a video, Return there does nothing.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    // No focused button means that the focus is on the card itself.
    EXPECT_TRUE(list->focusedButton().isEmpty());
    QTest::keyClick(list, Qt::Key_Return);
    // There is no event to wait for when nothing should happen, so a short pause gives a wrong
    // reaction the time to show.
    QTest::qWait(20);
    EXPECT_TRUE(f.seeks.isEmpty());
    EXPECT_TRUE(f.voiceNotes.isEmpty());
    EXPECT_EQ(AppDialog::topDialog(), nullptr);
}

TEST(AnalysisActionModel, ARefreshSignalsOnlyWhatChanged)
{
    QList<MatchEvent> events{makeEvent(1s, keys::home, 1, keys::goal), makeEvent(2s, keys::home, 2, keys::goal),
                             makeEvent(3s, keys::home, 3, keys::goal), makeEvent(4s, keys::home, 4, keys::goal)};
    ActionCardTexts texts{[](const QString& t) { return t; }, [](const MatchEvent& e) { return e.actionTitle; },
                          [](const MatchEvent&) { return 0u; }, [](const MatchEvent&) { return QString(); }, mmss};
    // The model reads this same list, so the edit made further down needs no call but setRows.
    AnalysisActionModel model(events, texts);
    // Rows are positions in the event list. They are set before the spies exist, so the first fill
    // is not counted.
    model.setRows({0, 1, 2, 3});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Nothing changed: no signal at all.
    model.setRows({0, 1, 2, 3});
    EXPECT_TRUE(changed.isEmpty());

    // One event edited in place: its row alone.
    events[2].audioNotePath = u"/n.m4a"_qs;
    // The row list is the same as before, so the change can be found only by comparing the event
    // with what the row last showed.
    model.setRows({0, 1, 2, 3});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 2);
    EXPECT_TRUE(model.index(2).data(AnalysisActionModel::HasNoteRole).toBool());

    // Filtered out, then back: one row removed, one inserted.
    model.setRows({0, 2, 3});
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    // With event 1 filtered out, row 1 now shows event 2: a row is not an event's position in the
    // list.
    EXPECT_EQ(model.eventAt(1), events[2]);
    model.setRows({0, 1, 2, 3});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(model.eventAt(1), events[1]);
    // Still the one change from the edit above. Rows that merely move up or down send no change of
    // their own.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(resets.isEmpty());
}

TEST(AnalysisScreen, CardTextsFollowTheEvent)
{
    ScreenFixture f;
    // Number 0 means no player, so the title says "Banc" where another card shows "#7". 75 s reads
    // "01:15".
    MatchEvent bench = makeEvent(75s, keys::away, 0, keys::timeOut);
    bench.audioNotePath = u"/x.m4a"_qs;
    f.events = {bench, withVideo(makeEvent(10s, keys::home, 7, keys::goal), 1, true)};
    f.open(false);
    const QModelIndex first = f.screen->actionModel()->index(0);
    EXPECT_EQ(first.data(Qt::DisplayRole).toString(), u"AS CR\u00c9TEIL \u00b7 Banc"_qs);
    EXPECT_EQ(first.data(AnalysisActionModel::SubtitleRole).toString(), u"01:15 \u00b7 "_qs + keys::timeOut);
    EXPECT_TRUE(first.data(AnalysisActionModel::HasNoteRole).toBool());
    EXPECT_TRUE(f.screen->actionModel()->index(1).data(AnalysisActionModel::AnchorRole).toBool());
    EXPECT_EQ(f.screen->actionModel()->index(1).data(Qt::DisplayRole).toString(), u"QJX MERVAUX \u00b7 #7"_qs);
}

TEST(AnalysisScreen, TimeCorrectionNudgesAndStores)
{
    ScreenFixture f;
    // The first event has a video position equal to its time. The second has none, for the shorter
    // form of the dialog.
    f.events = {withVideo(makeEvent(3s, keys::home, 7, keys::goal), 3000), makeEvent(40s, keys::away, 4, keys::foul)};
    f.open(false); // no video loaded: the dialog still shows the video line and the anchor block
    auto* delegate = f.screen->cardDelegate();
    const auto timeButton = [delegate](const QRect& r) { return delegate->timeButtonRect(r); };

    f.clickCard(0, timeButton);
    AppDialog* dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"00:03"_qs));
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Vid\u00e9o : 00:03"_qs));
    EXPECT_TRUE(findButton(dialog, u"Confirmer ce rep\u00e8re vid\u00e9o"_qs));
    clickButton(dialog, u"-5s"_qs);
    // -5 from 3 s stops both values at 0, and the +1 below starts from there. The saved pair is
    // therefore 1 s and 1000 ms.
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"00:00"_qs));
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Vid\u00e9o : 00:00"_qs));
    clickButton(dialog, u"+1s"_qs);
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"00:01"_qs));
    clickButton(dialog, u"Enregistrer"_qs);
    // Saving goes through a dialog answer, so the callback may run only after the click has
    // returned.
    ASSERT_TRUE(waitUntil([&] { return f.adjusts.size() == 1; }));
    EXPECT_EQ(f.adjusts[0].event, f.events[0]);
    EXPECT_EQ(f.adjusts[0].time, 1s);
    EXPECT_EQ(f.adjusts[0].video, 1000);

    // Confirming the anchor takes the nudged video position and drops the nudged time.
    f.clickCard(0, timeButton);
    dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    ASSERT_NE(dialog, nullptr);
    clickButton(dialog, u"+5s"_qs);
    clickButton(dialog, u"Confirmer ce rep\u00e8re vid\u00e9o"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.anchorsSet.size() == 1; }));
    // The callback only notes its arguments, so the event still holds 3000 and the dialog starts
    // from it again: 3000 + 5000 = 8000.
    EXPECT_EQ(f.anchorsSet[0].second, 8000);
    // Still the one correction saved earlier, so confirming the anchor did not store the nudged
    // time.
    EXPECT_EQ(f.adjusts.size(), 1);

    // An event without a video position: no video line, no anchor block, keeps none.
    f.clickCard(1, timeButton);
    dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(findButton(dialog, u"Confirmer ce rep\u00e8re vid\u00e9o"_qs));
    EXPECT_FALSE(visibleLabelTexts(dialog).join(u'|').contains(u"Vid\u00e9o"_qs));
    clickButton(dialog, u"Enregistrer"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.adjusts.size() == 2; }));
    // Saving without a nudge still reports the event, with its time unchanged.
    EXPECT_EQ(f.adjusts[1].time, 40s);
    EXPECT_FALSE(f.adjusts[1].video.has_value());

    // "Annuler" and a tap outside store nothing.
    f.clickCard(1, timeButton);
    dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    // Changes the value first, so that a cancelled dialog which stored it anyway would be noticed.
    clickButton(dialog, u"+10s"_qs);
    clickButton(dialog, u"Annuler"_qs);
    f.clickCard(1, timeButton);
    dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    dialog->tapOutside();
    QTest::qWait(20);
    EXPECT_EQ(f.adjusts.size(), 2);
}

TEST(AnalysisScreen, AnchoredEventOffersItsRemoval)
{
    ScreenFixture f;
    // The last argument marks the position as an anchor, which makes the dialog offer its removal
    // and not its confirmation.
    f.events = {withVideo(makeEvent(3s, keys::home, 7, keys::goal), 3000, true)};
    f.open(true);
    auto* delegate = f.screen->cardDelegate();
    f.clickCard(0, [delegate](const QRect& r) { return delegate->timeButtonRect(r); });
    AppDialog* dialog = waitForDialog(u"Corriger l'horodatage"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"Rep\u00e8re vid\u00e9o confirm\u00e9"_qs));
    clickButton(dialog, u"Retirer ce rep\u00e8re"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.anchorsCleared.size() == 1; }));
    // Neither the time button nor the removal may jump in the video, although seeking is available
    // here.
    EXPECT_TRUE(f.seeks.isEmpty());
}

TEST(AnalysisScreen, MainScreenOpensItOnItsOwnListsAndClosesItToJump)
{
    AppTheme::apply(*qApp);
    Navigator navigator;
    navigator.resize(1000, 760);
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.show();
    MainScreenState state;
    state.attachView(root);
    state.database = {makeEvent(5s, keys::home, 7, keys::goal)};
    state.annotations = {VideoAnnotation{u"anno_1"_qs, 100, {}}};

    state.openAnalysis();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<AnalysisScreen*>(navigator.top());
    // Compares addresses, not contents: a screen that worked on a copy would pass with equal lists
    // but miss later events.
    EXPECT_EQ(&screen->fields.events, &state.database.list());
    EXPECT_EQ(&screen->fields.annotations, &state.annotations);
    EXPECT_EQ(screen->tabChips()[2]->text(), u"Annotations (1)"_qs);
    state.database.append(makeEvent(6s, keys::away, 2, keys::goal));
    // Rebuilding the main state also updates the open analysis screen; the test does not call its
    // refresh.
    state.rebuild();
    EXPECT_EQ(screen->countLabel()->text(), u"2 action(s)"_qs);

    // Calls the callback directly, as a tapped card would. The jump must also close the screen,
    // leaving only the root at depth 1.
    screen->fields.onSeekToEvent(state.database[0]);
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 1; }));

    state.openAnalysis();
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 2; }));
    // The first screen has been closed, so the old pointer is replaced before use.
    screen = qobject_cast<AnalysisScreen*>(navigator.top());
    ASSERT_TRUE(clickButton(screen, QString())); // the back button has no text
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 1; }));
}

namespace {

// Picks a value in the list a row's last chip opens: types a part of it, then clicks its line.
void pickFromWholeList(PillChip* more, const QString& title, const QString& typed)
{
    // An ASSERT in a helper leaves only the helper, so callers check the result of the pick
    // themselves.
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more, Qt::LeftButton);
    auto* dialog = qobject_cast<ValuePickerDialog*>(waitForDialog(title));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->searchField(), typed);
    // The typed text must leave exactly one line, which is then clicked. Pass a part that no other
    // value contains: "ue 3999" fits a single action, whereas "ue 399" would fit eleven.
    ASSERT_EQ(dialog->list()->model()->rowCount(), 1);
    const QModelIndex line = dialog->list()->model()->index(0, 0);
    QTest::mouseClick(dialog->list()->viewport(), Qt::LeftButton, {}, dialog->list()->visualRect(line).center());
    // The choice takes effect once the dialog is gone. Pending events then run, so the caller
    // finds the chips redrawn.
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
    QCoreApplication::processEvents();
}

PillChip* chipStartingWith(const QList<PillChip*>& chips, const QString& start)
{
    // Returns the first match in row order, or null. A chip starting with "+ " is the one that
    // opens the whole list.
    for (PillChip* chip : chips) {
        if (chip->text().startsWith(start))
            return chip;
    }
    return nullptr;
}

} // namespace

// A received file can carry thousands of players, custom actions and labels: the screen keeps a
// bounded number of widgets, and every value stays one search away.
TEST(AnalysisScreen, ThousandsOfValuesKeepTheRowsShortAndEveryValueReachable)
{
    // Gives 5000 distinct players, 5000 distinct actions and 5000 distinct labels.
    constexpr int distinct = 5000;
    ScreenFixture f;
    for (int i = 0; i < distinct; ++i) {
        // Shirt numbers start at 1 and titles at 0, so action 3999 belongs to player 4000. Even
        // positions are home events and odd ones away.
        f.events.append(makeEvent(std::chrono::seconds(i), i % 2 ? keys::away : keys::home, 1 + i,
                                  keys::customPrefix + u"Action re\u00e7ue "_qs + QString::number(i)));
        VideoSequence sequence;
        sequence.id = QString::number(i);
        sequence.label = u"\u00c9tiquette "_qs + QString::number(i);
        sequence.startMs = i * 1000;
        sequence.endMs = i * 1000 + 800;
        f.sequences.append(sequence);
    }
    f.open(true);
    // Counts every widget below the screen, cards included. One widget per value would go far past
    // this limit.
    EXPECT_LT(f.screen->findChildren<QWidget*>().size(), 400);
    EXPECT_LE(f.screen->chipsOfRow(u"Joueur"_qs).size(), 30);
    EXPECT_LE(f.screen->chipsOfRow(u"Action"_qs).size(), 40);
    EXPECT_LE(f.screen->labelChips().size(), 30);

    // A player far down the list, chosen by search: only his action shows, his chip is shown selected.
    pickFromWholeList(chipStartingWith(f.screen->chipsOfRow(u"Joueur"_qs), u"+ "_qs), u"Choisir un joueur"_qs, u"#4321"_qs);
    EXPECT_EQ(f.shownNumbers(), QList<int>{4321});
    // The chosen player gets a chip although the row is cut short; otherwise the active filter
    // would not be visible.
    PillChip* chosen = chipStartingWith(f.screen->chipsOfRow(u"Joueur"_qs), u"#4321"_qs);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isSelected());
    // Filters add up: with player 4321 still chosen, action 3999 would leave nothing, as it
    // belongs to player 4000.
    f.tapChip(u"Joueur"_qs, u"Tous"_qs);

    // The same for a custom action.
    pickFromWholeList(chipStartingWith(f.screen->chipsOfRow(u"Action"_qs), u"+ "_qs), u"Choisir une action"_qs,
                      u"ue 3999"_qs);
    // The filter holds the full title with its prefix, although only a part of it was typed.
    EXPECT_EQ(f.screen->filter().action, keys::customPrefix + u"Action re\u00e7ue 3999"_qs);
    EXPECT_EQ(f.shownNumbers(), QList<int>{4000});
    PillChip* action = chipStartingWith(f.screen->chipsOfRow(u"Action"_qs), keys::customPrefix + u"Action re\u00e7ue 3999"_qs);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isSelected());

    // And for a sequence label, whose chip then comes with its pencil.
    QTest::mouseClick(f.screen->tabChips()[1], Qt::LeftButton);
    pickFromWholeList(chipStartingWith(f.screen->labelRow()->findChildren<PillChip*>(), u"+ "_qs),
                      u"Choisir une \u00e9tiquette"_qs, u"tte 2718"_qs);
    EXPECT_EQ(f.screen->label(), u"\u00c9tiquette 2718"_qs);
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"1 s\u00e9quence(s)"_qs);
    // A label picked from the whole list takes the last chip of the row.
    EXPECT_EQ(f.screen->labelChips().last()->text(), u"\u00c9tiquette 2718"_qs);
    // There is one pencil fewer than there are chips.
    EXPECT_EQ(f.screen->labelPencils().size(), f.screen->labelChips().size() - 1);
}
