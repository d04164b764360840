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
#include "support/fifo_watchdog.h"
#include "support/test_files.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

const QString kTitle = u"Nouvelle action personnalisée"_qs;

class CustomActionsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        ASSERT_TRUE(tempDir.isValid());
        services.folders(dataDir.path());
        picker = &services.filePicker();
        share = &services.shareSheet();
        window.resize(1100, 850);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        state.appDataDirectory = dataDir.path();
        state.attachView(&window);
        QObject::connect(&state, &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { snackbars.append(message.text); });
        for (bool home : {true, false}) {
            auto* panel = new TeamPanel(state, home, &window);
            panel->setGeometry(home ? 0 : 300, 0, 280, 840);
            panel->show();
            QObject::connect(&state, &MainScreenState::changed, panel, &TeamPanel::refresh);
            panels.append(panel);
        }
    }

    // Runs the add dialog: types the name, picks the colour at that index and presses a button.
    void add(const QString& name, int colourIndex = 0, const QString& button = u"Ajouter"_qs)
    {
        bool done = false;
        track(state.showAddCustomActionDialog(), &done);
        auto* dialog = qobject_cast<AddCustomActionDialog*>(waitForDialog(kTitle));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->nameField()->hasFocus());
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->discs().at(colourIndex), Qt::LeftButton);
        ASSERT_TRUE(clickButton(dialog, button));
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    static QCoro::Task<> track(QCoro::Task<> flow, bool* done)
    {
        co_await std::move(flow);
        *done = true;
    }

    // Whether both panels show a button with this text.
    bool bothPanelsShow(const QString& text)
    {
        QCoreApplication::processEvents();
        return std::all_of(panels.begin(), panels.end(), [&](TeamPanel* panel) {
            QPushButton* button = findButton(panel, text);
            return button && button->isVisibleTo(panel);
        });
    }

    [[nodiscard]] QList<CustomActionMeta> onDisk() const
    {
        return CustomActionsImport::fromBytes(readWholeFile(state.customActionsFile())).actions;
    }

    QString writeTemp(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(tempDir.filePath(name), bytes);
    }

    // Imports the file the picker answers with; returns once the flow has ended.
    void importFile(const std::optional<QString>& path)
    {
        picker->answers.push_back(path);
        bool done = false;
        track(state.importCustomActions(), &done);
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    FakeServices services;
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
    const CustomActionMeta expected{u"\U0001F3F7\uFE0F Tir sur poteau"_qs, u"Tir sur poteau"_qs, 0xFFE74C3C};
    EXPECT_EQ(state.customActions.first(), expected);
    EXPECT_TRUE(bothPanelsShow(u"Tir sur poteau"_qs));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_TRUE(snackbars.isEmpty());
}

TEST_F(CustomActionsFlow, SameNameInOtherCaseBlankNameAndCancelAddNothing)
{
    add(u"Tir sur poteau"_qs);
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
    dialog->nameField()->setText(u"Passe décisive"_qs);
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(state.customActions.size(), 1);
}

TEST_F(CustomActionsFlow, DeleteAsksThenRemovesFromBothPanelsAndKeepsEvents)
{
    add(u"Poteau"_qs);
    add(u"Exclusion"_qs);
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
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));
    EXPECT_EQ(state.customActions.size(), 2);

    remove = findByAccessibleName<QToolButton>(panels.at(1), u"Supprimer « Poteau »"_qs);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    dialog = waitForDialog(u"Supprimer cette action ?"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(clickButton(dialog, u"Supprimer"_qs));
    ASSERT_TRUE(waitUntil([&] { return state.customActions.size() == 1; }));
    EXPECT_EQ(state.customActions.first().label, u"Exclusion"_qs);
    EXPECT_FALSE(findButton(panels.at(0), u"Poteau"_qs) && findButton(panels.at(0), u"Poteau"_qs)->isVisibleTo(panels.at(0)));
    EXPECT_FALSE(findButton(panels.at(1), u"Poteau"_qs) && findButton(panels.at(1), u"Poteau"_qs)->isVisibleTo(panels.at(1)));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_EQ(state.database.size(), 1);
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
    const QString exported = QDir::tempPath() + u"/kelvoran_actions_personnalisees.json"_qs;
    EXPECT_EQ(share->calls.first().paths, QStringList{exported});
    EXPECT_EQ(share->calls.first().subject, u"Actions personnalisées Kelvoran"_qs);
    EXPECT_TRUE(share->calls.first().text.isEmpty());
    EXPECT_EQ(readWholeFile(exported), readWholeFile(state.customActionsFile()));

    importFile(exported);
    EXPECT_EQ(snackbars.last(), u"Rien de nouveau à importer (déjà présentes)."_qs);
    EXPECT_EQ(state.customActions.size(), 2);
}

TEST_F(CustomActionsFlow, ImportAddsNewActionsInFileOrder)
{
    add(u"Poteau"_qs);
    const QString path = writeTemp(u"Actions.JSON"_qs,
        QByteArrayLiteral("[{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Poteau\",\"label\":\"Poteau\",\"colorValue\":1},"
                          "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Barre\",\"label\":\"Barre\",\"colorValue\":4294901760},"
                          "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Lob\",\"label\":\"Lob\",\"colorValue\":4278190335}]"));
    importFile(path);
    EXPECT_EQ(snackbars.last(), u"2 action(s) importée(s)."_qs);
    ASSERT_EQ(state.customActions.size(), 3);
    EXPECT_EQ(state.customActions.at(1).label, u"Barre"_qs);
    EXPECT_EQ(state.customActions.at(2).colorValue, 0xFF0000FFu);
    EXPECT_TRUE(bothPanelsShow(u"Lob"_qs));
    EXPECT_EQ(onDisk(), state.customActions);
    EXPECT_EQ(picker->requests, QList<QStringList>{QStringList{u"json"_qs}});
}

TEST_F(CustomActionsFlow, RefusedImportsChangeNothing)
{
    add(u"Poteau"_qs);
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
    FifoWatchdog fifo(tempDir.filePath(u"x.json"_qs));
    ASSERT_TRUE(fifo.made());
    importFile(fifo.path());
    fifo.stop();
    EXPECT_FALSE(fifo.fired()) << "the import waited for a writer of the FIFO";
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
    EXPECT_EQ(snackbars.last(), u"Export impossible : share failed"_qs);

    // The data folder is gone: the action stays for this session and the user is told.
    state.appDataDirectory = dataDir.path() + u"/missing/deeper"_qs;
    add(u"Barre"_qs);
    EXPECT_EQ(state.customActions.size(), 2);
    EXPECT_EQ(snackbars.last(), u"Les actions personnalisées n'ont pas pu être enregistrées."_qs);
}
