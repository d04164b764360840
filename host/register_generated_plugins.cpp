#include "register_generated_plugins.h"

#include <platform/service_registry.h>

#include "services/desktop_url_opener.h"
#include "services/qt_app_info.h"
#include "services/qt_file_picker.h"
#include "services/qt_share_sheet.h"
#include "services/qt_standard_folders.h"
#include "services/qt_video_player_factory.h"
#include "services/settings_preferences.h"
#include "services/unavailable_speech_recognition.h"
#include "services/web_youtube_player_factory.h"

namespace kelvoran::host {

void registerGeneratedPlugins(ServiceRegistry& registry)
{
    // Fixed order. Slots without an implementation on this desktop yet are marked; the
    // media-kit back end is never called by the logic and has no counterpart here.
    //  1. audio player: comes with the voice notes
    registry.registerService<FilePicker>(std::make_shared<QtFilePicker>());            // 2
    //  3. media-kit video back end: none
    registry.registerService<AppInfo>(std::make_shared<QtAppInfo>());                  // 4
    //  5. audio recorder: comes with the voice notes
    registry.registerService<ShareSheet>(std::make_shared<QtShareSheet>());            // 6
    registry.registerService<KeyValuePreferences>(std::make_shared<SettingsPreferences>()); // 7
    registry.registerService<SpeechRecognition>(std::make_shared<UnavailableSpeechRecognition>()); // 8
    registry.registerService<UrlOpener>(std::make_shared<DesktopUrlOpener>());         // 9
    registry.registerService<VideoPlayerFactory>(std::make_shared<QtVideoPlayerFactory>());   // 10
    registry.registerService<YoutubePlayerFactory>(std::make_shared<WebYoutubePlayerFactory>()); // 11
    // The standard folders are part of the language run time's reach, not of the plug-in list.
    registry.registerService<StandardFolders>(std::make_shared<QtStandardFolders>());
}

} // namespace kelvoran::host
