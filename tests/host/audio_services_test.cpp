// The voice notes on the real sound system. scripts/run-tests.sh starts a PulseAudio of its
// own whose microphone plays a steady tone (scripts/test-audio.sh); without it the recording
// test is skipped. The test without any device needs nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>

#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "services/qt_audio_player.h"
#include "services/qt_audio_recorder.h"
#include "support/state_fixture.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "video/event_voice_note_dialog.h"
#include "video/name_sequence_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

void registerRealAudio()
{
    ServiceRegistry::instance().registerService<AudioPlayerFactory>(std::make_shared<host::QtAudioPlayerFactory>());
    ServiceRegistry::instance().registerService<AudioRecorderFactory>(std::make_shared<host::QtAudioRecorderFactory>());
}

// "key=value" lines of ffprobe about the first audio stream and the container.
QMap<QString, QString> probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(u"ffprobe"_qs, {u"-v"_qs, u"error"_qs, u"-select_streams"_qs, u"a:0"_qs, u"-show_entries"_qs,
                                  u"stream=codec_name,profile,sample_rate,channels:format=duration"_qs, u"-of"_qs,
                                  u"default=noprint_wrappers=1"_qs, path});
    ffprobe.waitForFinished(10000);
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    return values;
}

QCoro::Task<> runDialog(MainScreenState* state, MatchEvent event, bool* closed)
{
    co_await state->showEventVoiceNoteDialog(event);
    *closed = true;
}

QCoro::Task<> playTo(AudioPlayer* player, QString path, bool* started, QString* error)
{
    try {
        co_await player->play(path);
        *started = true;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
    }
}

} // namespace

TEST(AudioServices, VoiceNoteRecordedThroughTheDialogIsAacAndPlaysBack)
{
    if (qEnvironmentVariableIsEmpty("KELVORAN_TEST_AUDIO"))
        GTEST_SKIP() << "no test sound server (scripts/run-tests.sh starts one)";
    StateFixture f;
    FakeServices services;
    registerRealAudio();
    f.state->isMatchStarted = true;
    f.state->database = {makeEvent(12s, keys::home, 7, keys::goal)};

    bool closed = false;
    runDialog(f.state.get(), f.state->database[0], &closed);
    auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    ASSERT_NE(dialog, nullptr);
    // The note holds at least the time the button showed it recorded, and at most the time from
    // the first click to the end of the stop: on a busy machine the test sees the button late.
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->recordButton()->iconName() == u"stop_circle"_qs; }, 20000));
    QElapsedTimer recorded;
    recorded.start();
    QTest::qWait(2000);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    const double atLeast = double(recorded.elapsed()) / 1000.0;
    ASSERT_TRUE(waitUntil([&] { return dialog->playButton()->isVisibleTo(dialog); }, 8000));
    const double atMost = double(sinceClick.elapsed()) / 1000.0;
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return closed; }, 8000));

    ASSERT_TRUE(f.state->database[0].audioNotePath.has_value());
    const QString path = *f.state->database[0].audioNotePath;
    EXPECT_TRUE(path.startsWith(f.path(u"audio_notes/note_"_qs)));
    EXPECT_TRUE(path.endsWith(u".m4a"_qs));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const auto info = probe(path);
    EXPECT_EQ(info.value(u"codec_name"_qs), u"aac"_qs);
    EXPECT_EQ(info.value(u"profile"_qs), u"LC"_qs);
    EXPECT_EQ(info.value(u"sample_rate"_qs), u"44100"_qs);
    EXPECT_EQ(info.value(u"channels"_qs), u"2"_qs);
    // The sound server's and the encoder's buffering either side.
    const double duration = info.value(u"duration"_qs).toDouble();
    EXPECT_GE(duration, atLeast - 0.3);
    EXPECT_LE(duration, atMost + 0.3);

    host::QtAudioPlayer player;
    QSignalSpy completed(&player, &AudioPlayer::completed);
    bool started = false;
    QString error;
    playTo(&player, path, &started, &error);
    ASSERT_TRUE(waitUntil([&] { return started || !error.isEmpty(); }, 8000));
    ASSERT_TRUE(started) << error.toStdString();
    EXPECT_TRUE(completed.wait(8000));
}

// Each press of the record button starts a recording at once, also on a busy machine: the
// microphone is never left stopped by the start of the encoding.
TEST(AudioServices, EveryRecordingOfASeriesStarts)
{
    if (qEnvironmentVariableIsEmpty("KELVORAN_TEST_AUDIO"))
        GTEST_SKIP() << "no test sound server (scripts/run-tests.sh starts one)";
    StateFixture f;
    FakeServices services;
    registerRealAudio();
    f.state->isMatchStarted = true;
    f.state->database = {makeEvent(12s, keys::home, 7, keys::goal)};

    bool closed = false;
    runDialog(f.state.get(), f.state->database[0], &closed);
    auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    ASSERT_NE(dialog, nullptr);
    for (int take = 1; take <= 6; ++take) {
        QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialog->recordButton()->iconName() == u"stop_circle"_qs; }, 20000))
            << "take " << take << " did not start";
        QTest::qWait(300);
        QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialog->recordButton()->iconName() == u"check_circle"_qs; }, 8000))
            << "take " << take << " did not end";
    }
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return closed; }, 8000));
    ASSERT_TRUE(f.state->database[0].audioNotePath.has_value());
    const auto info = probe(*f.state->database[0].audioNotePath);
    EXPECT_EQ(info.value(u"codec_name"_qs), u"aac"_qs);
    EXPECT_GT(info.value(u"duration"_qs).toDouble(), 0.2);
}

TEST(AudioServices, WithoutAnyAudioDeviceTheDialogsStayUsable)
{
    // No sound server and no sound card: the process sees no device at all.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kelvoran-no-audio");
    StateFixture f;
    FakeServices services;
    registerRealAudio();
    f.state->isMatchStarted = true;
    f.state->database = {makeEvent(12s, keys::home, 7, keys::goal)};

    bool closed = false;
    runDialog(f.state.get(), f.state->database[0], &closed);
    auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTest::qWait(500);
    EXPECT_EQ(dialog->recordButton()->iconName(), u"mic"_qs);
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return closed; }, 8000));
    EXPECT_FALSE(f.state->database[0].audioNotePath.has_value());

    // Recording anyway fails with a reason, and leaves nothing behind.
    host::QtAudioRecorder recorder;
    bool failed = false;
    auto attempt = [&]() -> QCoro::Task<> {
        try {
            co_await recorder.start(f.path(u"x.m4a"_qs), {});
        } catch (const std::exception&) {
            failed = true;
        }
    };
    attempt();
    ASSERT_TRUE(waitUntil([&] { return failed; }, 8000));
    EXPECT_FALSE(QFileInfo::exists(f.path(u"x.m4a"_qs)));

    // The naming dialog still stores its sequence.
    f.state->openSequenceStartMs = 1000;
    f.state->toggleSequenceMarkerAt(4000);
    auto* naming = qobject_cast<NameSequenceDialog*>(waitForDialog(u"Nommer la s\u00e9quence"_qs));
    ASSERT_NE(naming, nullptr);
    QTest::mouseClick(naming->recordButton(), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(naming->voiceStatus()->text(), u"Note vocale (optionnel)"_qs);
    naming->labelField()->setText(u"D\u00e9fense"_qs);
    clickButton(naming, u"Enregistrer"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.state->sequences.size() == 1; }, 8000));
}
