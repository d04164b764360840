/*
 * Turns a progress value into the splash picture's opacities, scale, bar growth and offset, each
 * eased within its own interval; nothing is stored, so at() may be called for any t in any order.
 */
#include "splash_animation.h"

#include <algorithm>
#include <cmath>

namespace kelvoran {

namespace {

double evaluateCubic(double a, double b, double m)
{
    // One axis of the Bézier curve; its start point is 0, so the (1 - m) cubed term is gone.
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}

double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

double CubicCurve::transform(double t) const
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Bisection on x, as precise as a frame needs.
    double start = 0, end = 1;
    for (int i = 0; i < 64; ++i) {
        const double mid = (start + end) / 2;
        // a and c are the x values, so this searches for the m whose x is t; the result is y at
        // that m.
        const double estimate = evaluateCubic(a, c, mid);
        if (std::abs(t - estimate) < 0.001)
            return evaluateCubic(b, d, mid);
        if (estimate < t)
            start = mid;
        else
            end = mid;
    }
    return evaluateCubic(b, d, (start + end) / 2);
}

double intervalValue(double t, double begin, double end, const CubicCurve& curve)
{
    const double local = std::clamp((t - begin) / (end - begin), 0.0, 1.0);
    if (local == 0.0 || local == 1.0)
        return local;
    return curve.transform(local);
}

SplashFrame SplashFrame::at(double t)
{
    SplashFrame f;
    f.ballOpacity = intervalValue(t, 0, 0.25, CubicCurve::easeIn());
    f.ballScale = lerp(0.6, 1.0, intervalValue(t, 0, 0.35, CubicCurve::easeOutBack()));
    // Each bar starts 0.08 after the one before: bar 0 runs from 0.25 to 0.43, bar 3 from 0.49 to
    // 0.67.
    for (int i = 0; i < 4; ++i)
        f.bars[static_cast<std::size_t>(i)] = intervalValue(t, 0.25 + 0.08 * i, 0.43 + 0.08 * i, CubicCurve::easeOut());
    f.textOpacity = intervalValue(t, 0.55, 0.8, CubicCurve::easeIn());
    f.textSlide = lerp(18, 0, intervalValue(t, 0.55, 0.85, CubicCurve::easeOut()));
    f.sloganOpacity = intervalValue(t, 0.75, 1.0, CubicCurve::easeIn());
    return f;
}

} // namespace kelvoran
