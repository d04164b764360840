#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <optional>

#include "kelvoran_app_export.h"
#include "platform/service_registry.h"

class QWidget;

// Thin interfaces to what the platform provides. The host registers the real implementations;
// tests register fakes (tests/fakes). Each call may throw: a failure of the platform, or
// MissingServiceError when no implementation is registered.
namespace kelvoran {

// Picks one existing file, filtered by extensions (without dots). None when cancelled.
class KELVORAN_APP_EXPORT FilePicker : public PlatformService {
public:
    static constexpr const char* serviceName = "file_picker";
    virtual QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, QStringList extensions) = 0;
};

// Version and build number of the running application.
class KELVORAN_APP_EXPORT AppInfo : public PlatformService {
public:
    static constexpr const char* serviceName = "app_info";
    [[nodiscard]] virtual QString version() const = 0;
    [[nodiscard]] virtual QString buildNumber() const = 0;
};

// Hands files to the user with a subject and a text; the origin is where the request came from.
class KELVORAN_APP_EXPORT ShareSheet : public PlatformService {
public:
    static constexpr const char* serviceName = "share_sheet";
    virtual QCoro::Task<> shareFiles(QWidget* parent, QStringList paths, QString subject, QString text, QRect origin) = 0;
};

// Key-value preferences. Registered for completeness; the application logic never calls it.
class KELVORAN_APP_EXPORT KeyValuePreferences : public PlatformService {
public:
    static constexpr const char* serviceName = "preferences";
    [[nodiscard]] virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
};

// Speech recognition. Registered for completeness; voice tagging is off in this build.
class KELVORAN_APP_EXPORT SpeechRecognition : public PlatformService {
public:
    static constexpr const char* serviceName = "speech_recognition";
    [[nodiscard]] virtual bool isAvailable() const = 0;
};

// Opens a link in the user's browser (used by the embedded web view).
class KELVORAN_APP_EXPORT UrlOpener : public PlatformService {
public:
    static constexpr const char* serviceName = "url_opener";
    virtual QCoro::Task<bool> openUrl(QUrl url) = 0;
};

// The per-user application-support folder and the temporary folder.
class KELVORAN_APP_EXPORT StandardFolders : public PlatformService {
public:
    static constexpr const char* serviceName = "folders";
    // Throws when the platform has no such folder.
    virtual QCoro::Task<QString> applicationSupportDirectory() = 0;
    [[nodiscard]] virtual QString temporaryDirectory() const = 0;
};

} // namespace kelvoran
