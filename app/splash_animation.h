#pragma once

#include <array>

#include "kelvoran_app_export.h"

namespace kelvoran {

// A cubic Bézier easing curve through (0,0), (a,b), (c,d), (1,1).
struct KELVORAN_APP_EXPORT CubicCurve {
    double a, b, c, d;
    [[nodiscard]] double transform(double t) const;

    static CubicCurve easeIn() { return {0.42, 0.0, 1.0, 1.0}; }
    static CubicCurve easeOut() { return {0.0, 0.0, 0.58, 1.0}; }
    static CubicCurve easeOutBack() { return {0.175, 0.885, 0.32, 1.275}; }
};

// A curve applied on a sub-interval [begin, end] of the controller's run: 0 before, 1 after.
KELVORAN_APP_EXPORT double intervalValue(double t, double begin, double end, const CubicCurve& curve);

// The values of the splash picture at progress t (0 to 1) of its 2500 ms animation.
struct KELVORAN_APP_EXPORT SplashFrame {
    double ballOpacity = 0;
    double ballScale = 0.6;
    std::array<double, 4> bars{};
    double textOpacity = 0;
    double textSlide = 18;
    double sloganOpacity = 0;

    static SplashFrame at(double t);
};

inline constexpr int kSplashAnimationMs = 2500;
inline constexpr int kSplashHandOverMs = 3200;
inline constexpr int kPageFadeMs = 500;

} // namespace kelvoran
