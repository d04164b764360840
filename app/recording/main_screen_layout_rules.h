#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"

// What the main screen shows for a given state and window width: which app bar actions,
// which body, which content of the video area. Plain functions; the widgets follow them.
namespace kelvoran {

// The live layout (team panels, video, history) needs at least this window width.
inline constexpr int wideLayoutMinWidth = 700;

[[nodiscard]] inline bool isWideWindow(int windowWidth)
{
    return windowWidth >= wideLayoutMinWidth;
}

// The app bar's actions, in their order on the bar.
enum class AppBarAction {
    About,
    ClearAll,
    ReturnHome,
    SaveToLibrary,
    AssociateVideo,
    VideoAnalysis,
    ExportCsv,
    ExportPdf,
    PeriodRecap,
    PeriodBreak,
    EndMatch,
};

struct AppBarConditions {
    bool matchStarted = false;
    int windowWidth = 0;
    bool videoSeekAvailable = false;
    int periodBreaksSoFar = 0;
    int periodsCount = 2;
};

KELVORAN_APP_EXPORT QList<AppBarAction> visibleAppBarActions(const AppBarConditions& conditions);

enum class MainBody { Setup, Columns, RotatePrompt };

KELVORAN_APP_EXPORT MainBody mainBody(bool matchStarted, int windowWidth);

// The content of the video area; the first matching case wins.
enum class VideoAreaContent {
    CameraPanel,
    YoutubePrompt,
    YoutubePlayer,
    Loading,
    ClockMode,
    StreamPrompt,
    FilePrompt,
    PlayerView,
};

struct VideoAreaConditions {
    bool cameraMode = false;
    bool youtubeMode = false;
    bool hasYoutubePlayer = false;
    bool videoLoading = false;
    bool hasInitializedPlayer = false; // a file or stream player ready to show its picture
    bool clockRunning = false;
    bool liveMode = false;
};

KELVORAN_APP_EXPORT VideoAreaContent videoAreaContent(const VideoAreaConditions& conditions);

// "Prêt à charger la vidéo" once a link is typed, else "Aucun lien YouTube configuré".
KELVORAN_APP_EXPORT QString youtubePromptText(const QString& youtubeLink);
// The typed stream address, trimmed, or "Aucune URL configurée".
KELVORAN_APP_EXPORT QString streamPromptText(const QString& streamUrl);

} // namespace kelvoran
