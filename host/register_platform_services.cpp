#include "register_platform_services.h"

#include <platform/service_registry.h>

#include "services/desktop_url_opener.h"
#include "services/qt_audio_player.h"
#include "services/qt_audio_recorder.h"
#include "services/qt_app_info.h"
#include "services/qt_file_picker.h"
#include "services/qt_share_sheet.h"
#include "services/qt_standard_folders.h"
#include "services/qt_video_player_factory.h"
#include "services/settings_preferences.h"
#include "services/unavailable_speech_recognition.h"
#include "services/web_youtube_player_factory.h"

namespace kelvoran::host {

void registerPlatformServices(ServiceRegistry& registry)
{
    // Fixed order. Slot 3, the video back end of a framework outside this system, has no counterpart here.
    registry.registerService<AudioPlayerFactory>(std::make_shared<QtAudioPlayerFactory>());    // 1
    registry.registerService<FilePicker>(std::make_shared<QtFilePicker>());            // 2
    //  3. video back end: none
    registry.registerService<AppInfo>(std::make_shared<QtAppInfo>());                  // 4
    registry.registerService<AudioRecorderFactory>(std::make_shared<QtAudioRecorderFactory>()); // 5
    registry.registerService<ShareSheet>(std::make_shared<QtShareSheet>());            // 6
    registry.registerService<KeyValuePreferences>(std::make_shared<SettingsPreferences>()); // 7
    registry.registerService<SpeechRecognition>(std::make_shared<UnavailableSpeechRecognition>()); // 8
    registry.registerService<UrlOpener>(std::make_shared<DesktopUrlOpener>());         // 9
    registry.registerService<VideoPlayerFactory>(std::make_shared<QtVideoPlayerFactory>());   // 10
    registry.registerService<YoutubePlayerFactory>(std::make_shared<WebYoutubePlayerFactory>()); // 11
    // The standard folders come last: every platform has them, so they take no numbered slot.
    registry.registerService<StandardFolders>(std::make_shared<QtStandardFolders>());
}

} // namespace kelvoran::host
