#pragma once

// A main screen state under a navigator, so that its playlists open as pages, with fake
// players whose picture shows one colour per second of position.

#include "app_theme.h"
#include "ui/elided_label.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "video/playlist_screen.h"
#include "video/video_test_support.h"

namespace kelvoran::testing {

class PlaylistStateTest : public VideoStateTest {
protected:
    void SetUp() override
    {
        VideoStateTest::SetUp();
        root = new QWidget();
        navigator.setRoot(root);
        navigator.resize(1000, 700);
        navigator.show();
        state()->attachView(root);
    }

    template <class Page = PlaylistScreen>
    Page* page() const
    {
        return dynamic_cast<Page*>(navigator.top());
    }

    // Moves the fake player as playback would.
    static void playTo(FakeVideoPlayer* player, qint64 positionMs)
    {
        player->position = positionMs;
        Q_EMIT player->valueChanged();
    }

    // The colour in the middle of the page's picture as painted (with whatever lies over it).
    QColor pictureAt(double x = 0.5, double y = 0.5) const
    {
        QWidget* frame = page()->pictureFrame();
        const QImage image = frame->grab().toImage();
        return image.pixelColor(int(image.width() * x), int(image.height() * y));
    }

    // Whether the picture shows the second of this position there.
    bool shows(qint64 positionMs, double x = 0.5, double y = 0.5) const
    {
        return pictureAt(x, y).rgb() == fakeSecondColor(positionMs).rgb();
    }

    // Long enough for two polls of a borrowed player.
    static void twoPolls() { QTest::qWait(700); }

    Navigator navigator;
    QWidget* root = nullptr;
};

} // namespace kelvoran::testing
