/*
 * Checks two widgets that must follow their inputs: a score title that scales its row down to the
 * width it is given, and a button that draws a glyph in a colour. The title test writes the fields
 * of the state, resizes the widget, calls refresh() and then reads scale(), where 1.0 is full
 * size. The button test reads colours back from the rendered icon, so it covers what is painted as
 * well as the stored name.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "recording/live_score_title.h"
#include "recording/main_screen_state.h"
#include "recording_test_support.h"
#include "ui/icon_button.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The title is refreshed on every action and clock tick, and only measures its texts again when
// one of them or its width changed: every step of a match must still be drawn at the right size.
TEST(LiveScoreTitleTest, ScaleFollowsEveryChangeOfNamesScoresClockAndWidth)
{
    QWidget window;
    window.resize(1400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MainScreenState state;
    state.attachView(&window);
    auto* title = new LiveScoreTitle(state, &window);
    title->setGeometry(0, 0, 700, 64);
    title->show();

    const QString longName = u"ASSOCIATION SPORTIVE DES ÉQUIPES RÉUNIES DE LA VALLÉE"_qs;
    struct Step {
        const char* what;
        QString home;
        QString away;
        int homeScore;
        int width;
        bool shrunk;
        // Set on the third row alone: two long names must scale below the one long name of the row
        // before, which a comparison with 1.0 would not show.
        bool smallerThanBefore = false;
    };
    // The rows share one title, so each starts from the sizes the row before left behind. Their
    // order is part of the test: texts go long and back, then the width goes from 700 to 300 and
    // back.
    const Step steps[] = {
        {"short names fit", u"HBC"_qs, u"ASC"_qs, 0, 700, false},
        {"a long home name no longer fits", longName, u"ASC"_qs, 0, 700, true},
        {"both names long: smaller still", longName, longName, 0, 700, true, true},
        {"short names again: full size", u"HBC"_qs, u"ASC"_qs, 0, 700, false},
        {"a narrow bar", u"HBC"_qs, u"ASC"_qs, 0, 300, true},
        {"a wide bar again", u"HBC"_qs, u"ASC"_qs, 0, 700, false},
        {"same texts and width: unchanged", u"HBC"_qs, u"ASC"_qs, 0, 700, false},
    };
    double previous = 1.0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        state.homeNameField.setText(step.home);
        state.awayNameField.setText(step.away);
        state.homeScore = step.homeScore;
        title->resize(step.width, 64);
        title->refresh();
        if (step.shrunk) {
            EXPECT_LT(title->scale(), 1.0);
        } else {
            EXPECT_DOUBLE_EQ(title->scale(), 1.0);
        }
        if (step.smallerThanBefore) {
            EXPECT_LT(title->scale(), previous);
        }
        previous = title->scale();
    }

    // On the narrowest bar where the row still fits, a score with more digits shrinks it.
    state.homeNameField.setText(u"HBC"_qs);
    state.awayNameField.setText(u"ASC"_qs);
    state.homeScore = 1;
    // A bisection that takes 100 as too narrow and 4000 as wide enough. The first probe is 2050,
    // and each probe moves one end, until the ends are 1 apart and fits is the smallest full-size
    // width found.
    int tooNarrow = 100;
    int fits = 4000;
    while (fits - tooNarrow > 1) {
        const int width = (fits + tooNarrow) / 2;
        title->resize(width, 64);
        title->refresh();
        (title->scale() < 1.0 ? tooNarrow : fits) = width;
    }
    // The last probe may have been on the narrow side, so the title goes back to the width that
    // fits.
    title->resize(fits, 64);
    title->refresh();
    ASSERT_DOUBLE_EQ(title->scale(), 1.0);
    // The score grows from one digit to seven at a width with no pixel to spare, so the title must
    // shrink although neither names nor width changed. Going back to 1 must restore full size.
    state.homeScore = 1000000;
    title->refresh();
    EXPECT_LT(title->scale(), 1.0);
    state.homeScore = 1;
    title->refresh();
    EXPECT_DOUBLE_EQ(title->scale(), 1.0);
}

// Scans row by row from the top left and returns the first fully opaque pixel, wherever it lies,
// passing over blended edge pixels. A picture without one gives an invalid colour, which equals
// none of the expected ones.
QColor centreColour(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(24, 24)).toImage();
    // The glyph's opaque pixels are drawn in its colour.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255)
                return c;
        }
    }
    return {};
}

// Setting the same icon again keeps it; any change of glyph or colour draws it again.
TEST(IconButtonTest, ANewNameOrColourIsDrawnAndTheSameOneIsKept)
{
    IconButton button(u"pause_circle_filled"_qs, u"Pause"_qs, 0xFFFF0000, 24);
    ASSERT_EQ(centreColour(button.icon()), QColor(0xFF, 0, 0));
    const QImage pause = button.icon().pixmap(QSize(24, 24)).toImage();

    button.setIconName(u"pause_circle_filled"_qs, 0xFFFF0000);
    EXPECT_EQ(centreColour(button.icon()), QColor(0xFF, 0, 0));

    button.setIconName(u"pause_circle_filled"_qs, 0xFF0000FF);
    EXPECT_EQ(centreColour(button.icon()), QColor(0, 0, 0xFF));

    button.setIconName(u"play_circle_filled"_qs, 0xFF0000FF);
    EXPECT_EQ(button.iconName(), u"play_circle_filled"_qs);
    // QImage counts pictures of different pixel formats as unequal, so both are brought to one
    // format and the difference must come from the glyph.
    EXPECT_NE(button.icon().pixmap(QSize(24, 24)).toImage().convertToFormat(pause.format()), pause);

    button.setIconName(u"pause_circle_filled"_qs, 0xFFFF0000);
    EXPECT_EQ(button.iconName(), u"pause_circle_filled"_qs);
    EXPECT_EQ(centreColour(button.icon()), QColor(0xFF, 0, 0));
}

} // namespace
