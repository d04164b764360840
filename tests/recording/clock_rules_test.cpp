/*
 * Checks the arithmetic and wording around period breaks: reading the typed length, moving the
 * clock, and naming and enabling the break button.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "recording/clock_rules.h"

using namespace kelvoran;
using namespace std::chrono_literals;

TEST(ClockRules, PeriodLengthIsTheTypedIntegerElseThirty)
{
    // Blanks around the number are ignored, but the rest must be one integer that fits an int;
    // otherwise 30 applies. Zero and negative values pass unchanged.
    const struct {
        const char16_t* typed;
        int minutes;
    } cases[] = {
        {u"20", 20}, {u" 25 ", 25}, {u"", 30}, {u"vingt", 30}, {u"20min", 30},
        {u"12.5", 30}, {u"0", 0}, {u"-5", -5}, {u"99999999999", 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(periodLengthMinutes(QString::fromUtf16(c.typed)), c.minutes) << QString::fromUtf16(c.typed).toStdString();
}

TEST(ClockRules, BreakMovesTheClockToTheNextPeriodStart)
{
    // The clock becomes (breaksBefore + 1) * length, so one earlier break at 20 minutes gives 40.
    const struct {
        int breaksBefore;
        int length;
        std::chrono::milliseconds clock;
    } cases[] = {
        {0, 20, 20min}, {1, 20, 40min}, {0, 30, 30min}, {0, 0, 0min}, {1, -5, -10min},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockAfterBreak(c.breaksBefore, c.length), c.clock) << c.breaksBefore << " " << c.length;
}

TEST(ClockRules, TitlesAndButtonLabels)
{
    EXPECT_EQ(periodBreakTitle(0), QStringLiteral("\u23F8\uFE0F MI-TEMPS"));
    EXPECT_EQ(periodBreakTitle(1), QStringLiteral("\u23F8\uFE0F MI-TEMPS 2"));
    // Numbering stops at 2: further breaks reuse the same title.
    EXPECT_EQ(periodBreakTitle(2), keys::laterPeriodBreak);

    // A break is available while breaks < periods - 1. The label is computed even when it is not.
    const struct {
        int periods;
        int breaks;
        const char16_t* label;
        bool available;
    } cases[] = {
        {2, 0, u"Mi-temps", true},
        {2, 1, u"Mi-temps", false},
        {3, 0, u"Fin tiers-temps 1", true},
        {3, 1, u"Fin tiers-temps 2", true},
        {3, 2, u"Fin tiers-temps 3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(periodBreakLabel(c.periods, c.breaks), QString::fromUtf16(c.label));
        EXPECT_EQ(periodBreakAvailable(c.periods, c.breaks), c.available);
    }
}
