// Flows of the video and custom-action screens that await a dialog and then change the
// match: one at a time, and nothing stored into a match that replaced the one they began on.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>

#include "fakes/fake_audio.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "support/state_fixture.h"
#include "support/test_support.h"
#include "video/name_sequence_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The delete flow both puts this value in customActions and passes it to the delete, so the action
// asked about is the one in the list. Its key is the custom prefix followed by its title.
const CustomActionMeta blockAction{keys::customPrefix + u"Bloc"_qs, u"Bloc"_qs, 0xFF3366CC};

// The voice note flow is only refused or dismissed here, so no test checks these values.
MatchEvent someEvent()
{
    MatchEvent event;
    event.team = keys::home;
    event.actionTitle = keys::goal;
    event.playerNumber = 7;
    event.timestamp = std::chrono::milliseconds(65000);
    return event;
}

// The first test deletes by the id seq_1; with another id its count would not drop.
VideoSequence someSequence()
{
    return VideoSequence{.id = u"seq_1"_qs, .label = u"Repli"_qs, .note = std::nullopt, .startMs = 0, .endMs = 1000,
                         .strokes = {}, .audioNotePath = std::nullopt};
}

// One row of the table both looping tests run over. Confirm and stored are filled together or left
// empty together: the reset test skips a row without confirm, since calling an empty std::function
// throws.
struct Flow {
    const char* name;
    QString title;
    // Sets up what its flow needs by itself, because it runs on a fresh state as well as while
    // another flow's dialog is open.
    std::function<void(MainScreenState&)> start;
    // Gives the dialog the answer that stores something; empty for a flow only refused here.
    std::function<void(AppDialog*)> confirm;
    std::function<bool(const MainScreenState&)> stored;
};

QList<Flow> flows()
{
    return {
        {"associate video", u"Associer une vid\u00e9o"_qs,
         [](MainScreenState& s) {
             s.isLiveMode = true;
             s.streamUrlField.setText(u"http://127.0.0.1:9/live.m3u8"_qs);
             s.showAssociateVideoDialog();
         },
         [](AppDialog* dialog) {
             // A failed ASSERT returns from this lambda only, so the calling test goes on to its
             // own wait.
             auto* offset = dialog->findChild<QLineEdit*>(u"videoOffsetField"_qs);
             ASSERT_NE(offset, nullptr);
             offset->setText(u"30"_qs);
             ASSERT_TRUE(clickButton(dialog, u"Associer"_qs));
         },
         [](const MainScreenState& s) { return s.videoOffsetSeconds == 30; }},
        {"name sequence", u"Nommer la s\u00e9quence"_qs,
         [](MainScreenState& s) {
             // The start is set directly, so the single press at 4000 counts as the end and asks
             // for a name for 1000 to 4000.
             s.openSequenceStartMs = 1000;
             s.toggleSequenceMarkerAt(4000);
         },
         [](AppDialog* dialog) {
             auto* naming = qobject_cast<NameSequenceDialog*>(dialog);
             ASSERT_NE(naming, nullptr);
             naming->labelField()->setText(u"D\u00e9fense"_qs);
             ASSERT_TRUE(clickButton(dialog, u"Enregistrer"_qs));
         },
         [](const MainScreenState& s) { return !s.sequences.isEmpty(); }},
        {"event voice note", u"Note vocale"_qs, [](MainScreenState& s) { s.showEventVoiceNoteDialog(someEvent()); }, {}, {}},
        {"add custom action", u"Nouvelle action personnalis\u00e9e"_qs, [](MainScreenState& s) { s.showAddCustomActionDialog(); },
         {}, {}},
        {"delete custom action", u"Supprimer cette action ?"_qs,
         [](MainScreenState& s) {
             s.customActions = {blockAction};
             s.confirmDeleteCustomAction(blockAction);
         },
         {}, {}},
    };
}

// The base builds the state before the fake audio is installed, and the destructor body runs
// before either goes, so dialogs are closed while the state is still alive.
struct FlowFixture : StateFixture {
    std::shared_ptr<FakeAudio> audio = FakeAudio::install();

    FlowFixture() { state->isMatchStarted = true; }
    ~FlowFixture()
    {
        // A test that stops at a failed ASSERT, or ends with a dialog open, leaves it to be
        // finished here with an empty answer. The wait keeps it from being found by the next
        // fixture.
        for (AppDialog* dialog : AppDialog::openDialogs())
            dialog->finish(QVariant());
        waitUntil([] { return AppDialog::openDialogs().isEmpty(); });
    }
};

// No dialog opens or closes during a short wait.
bool dialogsStay(qsizetype count)
{
    // The full name is needed: inside this namespace the one-argument function hides the support
    // one.
    return kelvoran::testing::dialogsStay(count, 300);
}

} // namespace

// Each flow is tried against all five, itself included, so asking twice for the same dialog is
// refused too.
TEST(MatchChangeFlows, WhileOneWaitsOnItsDialogNoOtherStartsAndOneStepChangesWait)
{
    for (const Flow& first : flows()) {
        SCOPED_TRACE(first.name);
        FlowFixture f;
        f.state->sequences = {someSequence()};
        first.start(*f.state);
        AppDialog* dialog = waitForDialog(first.title);
        ASSERT_NE(dialog, nullptr);
        // Without a running operation, the refusals below would prove nothing.
        ASSERT_TRUE(f.state->matchOperationRunning());

        for (const Flow& second : flows()) {
            SCOPED_TRACE(second.name);
            // The assignments inside start still take effect; what is refused is the second
            // dialog.
            second.start(*f.state);
            EXPECT_TRUE(dialogsStay(1));
            // A count of one would also fit a dialog that replaced the first, hence the check for
            // the same object.
            EXPECT_EQ(AppDialog::topDialog(), dialog);
        }
        // A one-step change tapped meanwhile runs once the flow has ended.
        const qsizetype sequencesBefore = f.state->sequences.size();
        // The list holds one sequence: still one right after this call, none once the flow has
        // ended.
        f.state->deleteSequence(u"seq_1"_qs);
        EXPECT_EQ(f.state->sequences.size(), sequencesBefore);

        // An empty answer stores nothing, so the drop in the count comes from the delayed deletion
        // alone.
        dialog->finish(QVariant());
        ASSERT_TRUE(waitUntil([&] { return !f.state->matchOperationRunning(); }));
        EXPECT_EQ(f.state->sequences.size(), sequencesBefore - 1);
    }
}

TEST(MatchChangeFlows, AFlowWhoseMatchWasResetMeanwhileStoresNothing)
{
    for (const Flow& flow : flows()) {
        if (!flow.confirm)
            continue;
        // The run without a reset shows that the same answer does store something; otherwise the
        // reset run could pass merely because confirm had no effect.
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(std::string(flow.name) + (reset ? " after a reset" : ""));
            FlowFixture f;
            flow.start(*f.state);
            AppDialog* dialog = waitForDialog(flow.title);
            ASSERT_NE(dialog, nullptr);
            // The reset comes while the dialog is open, and the dialog must still take its answer
            // afterwards.
            if (reset)
                f.state->resetMatch();
            flow.confirm(dialog);
            ASSERT_TRUE(waitUntil([&] { return !f.state->matchOperationRunning(); }));
            EXPECT_EQ(flow.stored(*f.state), !reset);
        }
    }
}

TEST(MatchChangeFlows, TheEndOfASequenceWaitsForAnotherFlowWithoutClosingIt)
{
    FlowFixture f;
    f.state->customActions = {blockAction};
    f.state->confirmDeleteCustomAction(blockAction);
    AppDialog* dialog = waitForDialog(u"Supprimer cette action ?"_qs);
    ASSERT_NE(dialog, nullptr);

    // With a start already open, the next press is an end press, which needs the naming dialog and
    // so has to be refused while the deletion waits.
    f.state->openSequenceStartMs = 1000;
    f.state->toggleSequenceMarkerAt(4000);
    EXPECT_TRUE(dialogsStay(1));
    // The refused press must not use up the start, or the user would have to mark it again.
    EXPECT_EQ(f.state->openSequenceStartMs, 1000);

    ASSERT_TRUE(clickButton(dialog, u"Supprimer"_qs));
    ASSERT_TRUE(waitUntil([&] { return !f.state->matchOperationRunning(); }));
    EXPECT_TRUE(f.state->customActions.isEmpty());
    // The same press now goes through, from 1000 to 4000. The naming dialog stays open for the
    // fixture to close.
    f.state->toggleSequenceMarkerAt(4000);
    EXPECT_NE(waitForDialog(u"Nommer la s\u00e9quence"_qs), nullptr);
}
