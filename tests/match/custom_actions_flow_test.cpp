// The add, delete, export and import flows of the custom actions, driven through the team
// panels and the real dialogs, with fake platform services.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/file_io.h"
#include "fakes/fake_services.h"
#include "match/custom_actions_file.h"
#include "recording/custom_action_dialog.h"
#include "recording/main_screen_state.h"
#include "recording/recording_test_support.h"
#include "recording/team_panel.h"
#include "reports/report_tables.h"
#include "support/fifo_watchdog.h"
#include "video/analysis_rules.h"
#include "support/test_files.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The add dialog is found by this title, so it must match the dialog's own text exactly.
const QString kTitle = u"Nouvelle action personnalisée"_qs;

// Gives each test a state with empty folders, a window with both team panels and fake services in
// place of the platform's. A test starts a flow on the state, answers the dialog or picker it
// opens, waits for the flow to end, then compares the list in memory, the file, the panels and the
// messages.
class CustomActionsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        ASSERT_TRUE(tempDir.isValid());
        // The fake services are given the same folder as the state below, so both work on one data
        // directory.
        services.folders(dataDir.path());
        picker = &services.filePicker();
        share = &services.shareSheet();
        window.resize(1100, 850);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        state.appDataDirectory = dataDir.path();
        state.attachView(&window);
        // Messages are kept in the order they come, which lets the tests look at the last one or
        // check that none was added.
        QObject::connect(&state, &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { snackbars.append(message.text); });
        // Home comes first, so panels.at(0) is the home panel and panels.at(1) the other one; the
        // tests rely on these positions. The window is their parent and deletes them.
        for (bool home : {true, false}) {
            auto* panel = new TeamPanel(state, home, &window);
            panel->setGeometry(home ? 0 : 300, 0, 280, 840);
            panel->show();
            // Adding or removing an action reaches the buttons through this connection: without it
            // the panels would keep showing the old list.
            QObject::connect(&state, &MainScreenState::changed, panel, &TeamPanel::refresh);
            panels.append(panel);
        }
    }

    // Runs the add dialog: types the name, picks the colour at that index and presses a button.
    void add(const QString& name, int colourIndex = 0, const QString& button = u"Ajouter"_qs)
    {
        bool done = false;
        // The flow runs up to the point where it waits for the dialog and then hands control back,
        // so the dialog can be driven from here while the flow is suspended.
        track(state.showAddCustomActionDialog(), &done);
        auto* dialog = qobject_cast<AddCustomActionDialog*>(waitForDialog(kTitle));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->nameField()->hasFocus());
        QTest::keyClicks(dialog->nameField(), name);
        // The position picks the colour: 0 gives 0xFF2E7DD7 and 3 gives 0xFFE74C3C, as the tests
        // below expect.
        QTest::mouseClick(dialog->discs().at(colourIndex), Qt::LeftButton);
        ASSERT_TRUE(clickButton(dialog, button));
        // The dialog's answer is handled after the click returns, so the list, the file and the
        // messages can be checked only once the flow has ended. It also keeps the local flag alive
        // for as long as the flow may write to it.
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    // Wraps a flow so that its end can be polled from a plain function. The task is taken by value
    // and lives in this coroutine's frame while it is awaited; dropping the returned task does not
    // stop the flow.
    static QCoro::Task<> track(QCoro::Task<> flow, bool* done)
    {
        co_await std::move(flow);
        *done = true;
    }

    // Whether both panels show a button with this text.
    bool bothPanelsShow(const QString& text)
    {
        // Pending events are delivered first, so work the panels have put off is done before their
        // buttons are looked at.
        QCoreApplication::processEvents();
        return std::all_of(panels.begin(), panels.end(), [&](TeamPanel* panel) {
            QPushButton* button = findButton(panel, text);
            return button && button->isVisibleTo(panel);
        });
    }

    // Decodes the saved file with the same reader as an import, so comparing it with the state
    // shows that the change was saved and not just held in memory. A file that is refused gives an
    // empty list.
    [[nodiscard]] QList<CustomActionMeta> onDisk() const
    {
        return CustomActionsImport::fromBytes(readWholeFile(state.customActionsFile())).actions;
    }

    // Files to import are kept in tempDir, apart from the application's own data folder, and the
    // returned path can go straight to importFile.
    QString writeTemp(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(tempDir.filePath(name), bytes);
    }

    // Imports the file the picker answers with; returns once the flow has ended.
    void importFile(const std::optional<QString>& path)
    {
        // The answer is queued before the flow starts, because the flow asks the picker on its
        // way. An empty optional stands for a picker closed without a choice.
        picker->answers.push_back(path);
        bool done = false;
        track(state.importCustomActions(), &done);
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    FakeServices services;
    // Both pointers refer to objects that belong to services and are set in SetUp.
    FakeFilePicker* picker = nullptr;
    FakeShareSheet* share = nullptr;
    QTemporaryDir dataDir;
    QTemporaryDir tempDir;
    QWidget window;
    MainScreenState state;
    QList<TeamPanel*> panels;
    QStringList snackbars;
};

} // namespace

TEST_F(CustomActionsFlow, AddedActionGetsItsIdColourButtonsAndFile)
{
    add(u"  Tir sur poteau "_qs, 3);
    ASSERT_EQ(state.customActions.size(), 1);
    // The spaces around the typed name are gone from the id as well as from the label.
    const CustomActionMeta expected{u"\U0001F3F7\uFE0F Tir sur poteau"_qs, u"Tir sur poteau"_qs, 0xFFE74C3C};
    EXPECT_EQ(state.customActions.first(), expected);
    EXPECT_TRUE(bothPanelsShow(u"Tir sur poteau"_qs));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_TRUE(snackbars.isEmpty());
}

TEST_F(CustomActionsFlow, SameNameInOtherCaseBlankNameAndCancelAddNothing)
{
    add(u"Tir sur poteau"_qs);
    // The comparison ignores case, and the message quotes the name as it was typed this time. The
    // blank name and the cancelled dialog that follow stay silent, so the message count remains 1.
    add(u"TIR SUR POTEAU"_qs, 1);
    EXPECT_EQ(snackbars, QStringList{u"« TIR SUR POTEAU » existe déjà."_qs});
    add(u"    "_qs);
    add(u"Exclusion 2 min"_qs, 0, u"Annuler"_qs);
    EXPECT_EQ(snackbars.size(), 1);
    EXPECT_EQ(state.customActions.size(), 1);

    // A tap outside answers nothing: nothing is added either.
    bool done = false;
    track(state.showAddCustomActionDialog(), &done);
    auto* dialog = qobject_cast<AddCustomActionDialog*>(waitForDialog(kTitle));
    ASSERT_NE(dialog, nullptr);
    // The name is filled in and free, so closing the dialog from outside is the only reason left
    // for nothing being added.
    dialog->nameField()->setText(u"Passe décisive"_qs);
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(state.customActions.size(), 1);
}

TEST_F(CustomActionsFlow, DeleteAsksThenRemovesFromBothPanelsAndKeepsEvents)
{
    add(u"Poteau"_qs);
    add(u"Exclusion"_qs);
    // An event already recorded with the action, to show further down that deleting the action
    // leaves the match data alone.
    state.database = {makeEvent(std::chrono::minutes(3), u"HOME"_qs, 7, u"\U0001F3F7\uFE0F Poteau"_qs)};
    auto* remove = findByAccessibleName<QToolButton>(panels.at(1), u"Supprimer « Poteau »"_qs);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), u"Supprimer « Poteau »"_qs);

    // Cancelled first: nothing changes.
    QTest::mouseClick(remove, Qt::LeftButton);
    AppDialog* dialog = waitForDialog(u"Supprimer cette action ?"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(
        u"« Poteau » ne sera plus proposée pour taguer, mais les actions déjà enregistrées avec dans vos matchs restent inchangées."_qs));
    ASSERT_TRUE(clickButton(dialog, u"Annuler"_qs));
    // Waits for the operation to end as well as for the dialog to close, so that the second
    // attempt starts from rest.
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));
    EXPECT_EQ(state.customActions.size(), 2);

    // Looked up again instead of reusing the earlier pointer, since a refresh may have replaced
    // the panel's buttons.
    remove = findByAccessibleName<QToolButton>(panels.at(1), u"Supprimer « Poteau »"_qs);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    dialog = waitForDialog(u"Supprimer cette action ?"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(clickButton(dialog, u"Supprimer"_qs));
    ASSERT_TRUE(waitUntil([&] { return state.customActions.size() == 1; }));
    EXPECT_EQ(state.customActions.first().label, u"Exclusion"_qs);
    // Either outcome will do: the button no longer exists, or it exists but is hidden.
    EXPECT_FALSE(findButton(panels.at(0), u"Poteau"_qs) && findButton(panels.at(0), u"Poteau"_qs)->isVisibleTo(panels.at(0)));
    EXPECT_FALSE(findButton(panels.at(1), u"Poteau"_qs) && findButton(panels.at(1), u"Poteau"_qs)->isVisibleTo(panels.at(1)));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_EQ(state.database.size(), 1);
    // The event stays in the database, but its title no longer has a row in the counts, as these
    // follow the current list of actions.
    EXPECT_FALSE(state.teamCounts(u"HOME"_qs, state.database).contains(u"\U0001F3F7\uFE0F Poteau"_qs));
}

TEST_F(CustomActionsFlow, ExportSharesTheListThenImportingItBringsNothingNew)
{
    add(u"Poteau"_qs, 4);
    add(u"Exclusion"_qs, 5);
    bool done = false;
    track(state.exportCustomActions(), &done);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_EQ(share->calls.size(), 1);
    // The export goes under a fixed name in the system's temporary folder, not in this fixture's
    // tempDir.
    const QString exported = QDir::tempPath() + u"/kelvoran_actions_personnalisees.json"_qs;
    EXPECT_EQ(share->calls.first().paths, QStringList{exported});
    EXPECT_EQ(share->calls.first().subject, u"Actions personnalisées Kelvoran"_qs);
    EXPECT_TRUE(share->calls.first().text.isEmpty());
    // The shared file and the saved one hold the same bytes, so an export can be imported as it
    // is.
    EXPECT_EQ(readWholeFile(exported), readWholeFile(state.customActionsFile()));

    importFile(exported);
    // The ids are all in the list already, so the merge adds none and the user is told so instead
    // of being shown a count of zero.
    EXPECT_EQ(snackbars.last(), u"Rien de nouveau à importer (déjà présentes)."_qs);
    EXPECT_EQ(state.customActions.size(), 2);
}

TEST_F(CustomActionsFlow, ImportAddsNewActionsInFileOrder)
{
    add(u"Poteau"_qs);
    // The upper-case extension is part of the test: it must be accepted like ".json". Poteau is
    // already in the list, so two of the three entries are new.
    const QString path = writeTemp(u"Actions.JSON"_qs,
        QByteArrayLiteral("[{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Poteau\",\"label\":\"Poteau\",\"colorValue\":1},"
                          "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Barre\",\"label\":\"Barre\",\"colorValue\":4294901760},"
                          "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Lob\",\"label\":\"Lob\",\"colorValue\":4278190335}]"));
    importFile(path);
    EXPECT_EQ(snackbars.last(), u"2 action(s) importée(s)."_qs);
    ASSERT_EQ(state.customActions.size(), 3);
    EXPECT_EQ(state.customActions.at(1).label, u"Barre"_qs);
    // 4278190335 in the file is 0xFF0000FF, so the value comes through with its top byte intact.
    EXPECT_EQ(state.customActions.at(2).colorValue, 0xFF0000FFu);
    EXPECT_TRUE(bothPanelsShow(u"Lob"_qs));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_EQ(picker->requests, QList<QStringList>{QStringList{u"json"_qs}});
}

TEST_F(CustomActionsFlow, RefusedImportsChangeNothing)
{
    add(u"Poteau"_qs);
    // The bytes are kept to show at the end that refused imports did not rewrite the file. Reading
    // through the optional relies on add() having just saved it.
    const QByteArray before = *readWholeFile(state.customActionsFile());
    const struct {
        QString file;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {u"notes.txt"_qs, "[]", u"Sélectionne le fichier .json généré par \"Exporter mes actions\" (pas un autre document)."_qs},
        {u"broken.json"_qs, "[{", u"Ce fichier ne ressemble pas à un export d'actions personnalisées valide."_qs},
        {u"object.json"_qs, "{}", u"Ce fichier n'est pas reconnu comme un export d'actions personnalisées Kelvoran."_qs},
        {u"missing.json"_qs, "[{\"id\":\"x\",\"label\":\"x\"}]", u"Import impossible : une erreur inattendue est survenue."_qs},
    };
    for (const auto& c : cases) {
        importFile(writeTemp(c.file, c.bytes));
        // value() gives an empty string when no message has come, so a silent refusal fails the
        // comparison, where last() needs a list that is not empty.
        EXPECT_EQ(snackbars.value(snackbars.size() - 1), c.message) << c.file.toStdString();
    }
    const qsizetype shown = snackbars.size();
    importFile(std::nullopt); // cancelled: not a word
    EXPECT_EQ(snackbars.size(), shown);
    EXPECT_EQ(state.customActions.size(), 1);
    EXPECT_EQ(readWholeFile(state.customActionsFile()), before);
}

TEST_F(CustomActionsFlow, AFifoPickedUnderAJsonNameIsRefusedWithoutWaiting)
{
    add(u"Poteau"_qs);
    const QByteArray before = *readWholeFile(state.customActionsFile());
    // Opening a FIFO for reading normally blocks until someone opens it for writing. The watchdog
    // keeps such a wait from hanging the test and remembers that it had to step in.
    FifoWatchdog fifo(tempDir.filePath(u"x.json"_qs));
    ASSERT_TRUE(fifo.made());
    importFile(fifo.path());
    fifo.stop();
    EXPECT_FALSE(fifo.fired()) << "the import waited for a writer of the FIFO";
    // The message is the one for unreadable content: a FIFO has a .json name here, so it passes
    // the name check and is turned away when it is read.
    EXPECT_EQ(snackbars.value(snackbars.size() - 1),
              u"Ce fichier ne ressemble pas à un export d'actions personnalisées valide."_qs);
    EXPECT_EQ(state.customActions.size(), 1);
    EXPECT_EQ(readWholeFile(state.customActionsFile()), before);
}

TEST_F(CustomActionsFlow, FailedExportAndFailedSaveAreReported)
{
    add(u"Poteau"_qs);
    share->fail = true;
    bool done = false;
    track(state.exportCustomActions(), &done);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The text after the colon comes from the share service's own error.
    EXPECT_EQ(snackbars.last(), u"Export impossible : share failed"_qs);

    // The data folder is gone: the action stays for this session and the user is told.
    state.appDataDirectory = dataDir.path() + u"/missing/deeper"_qs;
    add(u"Barre"_qs);
    EXPECT_EQ(state.customActions.size(), 2);
    EXPECT_EQ(snackbars.last(), u"Les actions personnalisées n'ont pas pu être enregistrées."_qs);
}

// ---- Which custom action an event belongs to ------------------------------------------------

TEST_F(CustomActionsFlow, AnIdThatBeginsAnotherTakesNoneOfItsEvents)
{
    // The numbers offered by the player picker come from this roster, so the buttons "7" and "9"
    // pressed below depend on it.
    state.homeRoster = {7, 9};
    add(u"Tir"_qs, 0);
    add(u"Tir sur poteau"_qs, 3);
    const QString tir = u"\U0001F3F7\uFE0F Tir"_qs;
    const QString post = u"\U0001F3F7\uFE0F Tir sur poteau"_qs;
    // Recorded through the home panel's buttons and the player picker.
    for (const auto& [label, id, player] : {std::tuple{u"Tir sur poteau"_qs, post, u"7"_qs}, std::tuple{u"Tir"_qs, tir, u"9"_qs}}) {
        const qsizetype before = state.database.size();
        QTest::mouseClick(findButton(panels.at(0), label), Qt::LeftButton);
        // The dialog's title is built from the full id with its prefix, not from the label on the
        // button.
        AppDialog* picker = waitForDialog(u"Qui a fait : "_qs + id + u" ?"_qs);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(clickButton(picker, player));
        ASSERT_TRUE(waitUntil([&] { return state.database.size() == before + 1; }));
    }
    // The longer name is recorded first, so index 0 is "Tir sur poteau" and index 1 is "Tir" in
    // the checks that follow.
    ASSERT_EQ(state.database.at(0).actionTitle, post);

    const OrderedCounts counts = state.teamCounts(u"HOME"_qs, state.database);
    // The id of "Tir" is also the start of the other title. Matching on the start alone would
    // count 2 here; the longest matching id must win.
    EXPECT_EQ(counts.value(tir), 1);
    EXPECT_EQ(counts.value(post), 1);
    EXPECT_EQ(state.eventLabel(state.database.at(0)), u"Tir sur poteau"_qs);
    EXPECT_EQ(state.eventColor(state.database.at(0)), 0xFFE74C3Cu);
    EXPECT_EQ(state.eventLabel(state.database.at(1)), u"Tir"_qs);
    EXPECT_EQ(state.eventColor(state.database.at(1)), 0xFF2E7DD7u);
    // The report's bars and the analysis chips count each event once too.
    const QList<CompareBarRow> bars = compareBarRows(state.database, state.customActions);
    // The custom actions fill the last rows in list order, so "Tir" is next to last. The size is
    // checked first because the index is counted back from the end.
    ASSERT_GE(bars.size(), 2);
    EXPECT_EQ(bars.at(bars.size() - 2).caption, u"Tir"_qs);
    EXPECT_EQ(bars.at(bars.size() - 2).home, 1);
    EXPECT_EQ(bars.last().home, 1);
    ActionFilter filter;
    filter.action = tir;
    // The filter answers with positions in the database, and only the event at index 1 was
    // recorded as "Tir".
    EXPECT_EQ(filteredActionIndexes(state.database, filter), QList<int>{1});

    // A detail or a part after the id still belongs to it, and to the most specific one only.
    const MatchEvent detailed = makeEvent(std::chrono::minutes(5), u"HOME"_qs, 7, post + u" \u00b7 Contre-attaque"_qs);
    EXPECT_EQ(state.eventLabel(detailed), u"Tir sur poteau"_qs);
    EXPECT_EQ(state.teamCounts(u"HOME"_qs, {detailed}).value(tir), 0);
}

TEST_F(CustomActionsFlow, ReceivedIdsThatClaimOtherEventsAreRefusedAndTheRestImported)
{
    // Two entries are acceptable, the first and the last. The five between them have an empty id
    // or one that belongs to built-in events, so the import must go on after a refusal.
    const QString path = writeTemp(u"actions.json"_qs,
        QByteArrayLiteral("[{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Poteau\",\"label\":\"Poteau\",\"colorValue\":1},"
                          "{\"id\":\"\",\"label\":\"Tout\",\"colorValue\":2},"
                          "{\"id\":\"\xF0\x9F\x9F\xA2 But\",\"label\":\"Exclusion\",\"colorValue\":3},"
                          "{\"id\":\"\xE2\x8F\xB8\xEF\xB8\x8F MI-TEMPS\",\"label\":\"Pause\",\"colorValue\":4},"
                          "{\"id\":\"\xE2\x8F\xB1\xEF\xB8\x8F Temps Mort\",\"label\":\"TM\",\"colorValue\":5},"
                          "{\"id\":\"\xF0\x9F\x9B\xA1\xEF\xB8\x8F Arr\xC3\xAAt du pied\",\"label\":\"Pied\",\"colorValue\":6},"
                          "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Barre\",\"label\":\"Barre\",\"colorValue\":7}]"));
    importFile(path);
    // The message names the first three refusals with their reasons and only counts the rest: five
    // refused, three named, "2 autre(s)".
    EXPECT_EQ(snackbars.last(),
              u"2 action(s) importée(s). « Tout » refusée : identifiant vide. « Exclusion » refusée : identifiant réservé à "
              u"l'action « But ». « Pause » refusée : identifiant réservé aux mi-temps. Et 2 autre(s) refusée(s)."_qs);
    ASSERT_EQ(state.customActions.size(), 2);
    EXPECT_EQ(state.customActions.at(0).label, u"Poteau"_qs);
    EXPECT_EQ(state.customActions.at(1).label, u"Barre"_qs);
    EXPECT_TRUE(bothPanelsShow(u"Barre"_qs));
    EXPECT_EQ(findButton(panels.at(0), u"Exclusion"_qs), nullptr);
    EXPECT_EQ(onDisk(), state.customActions);

    // Only refused ones: nothing is added and the user learns why.
    importFile(writeTemp(u"only_refused.json"_qs, QByteArrayLiteral("[{\"id\":\"\",\"label\":\"Tout\",\"colorValue\":2}]")));
    EXPECT_EQ(snackbars.last(), u"Aucune action importée. « Tout » refusée : identifiant vide."_qs);
    EXPECT_EQ(state.customActions.size(), 2);

    // A goal, a break and a time-out count and show as themselves, never as a custom action.
    state.customActions.append({u"\U0001F7E2 But"_qs, u"Exclusion"_qs, 3});
    // Both entries are put straight into the list, past the checks of the import, to show that
    // counting does not depend on those checks. An empty id is the start of any title, so it would
    // otherwise claim every event.
    state.customActions.append({QString(), u"Tout"_qs, 2});
    const QList<MatchEvent> events{makeEvent(std::chrono::minutes(1), u"HOME"_qs, 7, u"\U0001F7E2 But (Aile D)"_qs),
                                   makeEvent(std::chrono::minutes(2), u"ARBITRAGE"_qs, 0, u"\u23F8\uFE0F MI-TEMPS"_qs)};
    const OrderedCounts counts = state.teamCounts(u"HOME"_qs, events);
    // The goal is counted under the built-in key "buts", and neither custom entry gets a share of
    // it.
    EXPECT_EQ(counts.value(u"buts"_qs), 1);
    EXPECT_EQ(counts.value(u"\U0001F7E2 But"_qs), 0);
    EXPECT_EQ(counts.value(QString()), 0);
    EXPECT_EQ(state.eventLabel(events.at(0)), u"But (Aile D)"_qs);
}

TEST_F(CustomActionsFlow, TheAddDialogRefusesANameOfBreaksOrTimeOuts)
{
    // The reserved words are found wherever they stand: at the start of this name and at the end
    // of the next.
    add(u"Temps Mort technique"_qs);
    add(u"Avant MI-TEMPS"_qs);
    EXPECT_TRUE(state.customActions.isEmpty());
    EXPECT_EQ(snackbars, (QStringList{u"« Temps Mort technique » ne peut pas être ajoutée : nom réservé aux temps morts."_qs,
                                      u"« Avant MI-TEMPS » ne peut pas être ajoutée : nom réservé aux mi-temps."_qs}));
}

// ---- How many a list may hold ---------------------------------------------------------------

namespace {

// Encodes a list with ids numbered from 0 to count - 1. Different prefixes keep the ids of one
// test file apart from those of another.
QByteArray manyActions(int count, const QString& prefix)
{
    QList<CustomActionMeta> list;
    for (int i = 0; i < count; ++i)
        list.append({u"\U0001F3F7\uFE0F "_qs + prefix + QString::number(i), prefix + QString::number(i), 0xFF2E7DD7});
    return encodeCustomActions(list);
}

} // namespace

TEST_F(CustomActionsFlow, AFileAboveTheCountLimitIsRefusedWhole)
{
    add(u"Poteau"_qs);
    const QByteArray before = *readWholeFile(state.customActionsFile());
    // One entry too many, 101, refuses the file as a whole: it is not cut down to the 99 places
    // still free.
    importFile(writeTemp(u"many.json"_qs, manyActions(int(kMaxCustomActions) + 1, u"A"_qs)));
    EXPECT_EQ(snackbars.last(), u"Import impossible : ce fichier contient plus de 100 actions personnalisées."_qs);
    EXPECT_EQ(state.customActions.size(), 1);
    EXPECT_EQ(readWholeFile(state.customActionsFile()), before);

    // At the limit a file is read; what finds no room under it is named.
    importFile(writeTemp(u"full.json"_qs, manyActions(int(kMaxCustomActions), u"B"_qs)));
    // With Poteau already in the list, 99 of the 100 entries fit, B0 to B98, and B99 is the one
    // left out.
    EXPECT_EQ(snackbars.last(), u"99 action(s) importée(s). 1 non importée(s) : la liste est limitée à 100 actions personnalisées."_qs);
    EXPECT_EQ(state.customActions.size(), kMaxCustomActions);
    EXPECT_TRUE(bothPanelsShow(u"B98"_qs));
    // The dialog meets the same limit as the import, and its message names the action that was
    // typed.
    add(u"Encore une"_qs);
    EXPECT_EQ(snackbars.last(), u"« Encore une » ne peut pas être ajoutée : la liste est limitée à 100 actions personnalisées."_qs);
    EXPECT_EQ(state.customActions.size(), kMaxCustomActions);
}

TEST_F(CustomActionsFlow, AStoredListAboveTheLimitStartsWithWhatAPanelHolds)
{
    // Written by an earlier version: 28,000 entries, and ids that take other events.
    QByteArray stored = manyActions(28000, u"C"_qs);
    // Position 1 is just after the opening bracket, and both entries end with a comma, so the list
    // stays valid JSON.
    stored.insert(1, QByteArrayLiteral("{\"id\":\"\",\"label\":\"Tout\",\"colorValue\":2},"
                                       "{\"id\":\"\xF0\x9F\x9F\xA2 But\",\"label\":\"Exclusion\",\"colorValue\":3},"));
    ASSERT_TRUE(tryWriteFileAtomically(state.customActionsFile(), stored));
    MainScreenState next;
    next.appDataDirectory = dataDir.path();
    next.loadCustomActions();
    // Unlike an import, the application's own file is cut to the limit and not refused. The
    // unusable entries are dropped before counting: had they taken places, the list would end at
    // C97 instead of C99.
    ASSERT_EQ(next.customActions.size(), kMaxCustomActions);
    EXPECT_EQ(next.customActions.first().label, u"C0"_qs);
    EXPECT_EQ(next.customActions.last().label, u"C99"_qs);
}
