// The sequences and annotations tabs of the analysis screen: over lists of their own with every
// callback noted, then over the main screen's own state, where each change must show at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "support/card_list_support.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"
#include "video/analysis_screen.h"
#include "video/annotation_list_model.h"
#include "video/fake_picture_player.h"
#include "video/rename_sequence_dialog.h"
#include "video/sequence_list_model.h"
#include "video/video_item_card_delegate.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Shown when the match holds no sequence at all, whatever the filter. When sequences remain but
// none carries the chosen label, filterEmptyText stands in its place, so the two tell apart an
// empty match and an empty filter.
const QString longEmptyText = u"Aucune s\u00e9quence marqu\u00e9e. Pendant la lecture vid\u00e9o, utilise le bouton \"marque-page\" "
                              u"pour isoler une d\u00e9fense, une combinaison..."_qs;
const QString filterEmptyText = u"Aucune s\u00e9quence pour ce filtre"_qs;
// The capital matters: several tests set this beside "défense" in lower case and expect two
// separate labels, as labels are compared exactly.
const QString defense = u"D\u00e9fense"_qs;

// Whole seconds, rounded down, and minutes modulo 60 with no hours: 95000 ms is 95 s and gives
// "01:35", while 3725 s would give "02:05". The screen and both list models get this same
// function, so the card texts expected below follow its format.
QString mmss(std::chrono::milliseconds d)
{
    const qint64 s = d.count() / 1000;
    return QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'));
}

// A coroutine with nothing to wait for. QCoro tasks start at once, so it has already finished when
// a callback returns it and the screen has nothing to wait on.
QCoro::Task<> done()
{
    co_return;
}

// Start and length are in seconds, but the sequence stores start and end in milliseconds: a start
// of 300 and a length of 12 give startMs 300000 and endMs 312000. The cards show the length, which
// is worked back from these two.
VideoSequence sequence(const QString& id, const QString& label, qint64 startS, qint64 lengthS,
                       std::optional<QString> note = std::nullopt)
{
    return VideoSequence{.id = id, .label = label, .note = note, .startMs = startS * 1000, .endMs = (startS + lengthS) * 1000};
}

// Gives the same value at each call, so a stroke copied through the state can be compared with a
// fresh one. Neither a reveal time nor a duration is set.
DrawStroke stroke()
{
    return DrawStroke{u"arrow"_qs, {{0.1, 0.1}, {0.5, 0.5}}, 0xFFFFFFFF, std::nullopt, std::nullopt};
}

// Keeps the order of the row, so a comparison checks how the labels are sorted as well as which
// ones are there.
QStringList chipTexts(const QList<PillChip*>& chips)
{
    QStringList texts;
    for (PillChip* chip : chips)
        texts.append(chip->text());
    return texts;
}

// A list, not a single text, so that no chip chosen or two chosen at once shows in the comparison.
// It asks the chips themselves, where label() gives the filter the screen holds; the two can
// differ once the last sequence of a label is gone.
QStringList selectedChips(AnalysisScreen* screen)
{
    QStringList texts;
    for (PillChip* chip : screen->labelChips()) {
        if (chip->isSelected())
            texts.append(chip->text());
    }
    return texts;
}

// Taps the first chip with exactly this text and leaves the loop at once, so no chip is touched
// after the tap has been handled. Pending events run before the return, so the caller can check
// right away. A missing chip marks the test as failed but lets it go on.
void tapLabelChip(AnalysisScreen* screen, const QString& text)
{
    for (PillChip* chip : screen->labelChips()) {
        if (chip->text() == text) {
            QTest::mouseClick(chip, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << "no label chip " << text.toStdString();
}

// Pencils show no text, so they are told apart by the accessible name, which holds the label
// between guillemets. The whole name is compared, so "Défense" does not find the pencil of
// "défense". Null when no pencil has that name.
IconButton* labelPencil(AnalysisScreen* screen, const QString& label)
{
    for (IconButton* pencil : screen->labelPencils()) {
        if (pencil->accessibleName() == u"Renommer \u00ab "_qs + label + u" \u00bb"_qs)
            return pencil;
    }
    return nullptr;
}

// A tap on a card's painted button, where the card shows it.
void pressCardButton(CardListView* list, int row, const QString& id)
{
    // The buttons are painted on the card and are no widgets of their own, so the click goes to
    // the viewport of the list, at the centre of the rectangle the list gives for the button.
    for (const CardButton& button : list->buttonsOf(row)) {
        if (button.id == id) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.rect.center());
            return;
        }
    }
    ADD_FAILURE() << "no button " << id.toStdString() << " on row " << row;
}

// Types into the open rename dialog and answers it.
void answerRename(const QString& title, const std::function<void(RenameSequenceDialog*)>& check, const QString& text,
                  const QString& button)
{
    // A failed ASSERT leaves this helper and not the test that called it; the checks after the
    // call still run.
    auto* dialog = qobject_cast<RenameSequenceDialog*>(waitForDialog(title));
    ASSERT_NE(dialog, nullptr) << title.toStdString();
    if (check)
        check(dialog);
    // Everything is selected first so that the typing replaces the old label and does not add to
    // it. An empty text has no keys to click, so Backspace clears the selection instead.
    dialog->field()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    else
        QTest::keyClicks(dialog->field(), text);
    // Taken before the click, since the dialog may be deleted while events run afterwards. Once
    // the guard is null the flow has gone past the dialog, so the caller can check the callback
    // without a wait of its own.
    QPointer<RenameSequenceDialog> guard(dialog);
    ASSERT_TRUE(clickButton(dialog, button));
    // The flow goes on once it has resumed after the dialog, and deletes the dialog after.
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
}

// A screen over its own lists, with every callback of the two tabs noted.
struct TabsFixture {
    // Fill these three before open(). The sequences are read from this very list, so one appended
    // later shows after refresh(). The lists further down are filled by the callbacks, in call
    // order.
    QList<MatchEvent> events;
    QList<VideoSequence> sequences;
    QList<VideoAnnotation> annotations;
    QList<QList<VideoSequence>> playedLists;
    QList<VideoSequence> playedOne;
    QStringList deletedSequences;
    QList<std::pair<QString, QString>> singleRenames;
    QList<std::pair<QString, QString>> labelRenames;
    QList<VideoAnnotation> reviewed;
    QStringList deletedAnnotations;
    // Parent of the screen, which is deleted with it. Members are destroyed in reverse order, so
    // standing after the lists makes the window and its screen go while the lists they read still
    // exist.
    QWidget window;
    AnalysisScreen* screen = nullptr;

    // The callbacks note their arguments and change no list: after a delete the card is still
    // there and can be pressed again, and after a rename the old labels remain. They capture this,
    // so the fixture must stay where it was built. With seekAvailable false, cards ignore taps and
    // the play button is hidden.
    void open(bool seekAvailable)
    {
        window.resize(1000, 760);
        screen = new AnalysisScreen(AnalysisScreenFields{
            .events = events,
            .homeTeamName = u"QJX MERVAUX"_qs,
            .awayTeamName = u"AS CR\u00c9TEIL"_qs,
            .displayTeam = [](const QString& team) { return team; },
            .eventLabel = [](const MatchEvent& e) { return e.actionTitle; },
            .eventColor = [](const MatchEvent&) { return 0xFF2ECC71u; },
            .eventIcon = [](const MatchEvent&) { return u"sports_handball"_qs; },
            .formatDuration = mmss,
            .onSeekToEvent = [](const MatchEvent&) {},
            .onVoiceNote = [](const MatchEvent&) { return done(); },
            .onPlayHighlights = [](QList<MatchEvent>) { return done(); },
            .videoSeekAvailable = seekAvailable,
            .sequences = sequences,
            .onPlaySequences = [this](QList<VideoSequence> list) { playedLists.append(list); return done(); },
            .onPlaySequence = [this](const VideoSequence& s) { playedOne.append(s); return done(); },
            .onDeleteSequence = [this](const QString& id) { deletedSequences.append(id); return done(); },
            .onRenameSequenceLabel = [this](const QString& from, const QString& to) { labelRenames.append({from, to}); },
            .onRenameSingleSequence = [this](const QString& id, const QString& to) { singleRenames.append({id, to}); },
            .annotations = annotations,
            .onReviewAnnotation = [this](const VideoAnnotation& a) { reviewed.append(a); },
            .onDeleteAnnotation = [this](const QString& id) { deletedAnnotations.append(id); },
        }, &window);
        // The screen is sized by hand to fill the window. Window and screen are both shown, as the
        // tests check visibility and click at painted positions.
        screen->resize(window.size());
        window.show();
        screen->show();
    }
    // Takes the index of the tab chip: 1 is the sequences tab, 2 the annotations tab. Goes through
    // a real click, so the screen's own tab change runs, and lets pending events finish before the
    // checks.
    void showTab(int tab)
    {
        QTest::mouseClick(screen->tabChips()[tab], Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

} // namespace

// Both tabs are checked with and without seeking. Nothing about the empty sequences tab depends on
// it; the text of the annotations tab does.
TEST(AnalysisSequencesTab, WithoutSequencesOrAnnotationsTheTabsSayHowToMakeThem)
{
    for (bool seekAvailable : {true, false}) {
        SCOPED_TRACE(seekAvailable);
        TabsFixture f;
        f.open(seekAvailable);
        f.showTab(1);
        EXPECT_EQ(f.screen->tab(), u"sequences"_qs);
        EXPECT_FALSE(f.screen->labelRow()->isVisible());
        EXPECT_FALSE(f.screen->labelHint()->isVisible());
        EXPECT_TRUE(f.screen->labelChips().isEmpty());
        EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"0 s\u00e9quence(s)"_qs);
        EXPECT_TRUE(f.screen->sequencesEmptyText()->isVisible());
        EXPECT_EQ(f.screen->sequencesEmptyText()->text(), longEmptyText);
        EXPECT_FALSE(f.screen->sequenceList()->isVisible());
        EXPECT_FALSE(f.screen->playSequencesButton()->isVisible());

        f.showTab(2);
        EXPECT_EQ(f.screen->annotationCountLabel()->text(), u"0 annotation(s)"_qs);
        EXPECT_TRUE(f.screen->annotationsEmptyText()->isVisible());
        // The advice to draw with the pencil is given where the video can be sought; otherwise the
        // text just states that the match has no annotation.
        EXPECT_EQ(f.screen->annotationsEmptyText()->text(),
                  seekAvailable ? u"Aucune annotation. Sur une image en pause, utilise le bouton crayon pour dessiner une "
                                  u"fl\u00e8che ou un trac\u00e9."_qs
                                : u"Aucune annotation dans ce match."_qs);
        EXPECT_FALSE(f.screen->annotationList()->isVisible());
    }
}

// The sequences are stored out of order, starting at 300, 20, 100 and 65 s, so a list that kept
// the stored order would fail. Three labels are in play, two of them differing by the case of one
// letter.
TEST(AnalysisSequencesTab, LabelsFilterTheCardsAndPlayTheFilteredList)
{
    TabsFixture f;
    f.sequences = {sequence(u"s1"_qs, defense, 300, 12, u"Bloc haut"_qs), sequence(u"s2"_qs, u"d\u00e9fense"_qs, 20, 8),
                   sequence(u"s3"_qs, u"Attaque"_qs, 100, 15), sequence(u"s4"_qs, defense, 65, 5)};
    f.open(true);
    f.showTab(1);
    EXPECT_EQ(f.screen->tabChips()[1]->text(), u"S\u00e9quences (4)"_qs);
    EXPECT_TRUE(f.screen->labelRow()->isVisible());
    EXPECT_TRUE(f.screen->labelHint()->isVisible());
    EXPECT_TRUE(f.screen->labelHint()->font().italic());
    EXPECT_EQ(f.screen->labelHint()->text(),
              u"L'ic\u00f4ne crayon \u00e0 c\u00f4t\u00e9 d'une \u00e9tiquette la renomme (met \u00e0 jour toutes les "
              u"s\u00e9quences concern\u00e9es)"_qs);
    // "Toutes" comes first, then each label once. Capitals sort before lower case, so "défense"
    // ends up last, apart from "Défense".
    EXPECT_EQ(chipTexts(f.screen->labelChips()), (QStringList{u"Toutes"_qs, u"Attaque"_qs, defense, u"d\u00e9fense"_qs}));
    // Four chips but three pencils: "Toutes" is no label and cannot be renamed.
    EXPECT_EQ(f.screen->labelPencils().size(), 3);
    EXPECT_EQ(selectedChips(f.screen), QStringList{u"Toutes"_qs});
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"4 s\u00e9quence(s)"_qs);
    // By start; a note follows the start and the length.
    EXPECT_EQ(cardTexts(f.screen->sequenceList()),
              (QStringList{u"d\u00e9fense, 00:20 \u00b7 00:08"_qs, u"D\u00e9fense, 01:05 \u00b7 00:05"_qs,
                           u"Attaque, 01:40 \u00b7 00:15"_qs, u"D\u00e9fense, 05:00 \u00b7 00:12 \u00b7 Bloc haut"_qs}));

    tapLabelChip(f.screen, defense);
    EXPECT_EQ(f.screen->label(), defense);
    EXPECT_EQ(selectedChips(f.screen), QStringList{defense});
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"2 s\u00e9quence(s)"_qs);
    ASSERT_TRUE(f.screen->playSequencesButton()->isVisible());
    EXPECT_EQ(f.screen->playSequencesButton()->text(), u"Lire les s\u00e9quences"_qs);
    QTest::mouseClick(f.screen->playSequencesButton(), Qt::LeftButton);
    ASSERT_EQ(f.playedLists.size(), 1);
    // The filtered list plays in order of start, not in stored order: s4 at 65 s comes before s1
    // at 300 s, hence indexes 3 and 0.
    EXPECT_EQ(f.playedLists[0], (QList<VideoSequence>{f.sequences[3], f.sequences[0]}));

    // The filter lasts across tab changes.
    f.showTab(0);
    f.showTab(1);
    EXPECT_EQ(f.screen->label(), defense);

    // Row 1 counts within the filtered cards, which are s4 then s1. Without the filter the same
    // row would be s4, so this shows that the row is looked up in what is displayed.
    tapRow(f.screen->sequenceList(), 1);
    ASSERT_EQ(f.playedOne.size(), 1);
    EXPECT_EQ(f.playedOne[0], f.sequences[0]);

    // The list is the main screen's own: a new sequence shows at the next redraw.
    f.sequences.append(sequence(u"s5"_qs, defense, 10, 3));
    f.screen->refresh();
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"3 s\u00e9quence(s)"_qs);
    EXPECT_EQ(f.screen->sequenceModel()->sequenceAt(0).id, u"s5"_qs);

    tapLabelChip(f.screen, u"Toutes"_qs);
    // The filter for no label is held as "all", while the chip that chooses it reads "Toutes".
    EXPECT_EQ(f.screen->label(), u"all"_qs);
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"5 s\u00e9quence(s)"_qs);
}

// Opened without seeking: what would play or review must do nothing, while delete and rename,
// which need no video, must still reach their callbacks.
TEST(AnalysisSequencesTab, WithoutVideoCardsIgnoreTapsAndTheirButtonsStillWork)
{
    TabsFixture f;
    f.sequences = {sequence(u"s1"_qs, defense, 30, 10)};
    f.annotations = {VideoAnnotation{u"anno_1"_qs, 12000, {stroke()}}};
    f.open(false);
    f.showTab(1);
    EXPECT_FALSE(f.screen->playSequencesButton()->isVisible());
    // An empty rectangle means that no play mark is painted. The same card size is asked again at
    // the end with seeking on, to show that the emptiness comes from the missing video and not
    // from the size.
    EXPECT_TRUE(f.screen->sequenceDelegate()->playMarkRect(QRect(0, 0, 600, 72)).isEmpty());
    tapRow(f.screen->sequenceList(), 0);
    // Return is tried beside the tap, so neither way in may play the sequence.
    QTest::keyClick(f.screen->sequenceList(), Qt::Key_Return);
    EXPECT_TRUE(f.playedOne.isEmpty());
    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::deleteButton);
    EXPECT_EQ(f.deletedSequences, QStringList{u"s1"_qs});
    // The card is still on row 0 after the delete above, since the fixture noted the id and left
    // its list alone.
    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::renameButton);
    answerRename(u"Renommer cette s\u00e9quence"_qs, nullptr, u"Repli"_qs, u"Renommer"_qs);
    EXPECT_EQ(f.singleRenames.size(), 1);

    f.showTab(2);
    tapRow(f.screen->annotationList(), 0);
    EXPECT_TRUE(f.reviewed.isEmpty());
    pressCardButton(f.screen->annotationList(), 0, AnalysisScreen::deleteButton);
    EXPECT_EQ(f.deletedAnnotations, QStringList{u"anno_1"_qs});

    TabsFixture withVideo;
    withVideo.sequences = f.sequences;
    withVideo.open(true);
    EXPECT_FALSE(withVideo.screen->sequenceDelegate()->playMarkRect(QRect(0, 0, 600, 72)).isEmpty());
}

// The dialogs hand over the raw text, blanks included, and leave the trimming to whoever gets it.
// The screen trims just for itself, to work out which label its filter should follow.
TEST(AnalysisSequencesTab, RenameDialogsHandBackTheTextAsTyped)
{
    TabsFixture f;
    f.sequences = {sequence(u"s1"_qs, defense, 75, 12), sequence(u"s2"_qs, defense, 10, 5),
                   sequence(u"s3"_qs, u"d\u00e9fense"_qs, 20, 5), sequence(u"s4"_qs, defense, 200, 5),
                   sequence(u"s5"_qs, u"Attaque"_qs, 30, 5)};
    f.open(true);
    f.showTab(1);
    tapLabelChip(f.screen, defense);
    // Under the filter the cards are s2 at 10 s, s1 at 75 s and s4 at 200 s. The presses below
    // count on s1 being on row 1, so the test stops here if that changes.
    ASSERT_EQ(f.screen->sequenceModel()->sequenceAt(1).id, u"s1"_qs);

    // One sequence: its start and length, the field holding its label with the keyboard.
    pressCardButton(f.screen->sequenceList(), 1, AnalysisScreen::renameButton);
    answerRename(
        u"Renommer cette s\u00e9quence"_qs,
        [](RenameSequenceDialog* dialog) {
            // The start of 75 s reads "01:15" and the length of 12 s "00:12".
            EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"01:15 \u00b7 00:12"_qs));
            EXPECT_EQ(dialog->field()->text(), defense);
            EXPECT_EQ(dialog->field()->placeholderText(), u"Nouvelle \u00e9tiquette"_qs);
            // Keyboard focus comes once the window system has activated the dialog, which can be
            // later than its showing, so it is waited for.
            EXPECT_TRUE(waitUntil([dialog] { return QApplication::focusWidget() == dialog->field(); }));
            EXPECT_EQ(findButton(dialog, u"Annuler"_qs)->x() < findButton(dialog, u"Renommer"_qs)->x(), true);
        },
        u"  Contre "_qs, u"Renommer"_qs);
    ASSERT_EQ(f.singleRenames.size(), 1);
    EXPECT_EQ(f.singleRenames[0], (std::pair{u"s1"_qs, u"  Contre "_qs}));
    EXPECT_EQ(f.screen->label(), defense); // one sequence's rename leaves the filter alone

    pressCardButton(f.screen->sequenceList(), 1, AnalysisScreen::renameButton);
    // Text was typed before "Annuler", yet the count stays at one: a cancelled dialog calls
    // nothing.
    answerRename(u"Renommer cette s\u00e9quence"_qs, nullptr, u"Autre"_qs, u"Annuler"_qs);
    EXPECT_EQ(f.singleRenames.size(), 1);

    // A label: counted over all sequences, exactly.
    struct Case {
        QString typed;
        QString labelAfter;
    };
    // The order counts, as the filter carries over from one case to the next. Each case expects to
    // start on "Défense", so the one that moves the filter has to be last.
    const QList<Case> cases{
        {u"   "_qs, defense},            // blanks only: the filter stays
        {QString(), defense},             // empty: the filter stays
        {u" Repli bas "_qs, u"Repli bas"_qs}, // the filter follows the trimmed name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Looked up afresh in each round by the label now filtered, so no pencil from before the
        // previous rename is used.
        IconButton* pencil = labelPencil(f.screen, f.screen->label());
        ASSERT_NE(pencil, nullptr);
        const qsizetype before = f.labelRenames.size();
        QTest::mouseClick(pencil, Qt::LeftButton);
        answerRename(
            u"Renommer \u00ab "_qs + defense + u" \u00bb"_qs,
            [](RenameSequenceDialog* dialog) {
                // Three are s1, s2 and s4. The sequence labelled "défense" is not among them, so
                // the promised number matches what an exact comparison would rename.
                EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"3 s\u00e9quence(s) seront mises \u00e0 jour."_qs));
                EXPECT_EQ(dialog->field()->text(), defense);
            },
            c.typed, u"Renommer"_qs);
        // The callback is called for blank and empty text too, with the text untouched. Refusing
        // such a name is the receiver's part; the screen merely keeps its filter.
        ASSERT_EQ(f.labelRenames.size(), before + 1);
        EXPECT_EQ(f.labelRenames.last(), (std::pair{defense, c.typed}));
        EXPECT_EQ(f.screen->label(), c.labelAfter);
    }

    // Renaming another label than the chosen one leaves the filter where it was.
    f.screen->refresh();
    // "Attaque" still has its pencil because the fixture noted the earlier renames without
    // applying them. The filter now stands on "Repli bas", which no sequence here carries, and has
    // to stay there.
    QTest::mouseClick(labelPencil(f.screen, u"Attaque"_qs), Qt::LeftButton);
    answerRename(u"Renommer \u00ab Attaque \u00bb"_qs, nullptr, u"Contre"_qs, u"Renommer"_qs);
    EXPECT_EQ(f.labelRenames.last(), (std::pair{u"Attaque"_qs, u"Contre"_qs}));
    EXPECT_EQ(f.screen->label(), u"Repli bas"_qs);
}

// A card's buttons must do by keyboard and by assistive action what a tap does.
TEST(AnalysisSequencesTab, CardButtonsWorkByKeyboardAndAccessibleAction)
{
    TabsFixture f;
    f.sequences = {sequence(u"s1"_qs, defense, 30, 10)};
    f.annotations = {VideoAnnotation{u"anno_1"_qs, 12000, {stroke(), stroke()}}};
    f.open(true);
    f.showTab(1);
    CardListView* list = f.screen->sequenceList();
    QAccessibleInterface* row = rowAccessible(list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), u"D\u00e9fense, 00:30 \u00b7 00:10"_qs);
    // Pressing the card comes first, then one action for each painted button, named in words, as
    // the buttons are no widgets that an assistive tool could find.
    EXPECT_EQ(row->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), u"Renommer cette s\u00e9quence"_qs, u"Supprimer"_qs}));
    // The bin carries a name for assistive tools but no tooltip; the pencil has both.
    EXPECT_TRUE(list->buttonsOf(0)[0].tooltip);
    EXPECT_FALSE(list->buttonsOf(0)[1].tooltip);

    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.playedOne.size(), 1);
    row->actionInterface()->doAction(u"Supprimer"_qs);
    EXPECT_EQ(f.deletedSequences.size(), 1);

    list->setFocus();
    // The arrow keys move between the buttons of the current card, so a current row has to be set
    // first.
    list->setCurrentIndex(list->model()->index(0, 0));
    // The first Right goes from the card to the pencil, the second to the bin. Space or Return
    // then presses the button that has the focus, and Left goes back by one.
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->focusedButton(), AnalysisScreen::renameButton);
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->focusedButton(), AnalysisScreen::deleteButton);
    QTest::keyClick(list, Qt::Key_Space);
    // Two in all: the first came from the accessible action, and the card outlived it because the
    // fixture deletes nothing.
    EXPECT_EQ(f.deletedSequences.size(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    QTest::keyClick(list, Qt::Key_Return);
    answerRename(u"Renommer cette s\u00e9quence"_qs, nullptr, u"Repli"_qs, u"Renommer"_qs);
    EXPECT_EQ(f.singleRenames, (QList<std::pair<QString, QString>>{{u"s1"_qs, u"Repli"_qs}}));

    f.showTab(2);
    list = f.screen->annotationList();
    row = rowAccessible(list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), u"00:12, 2 trait(s)"_qs);
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(f.reviewed.size(), 1);
    EXPECT_EQ(f.reviewed[0], f.annotations[0]);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // An annotation card has no pencil, so a single Right reaches the bin.
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.deletedAnnotations, QStringList{u"anno_1"_qs});
}

// Stored at 95, 4 and 61 s, the annotations are listed at 4, 61 and 95 s. Row 1 is therefore
// anno_3 and row 2 anno_1. An annotation without strokes is listed too, with a count of 0.
TEST(AnalysisAnnotationsTab, CardsListByPositionAndReviewTheOneTapped)
{
    TabsFixture f;
    f.annotations = {VideoAnnotation{u"anno_1"_qs, 95000, {stroke()}}, VideoAnnotation{u"anno_2"_qs, 4000, {}},
                     VideoAnnotation{u"anno_3"_qs, 61000, {stroke(), stroke(), stroke()}}};
    f.open(true);
    f.showTab(2);
    EXPECT_EQ(f.screen->tabChips()[2]->text(), u"Annotations (3)"_qs);
    EXPECT_EQ(f.screen->annotationCountLabel()->text(), u"3 annotation(s)"_qs);
    EXPECT_EQ(cardTexts(f.screen->annotationList()),
              (QStringList{u"00:04, 0 trait(s)"_qs, u"01:01, 3 trait(s)"_qs, u"01:35, 1 trait(s)"_qs}));
    tapRow(f.screen->annotationList(), 1);
    ASSERT_EQ(f.reviewed.size(), 1);
    EXPECT_EQ(f.reviewed[0].id, u"anno_3"_qs);
    pressCardButton(f.screen->annotationList(), 2, AnalysisScreen::deleteButton);
    EXPECT_EQ(f.deletedAnnotations, QStringList{u"anno_1"_qs});
    // Still one: pressing the bin must not also count as a tap on the card and open the review.
    EXPECT_EQ(f.reviewed.size(), 1);
}

// Setting a new list has to be worked out as row changes. A model reset would make the view drop
// its current row and selection at each redraw.
TEST(AnalysisListModels, ARedrawSignalsOnlyTheRowsThatChanged)
{
    SequenceListModel model(mmss);
    QList<VideoSequence> shown{sequence(u"a"_qs, defense, 1, 2), sequence(u"b"_qs, defense, 5, 2), sequence(u"c"_qs, defense, 9, 2)};
    model.setSequences(shown);
    // The spies are attached after the first fill, so the rows inserted by it are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSequences(shown);
    EXPECT_TRUE(changed.isEmpty());
    // One row differs from the list set before, so one signal is expected, for row 1 alone.
    shown[1] = shown[1].copyWith(u"Attaque"_qs);
    model.setSequences(shown);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.index(1).data(Qt::DisplayRole).toString(), u"Attaque"_qs);
    shown.removeAt(0);
    model.setSequences(shown);
    ASSERT_EQ(removed.size(), 1);
    // The second argument of rowsRemoved is the first row removed, here row 0.
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_TRUE(resets.isEmpty());

    AnnotationListModel annotations(mmss);
    annotations.setAnnotations({VideoAnnotation{u"x"_qs, 2000, {stroke()}}});
    EXPECT_EQ(annotations.index(0).data(Qt::DisplayRole).toString(), u"00:02"_qs);
    EXPECT_EQ(annotations.index(0).data(VideoItemCardDelegate::SubtitleRole).toString(), u"1 trait(s)"_qs);
}

namespace {

// The real main screen with the analysis screen opened over it.
struct LiveFixture {
    // The state's data directory; the folder is deleted with the fixture, so nothing written by
    // one test is found by the next.
    QTemporaryDir data;
    Navigator navigator;
    QWidget* root = new QWidget();
    MainScreenState state;
    // Borrowed: the state owns the player through videoController. Null unless the fixture was
    // built with a player.
    FakePicturePlayer* player = nullptr;
    AnalysisScreen* screen = nullptr;

    explicit LiveFixture(bool withPlayer = false)
    {
        AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        navigator.resize(1000, 760);
        navigator.setRoot(root);
        navigator.show();
        state.appDataDirectory = data.path();
        state.attachView(root);
        state.isMatchStarted = true;
        if (withPlayer) {
            auto owned = std::make_unique<FakePicturePlayer>();
            // The plain pointer is taken before the move, as owned is null afterwards.
            player = owned.get();
            state.videoController = std::move(owned);
        }
    }
    // Fill the state before calling this. The screen may arrive on the navigator after
    // openAnalysis has returned, so it is waited for. The tab is then chosen by a click, with the
    // same indexes as in TabsFixture.
    void open(int tab)
    {
        state.openAnalysis();
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator.top()) != nullptr; }));
        screen = qobject_cast<AnalysisScreen*>(navigator.top());
        QTest::mouseClick(screen->tabChips()[tab], Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // In stored order, not in order of start as the cards are, so a test can tell which stored
    // sequence was renamed.
    QStringList labels() const
    {
        QStringList list;
        for (const VideoSequence& s : state.sequences)
            list.append(s.label);
        return list;
    }
};

} // namespace

// Here the delete button really removes from the state, and the screen has to follow without a
// call to refresh().
TEST(AnalysisSequencesTab, DeletingTheLastSequenceOfTheChosenLabelLeavesNoChipChosen)
{
    LiveFixture f;
    f.state.sequences = {sequence(u"s1"_qs, defense, 10, 5), sequence(u"s2"_qs, u"Attaque"_qs, 40, 5),
                         sequence(u"s3"_qs, u"Attaque"_qs, 80, 5)};
    f.open(1);
    tapLabelChip(f.screen, defense);
    ASSERT_EQ(f.screen->sequenceCountLabel()->text(), u"1 s\u00e9quence(s)"_qs);

    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::deleteButton);
    EXPECT_EQ(f.state.sequences.size(), 2);
    EXPECT_EQ(f.screen->tabChips()[1]->text(), u"S\u00e9quences (2)"_qs);
    EXPECT_EQ(chipTexts(f.screen->labelChips()), (QStringList{u"Toutes"_qs, u"Attaque"_qs}));
    // The filter still holds "Défense", but its chip went with s1, so no chip is selected. The
    // screen does not fall back to "Toutes" by itself, and the empty list says that the filter
    // finds nothing.
    EXPECT_TRUE(selectedChips(f.screen).isEmpty());
    EXPECT_EQ(f.screen->label(), defense);
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"0 s\u00e9quence(s)"_qs);
    EXPECT_TRUE(f.screen->sequencesEmptyText()->isVisible());
    EXPECT_EQ(f.screen->sequencesEmptyText()->text(), filterEmptyText);
    tapLabelChip(f.screen, u"Toutes"_qs);
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"2 s\u00e9quence(s)"_qs);

    // The last sequences of the match: the label row goes and the long text shows.
    tapLabelChip(f.screen, u"Attaque"_qs);
    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::deleteButton);
    // Row 0 again: once the first card is gone, the second has moved up into its place.
    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::deleteButton);
    EXPECT_TRUE(f.state.sequences.isEmpty());
    EXPECT_FALSE(f.screen->labelRow()->isVisible());
    // The filter is still on "Attaque", yet the long text wins over the filter's text because the
    // match has no sequence left.
    EXPECT_EQ(f.screen->sequencesEmptyText()->text(), longEmptyText);
    EXPECT_EQ(f.screen->tabChips()[1]->text(), u"S\u00e9quences (0)"_qs);
}

// Two sequences become "Repli" and join the one already there, which makes three under a single
// chip. The "défense" in lower case is another label and keeps its name. The blank typed after
// "Repli" is dropped before storing, otherwise the groups would not merge.
TEST(AnalysisSequencesTab, RenamingALabelOntoAnotherMergesTheGroupsAndTheFilterFollows)
{
    LiveFixture f;
    f.state.sequences = {sequence(u"s1"_qs, defense, 10, 5), sequence(u"s2"_qs, u"Repli"_qs, 40, 5),
                         sequence(u"s3"_qs, defense, 80, 5), sequence(u"s4"_qs, u"d\u00e9fense"_qs, 90, 5)};
    f.open(1);
    tapLabelChip(f.screen, defense);
    QTest::mouseClick(labelPencil(f.screen, defense), Qt::LeftButton);
    answerRename(u"Renommer \u00ab D\u00e9fense \u00bb"_qs, nullptr, u"Repli "_qs, u"Renommer"_qs);

    EXPECT_EQ(f.labels(), (QStringList{u"Repli"_qs, u"Repli"_qs, u"Repli"_qs, u"d\u00e9fense"_qs}));
    EXPECT_EQ(f.screen->label(), u"Repli"_qs);
    EXPECT_EQ(selectedChips(f.screen), QStringList{u"Repli"_qs});
    EXPECT_EQ(chipTexts(f.screen->labelChips()), (QStringList{u"Toutes"_qs, u"Repli"_qs, u"d\u00e9fense"_qs}));
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"3 s\u00e9quence(s)"_qs);
    // The saved labels are renamed along with the sequences, so the old name is not kept among
    // them.
    EXPECT_TRUE(f.state.savedSequenceLabels.contains(u"Repli"_qs));
    EXPECT_FALSE(f.state.savedSequenceLabels.contains(defense));

    // Blanks change no sequence and leave the filter where it was.
    QTest::mouseClick(labelPencil(f.screen, u"Repli"_qs), Qt::LeftButton);
    answerRename(u"Renommer \u00ab Repli \u00bb"_qs, nullptr, u"   "_qs, u"Renommer"_qs);
    EXPECT_EQ(f.labels(), (QStringList{u"Repli"_qs, u"Repli"_qs, u"Repli"_qs, u"d\u00e9fense"_qs}));
    EXPECT_EQ(f.screen->label(), u"Repli"_qs);

    // One sequence given another label leaves the filtered list; the filter stays.
    pressCardButton(f.screen->sequenceList(), 0, AnalysisScreen::renameButton);
    answerRename(u"Renommer cette s\u00e9quence"_qs, nullptr, u"Transition"_qs, u"Renommer"_qs);
    EXPECT_EQ(f.state.sequences[0].label, u"Transition"_qs);
    EXPECT_EQ(f.screen->label(), u"Repli"_qs);
    EXPECT_EQ(f.screen->sequenceCountLabel()->text(), u"2 s\u00e9quence(s)"_qs);
    // "Transition" sorts before "défense", as every capital comes before the lower case letters.
    EXPECT_EQ(chipTexts(f.screen->labelChips()), (QStringList{u"Toutes"_qs, u"Repli"_qs, u"Transition"_qs, u"d\u00e9fense"_qs}));
}

TEST(AnalysisAnnotationsTab, ReviewClosesTheScreenAndOpensTheDrawingAtItsPosition)
{
    LiveFixture f(true);
    // Set to playing so that the pause made by the review can be seen.
    f.player->playing = true;
    f.state.annotations = {VideoAnnotation{u"anno_1"_qs, 42000, {stroke()}}, VideoAnnotation{u"anno_2"_qs, 7000, {}}};
    f.open(2);
    // Without seeking, the tap below would be ignored and the wait for the screen to close would
    // fail for another reason.
    ASSERT_TRUE(f.screen->fields.videoSeekAvailable);

    // Row 0 is anno_2, at 7 s, though it is stored second. Its removal leaves anno_1 as the row to
    // tap.
    pressCardButton(f.screen->annotationList(), 0, AnalysisScreen::deleteButton);
    EXPECT_EQ(f.state.annotations.size(), 1);
    EXPECT_EQ(f.screen->annotationCountLabel()->text(), u"1 annotation(s)"_qs);
    EXPECT_EQ(f.screen->tabChips()[2]->text(), u"Annotations (1)"_qs);

    tapRow(f.screen->annotationList(), 0);
    // A depth of 1 means that the root alone is left, so the analysis screen has closed. The
    // checks on player and drawing come after this wait.
    ASSERT_TRUE(waitUntil([&] { return f.navigator.depth() == 1; }));
    EXPECT_EQ(f.player->seeks.last(), 42000);
    EXPECT_FALSE(f.player->playing);
    EXPECT_TRUE(f.state.isAnnotating);
    EXPECT_EQ(f.state.editingAnnotationId, u"anno_1"_qs);
    // The stored strokes are loaded as pending ones, so that drawing goes on from them.
    EXPECT_EQ(f.state.pendingStrokes, QList<DrawStroke>{stroke()});
}

// A rename waits for the flow that holds the match; opened over a replaced match it stores nothing.
TEST(AnalysisSequencesTab, RenameDialogHoldsTheMatchWhileItIsOpen)
{
    LiveFixture f;
    f.state.sequences = {sequence(u"s1"_qs, defense, 10, 5)};
    f.open(1);
    QTest::mouseClick(labelPencil(f.screen, defense), Qt::LeftButton);
    // Answered step by step and not through answerRename, because the match has to be replaced
    // while the dialog is open.
    auto* dialog = qobject_cast<RenameSequenceDialog*>(waitForDialog(u"Renommer \u00ab D\u00e9fense \u00bb"_qs));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(f.state.matchOperationRunning());
    // Signals that another match took over, but leaves the sequences as they are. An unchanged
    // label afterwards therefore means that the rename was dropped, not that its sequence was
    // gone.
    f.state.matchReplaced();
    dialog->field()->setText(u"Repli"_qs);
    clickButton(dialog, u"Renommer"_qs);
    // The flow resumes after the dialog closes. Checking the label sooner would pass even if the
    // rename were still about to be stored.
    ASSERT_TRUE(waitUntil([&] { return !f.state.matchOperationRunning(); }));
    EXPECT_EQ(f.state.sequences[0].label, defense);
    EXPECT_EQ(f.screen->label(), u"all"_qs);
}
