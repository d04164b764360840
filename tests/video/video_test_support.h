/*
 * Gives each video test a fresh state wired to fakes: SetUp registers the fake players, starts
 * recording snackbar messages and shortens the timings. A test then drives the state through the
 * helpers and inspects the fakes or the recorded messages.
 */
#pragma once

// A main screen state with fake file, stream and YouTube players and a record of its messages.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "fakes/fake_media.h"
#include "fakes/fake_services.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

namespace kelvoran::testing {

class VideoStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        picker = &services.filePicker();
        // The only shared_ptr goes to the services; the raw pointer kept here owns nothing and is
        // just for inspecting the fake.
        players = &services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
        youtube = &services.add<YoutubePlayerFactory>(std::make_shared<FakeYoutubePlayerFactory>());
        QObject::connect(state(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { messages.append(message); });
        // Kept to milliseconds so that a test which runs into the limit, or waits for a poll, soon
        // goes on.
        state()->videoTimings.loadLimit = std::chrono::milliseconds(200);
        state()->videoTimings.youtubePoll = std::chrono::milliseconds(5);
    }

    MainScreenState* state() { return fixture.state.get(); }

    // Opens a local file through the forced path and waits for the load to end.
    FakeVideoPlayer* openFile(const QString& path = QStringLiteral("/videos/match.mp4"))
    {
        state()->initVideo(path);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value;
        // after a timeout the test therefore goes on with whatever last() gives.
        EXPECT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
        return players->last();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const SnackbarMessage& message : messages)
            out.append(message.text);
        return out;
    }

    // Calls the handler directly, so neither focus nor the event loop plays a part, and returns
    // the handler's own answer.
    bool pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
                  QEvent::Type type = QEvent::KeyPress)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        return state()->handleVideoSeekKey(event);
    }

    // Declared before the fixture, so the services are built before the state and destroyed after
    // it.
    FakeServices services;
    StateFixture fixture;
    FakeFilePicker* picker = nullptr;
    FakeVideoPlayerFactory* players = nullptr;
    FakeYoutubePlayerFactory* youtube = nullptr;
    QList<SnackbarMessage> messages;
};

} // namespace kelvoran::testing
