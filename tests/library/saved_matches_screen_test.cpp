/*
 * Drives the saved matches screen through its list, sheets and dialogs. ScreenFixture replaces
 * storage with a list in memory and logs the operations the screen asks for, so a test sets
 * records, calls refresh, taps a card and compares the log or the shown texts. The flows behind a
 * tap are asynchronous, which is why the tests wait for dialogs, log entries or closed sheets
 * before going on. One test uses the real MatchLibrary, Navigator and MainScreenState instead, to
 * cover the way from the main screen to the list and back into a match.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/file_io.h"
#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "recording/main_screen_state.h"
#include "ui/navigator.h"
#include "support/card_list_support.h"
#include "support/test_support.h"
#include "ui/bottom_sheet.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// value() throws on an empty result, so a malformed literal stops the test instead of passing on a
// blank record.
SavedMatchRecord record(const char* text)
{
    return SavedMatchRecord::fromBytes(QByteArray(text)).value();
}

// A library screen over an in-memory list, recording what it asks for.
struct ScreenFixture {
    // Parent of the screen, which is therefore deleted with it.
    QWidget window;
    SavedMatchesScreen* screen = new SavedMatchesScreen(&window);
    // Stands in for the stored library. A change here reaches the cards only when the screen loads
    // again, so tests call refresh after filling it.
    QList<SavedMatchRecord> records;
    // One entry per operation, in call order. Delete and rename log the id, the others log the
    // record's title.
    QStringList calls;

    ScreenFixture()
    {
        window.resize(900, 700);
        screen->resize(900, 700);
        // The callbacks capture this, so a fixture must stay where it was built and not be copied
        // or moved.
        screen->loadMatches = [this] { return records; };
        screen->formatDate = [](const std::optional<QString>& iso) { return formatSavedDate(iso); };
        screen->onDelete = [this](const QString& id) {
            calls.append(QStringLiteral("delete ") + id);
            // Removes the record for real, so that the reload after a delete shows one card less.
            records.removeIf([&](const SavedMatchRecord& r) { return r.savedMatchId() == id; });
            return true;
        };
        screen->onRename = [this](const QString& id, const QString& label) {
            // The brackets make the exact label visible, including an empty one: "rename match_2
            // []".
            calls.append(QStringLiteral("rename ") + id + QStringLiteral(" [") + label + u']');
            // Iterates by reference because the label must change in the stored record; a copy
            // would leave the reload showing the old title.
            for (auto& r : records) {
                if (r.savedMatchId() == id)
                    r.object().insert_or_assign("label", json::toJsonString(label));
            }
            return true;
        };
        screen->onOpenAnalysis = [this](const SavedMatchRecord& r) { calls.append(QStringLiteral("analysis ") + r.title()); };
        screen->onContinue = [this](const SavedMatchRecord& r) { calls.append(QStringLiteral("continue ") + r.title()); };
        screen->onAssociateVideo = [this](const SavedMatchRecord& r) { calls.append(QStringLiteral("video ") + r.title()); };
        screen->onExport = [this](const SavedMatchRecord& r) { calls.append(QStringLiteral("export ") + r.title()); };
        window.show();
    }

    // The texts shown: the screen's labels, then every card's texts as its row paints them.
    QStringList labels() const
    {
        QStringList texts;
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // Labels in the icon font hold glyph text rather than words, so they are skipped. An
            // accessible name replaces the painted text where there is one.
            if (label->isVisibleTo(screen) && !label->text().isEmpty() && label->font().family() != QStringLiteral("Material Icons"))
                texts.append(label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
        }
        // In the empty state the list is hidden, and rows left in its model must not count as
        // shown.
        if (!screen->list()->isVisibleTo(screen))
            return texts;
        QAbstractItemModel* model = screen->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int role : {SavedMatchesScreen::LabelRole, SavedMatchesScreen::HomeRole, SavedMatchesScreen::ScoreRole,
                             SavedMatchesScreen::AwayRole, SavedMatchesScreen::DateRole, SavedMatchesScreen::CountRole}) {
                // Roles without a value are skipped, so a card with no label simply adds one text
                // less.
                const QString text = model->index(row, 0).data(role).toString();
                if (!text.isEmpty())
                    texts.append(text);
            }
        }
        return texts;
    }
    // A hidden list reads as no cards, which lets tests recognise the empty state by an empty
    // result.
    QStringList cards() const { return screen->list()->isVisibleTo(screen) ? cardTexts(screen->list()) : QStringList(); }
    bool hasVideoMark(int row) const
    {
        return screen->list()->model()->index(row, 0).data(SavedMatchesScreen::VideoRole).toBool();
    }
    void tapCard(int row) { tapRow(screen->list(), row); }
};

// Covers a label and a home name with blanks around them, an empty opponent name and a missing
// away score. It reads as "Finale", "MERVAUX", "Adversaire" and "21 - 0".
const char* kLabelled = R"({"savedMatchId":"match_2","savedAt":"2026-03-07T09:05:41.123","label":"  Finale  ","homeName":" Mervaux",
  "opponentName":"","homeScore":21,"database":[{},{}],"isYoutubeMode":true,"youtubeUrl":"https://youtu.be/x"})";
// Has no savedAt, so its card shows the date from createdAt. The null label and the empty home
// name lead to the title "Mon équipe – ORVANNE", and the stream address must not earn it a video
// mark.
const char* kPlain = R"({"savedMatchId":"match_1","createdAt":"2026-03-01T20:00:00.000","label":null,"homeName":"",
  "opponentName":"Orvanne","homeScore":3,"awayScore":4,"database":[{}],"isLiveMode":true,"streamUrl":"https://x/live.m3u8"})";

} // namespace

TEST(SavedMatchesScreen, CardsShowTheRecords)
{
    ScreenFixture f;
    // The third record has hardly any keys: it must still give a card, with "0 action", and its
    // local path alone is enough for the video mark.
    f.records = {record(kLabelled), record(kPlain), record(R"({"savedMatchId":"match_0","lastLocalVideoPath":"/v.mp4"})")};
    f.screen->refresh();
    QTest::qWait(10);
    const auto cards = f.cards();
    ASSERT_EQ(cards.size(), 3);
    const QStringList texts = f.labels();
    // Only presence is checked, not order or which card a text belongs to. Given names appear in
    // capitals while the default names keep their case, and 0 and 1 take the singular "action".
    for (const char16_t* expected : {u"Finale", u"MERVAUX", u"21 - 0", u"Adversaire", u"7 mars 2026, 09:05", u"2 actions",
                                     u"Mon \u00e9quipe", u"3 - 4", u"ORVANNE", u"1 mars 2026, 20:00", u"1 action", u"0 action"})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
    // The video mark: a YouTube link or a local file, never a live stream alone.
    EXPECT_TRUE(f.hasVideoMark(0));
    EXPECT_FALSE(f.hasVideoMark(1));
    EXPECT_TRUE(f.hasVideoMark(2));
    // A card is named by its trimmed label, or by the two team names joined with an en dash when
    // it has none.
    EXPECT_EQ(cards[0], QStringLiteral("Finale"));
    EXPECT_EQ(cards[1], QStringLiteral("Mon \u00e9quipe \u2013 ORVANNE"));

    // The app bar buttons are named by their tooltips.
    QStringList tools;
    for (QToolButton* b : f.screen->findChildren<QToolButton*>())
        tools.append(b->accessibleName());
    EXPECT_TRUE(tools.contains(QStringLiteral("Stats de la saison (par joueur)")));
    EXPECT_TRUE(tools.contains(QStringLiteral("Importer un match re\u00e7u")));
}

TEST(SavedMatchesScreen, ActionSheetEntriesCallTheirOperations)
{
    ScreenFixture f;
    f.records = {record(kPlain)};
    f.screen->refresh();
    // Pairs each sheet entry with the log line it must produce. Renommer and Supprimer open a
    // further dialog and have their own tests.
    const struct {
        const char16_t* entry;
        const char16_t* call;
    } cases[] = {
        {u"Ouvrir l'analyse", u"analysis Mon \u00e9quipe \u2013 ORVANNE"},
        {u"Continuer \u00e0 noter", u"continue Mon \u00e9quipe \u2013 ORVANNE"},
        {u"Associer une vid\u00e9o", u"video Mon \u00e9quipe \u2013 ORVANNE"},
        {u"Exporter le match", u"export Mon \u00e9quipe \u2013 ORVANNE"},
    };
    for (const auto& c : cases) {
        f.tapCard(0);
        AppDialog* sheet = waitForDialog(QStringLiteral("Mon \u00e9quipe \u2013 ORVANNE"));
        // The cast gives null for a missing dialog as well as for one of another type, so this
        // covers both.
        ASSERT_NE(qobject_cast<BottomSheet*>(sheet), nullptr);
        QStringList entries;
        for (SheetTile* tile : sheet->findChildren<SheetTile*>())
            entries.append(tile->text());
        // Joining the entries checks their number and order along with their wording.
        EXPECT_EQ(entries.join(u'|'), QStringLiteral("Ouvrir l'analyse|Continuer \u00e0 noter|Associer une vid\u00e9o|"
                                                     "Exporter le match|Renommer|Supprimer"));
        ASSERT_TRUE(clickButton(sheet, QString::fromUtf16(c.entry)));
        // The flow resumes from the event loop once the sheet has closed.
        ASSERT_TRUE(waitUntil([&] { return !f.calls.isEmpty(); }));
        EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
        // Takes the entry out as well as comparing it: the next round waits for a non-empty log
        // and would otherwise be satisfied by this call.
        EXPECT_EQ(f.calls.takeLast(), QString::fromUtf16(c.call));
    }
    // A tap outside closes the sheet and does nothing.
    f.tapCard(0);
    AppDialog* sheet = waitForDialog();
    ASSERT_NE(sheet, nullptr);
    sheet->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty(); }));
    // Nothing signals that a call did not happen, so the flow gets some time to make a wrong one
    // before the log is checked.
    QTest::qWait(20);
    EXPECT_TRUE(f.calls.isEmpty());
}

TEST(SavedMatchesScreen, RenameWritesTheTrimmedTextAndReloads)
{
    ScreenFixture f;
    f.records = {record(kLabelled)};
    f.screen->refresh();
    // Number of renames expected so far. The log is not emptied between rounds, so its size tells
    // when the current one has arrived.
    int step = 0;
    // The first text must lose its outer blanks; the second one clears the label.
    for (const char16_t* typed : {u"  Demi-finale ", u""}) {
        f.tapCard(0);
        AppDialog* sheet = waitForDialog();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(clickButton(sheet, QStringLiteral("Renommer")));
        AppDialog* dialog = waitForDialog(QStringLiteral("Nommer ce match"));
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Ex : Mervaux \u2013 Orvanne, J5"));
        field->setText(QString::fromUtf16(typed));
        ASSERT_TRUE(clickButton(dialog, QStringLiteral("Enregistrer")));
        ++step;
        ASSERT_TRUE(waitUntil([&] { return f.calls.size() == step; }));
    }
    EXPECT_EQ(f.calls, (QStringList{QStringLiteral("rename match_2 [Demi-finale]"), QStringLiteral("rename match_2 []")}));
    // With an empty label the card and the sheet show the two names again.
    EXPECT_EQ(f.cards().first(), QStringLiteral("MERVAUX \u2013 Adversaire"));
    EXPECT_FALSE(f.labels().contains(QStringLiteral("Demi-finale")));

    // "Annuler" changes nothing.
    f.tapCard(0);
    ASSERT_TRUE(clickButton(waitForDialog(), QStringLiteral("Renommer")));
    AppDialog* dialog = waitForDialog(QStringLiteral("Nommer ce match"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Annuler")));
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty(); }));
    QTest::qWait(20);
    // Still the two renames from above: cancelling added no third call.
    EXPECT_EQ(f.calls.size(), 2);
}

TEST(SavedMatchesScreen, DeletingTheLastRecordShowsTheEmptyState)
{
    ScreenFixture f;
    f.records = {record(kLabelled)};
    f.screen->refresh();
    f.tapCard(0);
    ASSERT_TRUE(clickButton(waitForDialog(), QStringLiteral("Supprimer")));
    // The sheet entry and the confirming button are both called "Supprimer", so waiting for this
    // title makes sure the second click lands on the confirmation.
    AppDialog* confirm = waitForDialog(QStringLiteral("Supprimer ce match ?"));
    ASSERT_NE(confirm, nullptr);
    QStringList texts;
    for (QLabel* label : confirm->card()->findChildren<QLabel*>())
        texts.append(label->text());
    // The question quotes the trimmed label, not the stored text with its blanks.
    EXPECT_TRUE(texts.contains(QStringLiteral("\u00ab Finale \u00bb sera d\u00e9finitivement supprim\u00e9 de vos matchs.")));
    ASSERT_TRUE(clickButton(confirm, QStringLiteral("Supprimer")));
    // The delete callback has emptied the records, so the reload hides the list and cards() turns
    // empty.
    ASSERT_TRUE(waitUntil([&] { return f.cards().isEmpty(); }));
    EXPECT_EQ(f.calls, QStringList{QStringLiteral("delete match_2")});
    const QStringList shown = f.labels();
    EXPECT_TRUE(shown.contains(QStringLiteral("Aucun match sauvegard\u00e9")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Les matchs que vous sauvegardez en fin de rencontre appara\u00eetront ici.")));
}

TEST(SavedMatchesScreen, ImportReloadsOnlyAfterSuccess)
{
    ScreenFixture f;
    // Captured by reference, so changing it later alters the result of the next import without
    // setting the callback again.
    bool answer = false;
    int imports = 0;
    f.screen->onImport = [&]() -> QCoro::Task<bool> {
        ++imports;
        co_return answer;
    };
    // Loads while the records are still empty. The one added next can therefore only appear
    // through a reload, which is how the test tells whether an import caused one.
    f.screen->refresh();
    f.records = {record(kPlain)};
    f.screen->runImport();
    // The first import answers false, so the screen must not have loaded the waiting record.
    EXPECT_EQ(f.cards().size(), 0);
    answer = true;
    f.screen->runImport();
    EXPECT_EQ(imports, 2);
    ASSERT_TRUE(waitUntil([&] { return f.cards().size() == 1; }));
}

TEST(SavedMatchesScreen, OpenedFromTheMainScreenAndContinuingReopensTheMatch)
{
    // Declared first and so destroyed last, after the state and the navigator that work on top of
    // it.
    QTemporaryDir dataDir;
    Navigator navigator;
    navigator.resize(900, 700);
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.show();
    MainScreenState state;
    state.appDataDirectory = dataDir.path();
    state.attachView(root);
    // The record has to be on disk before the screen opens, since nothing here refreshes the list
    // afterwards.
    MatchLibrary(dataDir.path())
        .writeRecord(QStringLiteral("match_7"),
                     SavedMatchRecord::fromBytes(QByteArray(R"({"version":2,"savedAt":"2026-03-07T09:05:41.123","homeScore":2,
                         "homeName":"Mervaux","homeRoster":[4],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],
                         "database":[],"savedMatchId":"match_7","label":null})"))
                         ->object());

    state.openSavedMatches();
    auto* screen = qobject_cast<SavedMatchesScreen*>(navigator.top());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->matches().size(), 1);
    ASSERT_EQ(cardTexts(screen->list()).size(), 1);
    tapRow(screen->list(), 0);
    // The null label and the missing opponent name give this title, from the same rule as on the
    // cards.
    AppDialog* sheet = waitForDialog(QStringLiteral("MERVAUX \u2013 Adversaire"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(clickButton(sheet, QStringLiteral("Continuer \u00e0 noter")));
    ASSERT_TRUE(waitUntil([&] { return state.isMatchStarted; }));
    // Continuing also leaves the list: the navigator is back on the main screen.
    EXPECT_EQ(navigator.top(), root);
    // The match stays tied to its library record, so it keeps the id and gets a library autosave
    // timer, where a recovered autosave has neither.
    EXPECT_EQ(state.savedMatchId, QStringLiteral("match_7"));
    EXPECT_EQ(state.homeScore, 2);
    EXPECT_EQ(state.homeRoster, QList<int>{4});
    ASSERT_TRUE(state.libraryAutosaveTimer);
}

TEST(SavedMatchesScreen, CardsReadAndActThroughScreenReadersAndKeys)
{
    ScreenFixture f;
    f.records = {record(kLabelled), record(kPlain)};
    f.screen->refresh();
    // Row 1 is the record without a label, so its accessible name must be built from the team
    // names.
    QAccessibleInterface* row = rowAccessible(f.screen->list(), 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Mon \u00e9quipe \u2013 ORVANNE"));
    // Date and action count are joined into one description, as a screen reader gets them apart
    // from the title.
    EXPECT_EQ(row->text(QAccessible::Description), QStringLiteral("1 mars 2026, 20:00, 1 action"));
    ASSERT_NE(row->actionInterface(), nullptr);
    // The accessible press must lead to the same sheet as a tap on the card.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    AppDialog* sheet = waitForDialog(QStringLiteral("Mon \u00e9quipe \u2013 ORVANNE"));
    ASSERT_NE(sheet, nullptr);
    sheet->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty(); }));

    f.screen->list()->setFocus();
    // Return acts on the current row, so one has to be set before the key is sent.
    f.screen->list()->setCurrentIndex(f.screen->list()->model()->index(0, 0));
    QTest::keyClick(f.screen->list(), Qt::Key_Return);
    AppDialog* second = waitForDialog(QStringLiteral("Finale"));
    ASSERT_NE(second, nullptr);
    second->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty(); }));
    QTest::qWait(20); // the flow ends one turn of the event loop after its sheet
}
