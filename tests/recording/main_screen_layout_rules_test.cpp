/*
 * Checks the rules that decide what the main screen shows: the app bar's actions, the body, the
 * content of the video area and the texts of its prompts. The functions are called with plain
 * conditions and no widget is built. The longer rule sets are tables, whose case name is printed
 * when a row fails. For a live match the limit lies between 699 and 700, and both sides of it are
 * tested.
 */
#include <gtest/gtest.h>

#include "recording/main_screen_layout_rules.h"

using namespace kelvoran;

namespace {

using A = AppBarAction;

} // namespace

TEST(MainScreenLayoutRules, AppBarActionsFollowModeWidthAndPeriods)
{
    // Fields a row leaves out keep the defaults of AppBarConditions, so a row names just what its
    // rule depends on.
    struct Case {
        const char* name;
        AppBarConditions conditions;
        QList<AppBarAction> expected;
    };
    // Lists are compared element by element, so the order of the actions counts too. PeriodBreak
    // stays while fewer than periodsCount - 1 breaks were taken: with 3 periods it is there after
    // one break and gone after two, with 2 periods it is gone after one.
    const QList<A> wideWithBreak = {A::About, A::ReturnHome, A::SaveToLibrary, A::AssociateVideo, A::VideoAnalysis,
                                    A::ExportCsv, A::ExportPdf, A::PeriodBreak, A::EndMatch};
    // PeriodRecap needs a seekable video and a break already taken. A width of 699 drops it even
    // when both hold.
    const QList<Case> cases = {
        {"idle", {.matchStarted = false, .windowWidth = 1280}, {A::About, A::ClearAll}},
        {"idle narrow", {.matchStarted = false, .windowWidth = 400}, {A::About, A::ClearAll}},
        {"live at 700", {.matchStarted = true, .windowWidth = 700}, wideWithBreak},
        {"live at 699", {.matchStarted = true, .windowWidth = 699}, {A::About, A::ReturnHome, A::EndMatch}},
        {"narrow hides the recap too",
         {.matchStarted = true, .windowWidth = 699, .videoSeekAvailable = true, .periodBreaksSoFar = 1, .periodsCount = 3},
         {A::About, A::ReturnHome, A::EndMatch}},
        {"two halves after the break",
         {.matchStarted = true, .windowWidth = 1280, .periodBreaksSoFar = 1, .periodsCount = 2},
         {A::About, A::ReturnHome, A::SaveToLibrary, A::AssociateVideo, A::VideoAnalysis, A::ExportCsv, A::ExportPdf,
          A::EndMatch}},
        {"three thirds after one break", {.matchStarted = true, .windowWidth = 1280, .periodBreaksSoFar = 1, .periodsCount = 3},
         wideWithBreak},
        {"three thirds after two breaks",
         {.matchStarted = true, .windowWidth = 1280, .periodBreaksSoFar = 2, .periodsCount = 3},
         {A::About, A::ReturnHome, A::SaveToLibrary, A::AssociateVideo, A::VideoAnalysis, A::ExportCsv, A::ExportPdf,
          A::EndMatch}},
        {"recap needs a break", {.matchStarted = true, .windowWidth = 1280, .videoSeekAvailable = true}, wideWithBreak},
        {"recap needs a seekable video", {.matchStarted = true, .windowWidth = 1280, .periodBreaksSoFar = 1, .periodsCount = 3},
         wideWithBreak},
        {"recap with both",
         {.matchStarted = true, .windowWidth = 1280, .videoSeekAvailable = true, .periodBreaksSoFar = 1, .periodsCount = 3},
         {A::About, A::ReturnHome, A::SaveToLibrary, A::AssociateVideo, A::VideoAnalysis, A::ExportCsv, A::ExportPdf,
          A::PeriodRecap, A::PeriodBreak, A::EndMatch}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleAppBarActions(c.conditions), c.expected) << c.name;
}

TEST(MainScreenLayoutRules, BodyByModeAndWidth)
{
    // Before the match starts, a width far below the limit still gives the setup page.
    EXPECT_EQ(mainBody(false, 300), MainBody::Setup);
    EXPECT_EQ(mainBody(true, 700), MainBody::Columns);
    EXPECT_EQ(mainBody(true, 699), MainBody::RotatePrompt);
}

TEST(MainScreenLayoutRules, VideoAreaFirstMatchingCaseWins)
{
    using V = VideoAreaContent;
    struct Case {
        const char* name;
        VideoAreaConditions conditions;
        VideoAreaContent expected;
    };
    // Rows set several conditions at once to fix the order of precedence: camera, then YouTube,
    // loading, an initialised player, the running clock and live mode. The file prompt is what
    // remains when none applies.
    const QList<Case> cases = {
        {"nothing chosen", {}, V::FilePrompt},
        {"camera first", {.cameraMode = true, .youtubeMode = true, .videoLoading = true}, V::CameraPanel},
        {"youtube without player", {.youtubeMode = true, .videoLoading = true, .clockRunning = true}, V::YoutubePrompt},
        {"youtube with player", {.youtubeMode = true, .hasYoutubePlayer = true}, V::YoutubePlayer},
        {"loading", {.videoLoading = true, .hasInitializedPlayer = true, .clockRunning = true}, V::Loading},
        {"clock mode", {.clockRunning = true, .liveMode = true}, V::ClockMode},
        {"stream prompt", {.liveMode = true}, V::StreamPrompt},
        {"player over the clock", {.hasInitializedPlayer = true, .clockRunning = true}, V::PlayerView},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoAreaContent(c.conditions), c.expected) << c.name;
}

TEST(MainScreenLayoutRules, PromptTexts)
{
    // A link of blanks counts as no link.
    EXPECT_EQ(youtubePromptText(QStringLiteral("  ")), QStringLiteral("Aucun lien YouTube configur\u00e9"));
    EXPECT_EQ(youtubePromptText(QStringLiteral("https://youtu.be/abc")), QStringLiteral("Pr\u00eat \u00e0 charger la vid\u00e9o"));
    EXPECT_EQ(streamPromptText(QStringLiteral(" \t")), QStringLiteral("Aucune URL configur\u00e9e"));
    // A configured address is itself the prompt, without the blanks around it.
    EXPECT_EQ(streamPromptText(QStringLiteral("  http://127.0.0.1/live.m3u8 ")), QStringLiteral("http://127.0.0.1/live.m3u8"));
}
