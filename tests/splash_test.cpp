/*
 * Checks the splash from its drawing values up to its hand-over to the application. The animation
 * tests sample frames and easing curves as pure functions of progress from 0 to 1, without a
 * window. The screen tests give the splash a factory for the next page and count its calls: skip
 * button, timer and direct call must together produce one page at most. They run on real time, so
 * they wait with generous limits.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include "qjx_stats_app.h"
#include "splash_animation.h"
#include "splash_screen.h"
#include "support/test_support.h"
#include "ui/navigator.h"

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(SplashAnimation, IntervalsAndCurves)
{
    const SplashFrame start = SplashFrame::at(0);
    EXPECT_DOUBLE_EQ(start.ballOpacity, 0);
    EXPECT_DOUBLE_EQ(start.ballScale, 0.6);
    EXPECT_DOUBLE_EQ(start.textSlide, 18);

    // The wordmark is opaque from 80 % (2.0 s) and in place from 85 % (2.125 s).
    EXPECT_DOUBLE_EQ(SplashFrame::at(0.8).textOpacity, 1);
    // Sampling just before the limit shows that the value is still moving there and did not arrive
    // early.
    EXPECT_LT(SplashFrame::at(0.79).textOpacity, 1);
    EXPECT_DOUBLE_EQ(SplashFrame::at(0.85).textSlide, 0);
    EXPECT_GT(SplashFrame::at(0.84).textSlide, 0);
    // The slogan is complete only at the end.
    EXPECT_LT(SplashFrame::at(0.99).sloganOpacity, 1);
    EXPECT_DOUBLE_EQ(SplashFrame::at(1).sloganOpacity, 1);

    // Bar i grows over [0.25 + 0.08 i, 0.43 + 0.08 i].
    for (int i = 0; i < 4; ++i) {
        // The last bar, i = 3, runs from 0.49 to 0.67.
        const double begin = 0.25 + 0.08 * i;
        EXPECT_DOUBLE_EQ(SplashFrame::at(begin).bars[static_cast<std::size_t>(i)], 0);
        EXPECT_DOUBLE_EQ(SplashFrame::at(begin + 0.18).bars[static_cast<std::size_t>(i)], 1);
    }
    // The ball overshoots its final size before settling ("back" curve).
    double maxScale = 0;
    // Adding 0.005 repeatedly gathers rounding error and may miss 0.35 itself, so the final size
    // is checked on its own below.
    for (double t = 0; t <= 0.35; t += 0.005)
        maxScale = std::max(maxScale, SplashFrame::at(t).ballScale);
    EXPECT_GT(maxScale, 1.0);
    EXPECT_DOUBLE_EQ(SplashFrame::at(0.35).ballScale, 1.0);
}

TEST(SplashAnimation, EaseCurvesAreMonotonicAndBounded)
{
    for (const CubicCurve& curve : {CubicCurve::easeIn(), CubicCurve::easeOut()}) {
        double last = 0;
        for (int i = 1; i <= 100; ++i) {
            const double v = curve.transform(i / 100.0);
            // The small tolerance accepts a tiny dip between neighbouring samples from numerical
            // error.
            EXPECT_GE(v, last - 1e-3);
            EXPECT_LE(v, 1.0 + 1e-9);
            last = v;
        }
    }
    // Ease-in starts slowly, ease-out fast.
    EXPECT_LT(CubicCurve::easeIn().transform(0.25), 0.25);
    EXPECT_GT(CubicCurve::easeOut().transform(0.25), 0.25);
}

namespace {

struct Counter {
    int made = 0;
};

} // namespace

TEST(SplashScreen, SkipTwiceHandsOverOnce)
{
    Navigator navigator;
    navigator.resize(800, 600);
    Counter counter;
    auto* splash = new SplashScreen([&] {
        ++counter.made;
        return new QWidget();
    });
    navigator.setRoot(splash);
    navigator.show();
    // Becomes null when the splash is deleted, which a raw pointer could not show.
    QPointer<SplashScreen> guard(splash);

    EXPECT_EQ(splash->skipButton()->text(), QStringLiteral("Passer  \u203a"));
    QTest::mouseClick(splash->skipButton(), Qt::LeftButton);
    QTest::mouseClick(splash->skipButton(), Qt::LeftButton);
    // A third attempt, past the button, while the fade may still be running.
    splash->goToApp();
    EXPECT_EQ(counter.made, 1);
    // The fade takes 500 ms, then the splash leaves the stack for good.
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, 3000));
    // The new page has taken the place of the splash and does not lie on top of it.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(counter.made, 1);
}

TEST(SplashScreen, TimerHandsOverAfterThreeSecondsWithoutInput)
{
    Navigator navigator;
    Counter counter;
    QElapsedTimer clock;
    qint64 handedOverAt = -1;
    // Started before the splash exists, so the measured time cannot be shorter than the splash's
    // own wait.
    clock.start();
    auto* splash = new SplashScreen([&] {
        ++counter.made;
        handedOverAt = clock.elapsed();
        return new QWidget();
    });
    navigator.setRoot(splash);
    navigator.show();
    QPointer<SplashScreen> guard(splash);
    // The animation completes on its own, before any hand-over.
    ASSERT_TRUE(waitUntil([&] { return guard && splash->progress() == 1.0; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return counter.made == 1; }, 10000));
    // Only the lower limit is checked, as a slow machine may hand over later.
    EXPECT_GE(handedOverAt, kSplashHandOverMs);
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, 10000));
    EXPECT_EQ(counter.made, 1);
}

TEST(SplashScreen, DetachedSplashDoesNotNavigate)
{
    Counter counter;
    SplashScreen splash([&] {
        ++counter.made;
        return new QWidget();
    });
    // This splash was never given to a navigator, so the call has to return before it builds a
    // page or marks itself as done.
    splash.goToApp();
    EXPECT_EQ(counter.made, 0);
    EXPECT_FALSE(splash.hasNavigated());
}
