/*
 * Turns match and video conditions into what the screen shows, through functions that keep no
 * state and depend on their arguments alone. Where several conditions hold at once, the order of
 * the tests decides.
 */
#include "recording/main_screen_layout_rules.h"

namespace kelvoran {

QList<AppBarAction> visibleAppBarActions(const AppBarConditions& c)
{
    QList<AppBarAction> actions{AppBarAction::About};
    if (!c.matchStarted) {
        actions.append(AppBarAction::ClearAll);
        return actions;
    }
    actions.append(AppBarAction::ReturnHome);
    // At a width of 700 the items below join the bar; at 699 a live match has About, ReturnHome
    // and EndMatch only.
    if (isWideWindow(c.windowWidth)) {
        actions.append({AppBarAction::SaveToLibrary, AppBarAction::AssociateVideo, AppBarAction::VideoAnalysis,
                        AppBarAction::ExportCsv, AppBarAction::ExportPdf});
        if (c.videoSeekAvailable && c.periodBreaksSoFar >= 1)
            actions.append(AppBarAction::PeriodRecap);
        // With two periods the break is offered at 0 breaks (0 < 1) and gone after the first (1 <
        // 1 fails).
        if (c.periodBreaksSoFar < c.periodsCount - 1)
            actions.append(AppBarAction::PeriodBreak);
    }
    actions.append(AppBarAction::EndMatch);
    return actions;
}

MainBody mainBody(bool matchStarted, int windowWidth)
{
    if (!matchStarted)
        return MainBody::Setup;
    return isWideWindow(windowWidth) ? MainBody::Columns : MainBody::RotatePrompt;
}

VideoAreaContent videoAreaContent(const VideoAreaConditions& c)
{
    if (c.cameraMode)
        return VideoAreaContent::CameraPanel;
    // Returns either way, so a loading or ready file player has no effect in this mode.
    if (c.youtubeMode)
        return c.hasYoutubePlayer ? VideoAreaContent::YoutubePlayer : VideoAreaContent::YoutubePrompt;
    if (c.videoLoading)
        return VideoAreaContent::Loading;
    if (c.hasInitializedPlayer)
        return VideoAreaContent::PlayerView;
    // Reached only without a ready player; a running clock then replaces both prompts below, live
    // mode included.
    if (c.clockRunning)
        return VideoAreaContent::ClockMode;
    if (c.liveMode)
        return VideoAreaContent::StreamPrompt;
    return VideoAreaContent::FilePrompt;
}

QString youtubePromptText(const QString& youtubeLink)
{
    // A link made of spaces alone counts as none; any other text passes without a check of its
    // form.
    return youtubeLink.trimmed().isEmpty() ? QStringLiteral("Aucun lien YouTube configur\u00e9")
                                           : QStringLiteral("Pr\u00eat \u00e0 charger la vid\u00e9o");
}

QString streamPromptText(const QString& streamUrl)
{
    const QString url = streamUrl.trimmed();
    return url.isEmpty() ? QStringLiteral("Aucune URL configur\u00e9e") : url;
}

} // namespace kelvoran
