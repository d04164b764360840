#include "library/exchange_file.h"

#include <QDir>
#include <QFileInfo>

namespace kelvoran {

namespace {

namespace bj = json::bj;

// File names are limited to 255 bytes; the prefix and the extension take 14 of them.
constexpr qsizetype kMaxFileFormLength = 200;

bool isFileNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

const QStringList& videoExtensions()
{
    static const QStringList extensions{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                        QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm"),
                                        QStringLiteral("wmv"), QStringLiteral("3gp")};
    return extensions;
}

bool flag(const SavedMatchRecord& record, std::string_view key)
{
    const bj::value* value = record.field(key);
    return value && value->is_bool() && value->get_bool();
}

// Clears the "audioNotePath" of every object of a list whose path lies outside the folder.
void clearForeignAudioPaths(bj::object& record, std::string_view listKey, const QString& audioFolder)
{
    bj::value* list = record.if_contains(listKey);
    if (!list || !list->is_array())
        return;
    for (bj::value& item : list->get_array()) {
        if (!item.is_object())
            continue;
        bj::value* path = item.get_object().if_contains("audioNotePath");
        if (!path || path->is_null())
            continue;
        const std::optional<QString> inside =
            path->is_string() ? resolvedPathInsideFolder(json::toQString(path->get_string()), audioFolder) : std::nullopt;
        // Kept in one spelling, so that every later comparison of paths sees the same file.
        if (inside)
            *path = json::toJsonString(*inside);
        else
            *path = nullptr;
    }
}

} // namespace

QString exchangeMatchName(const SavedMatchRecord& record)
{
    const QString label = record.label().value_or(QString()).trimmed();
    if (!label.isEmpty())
        return label;
    return record.text("homeName").value_or(QStringLiteral("Match")) + QStringLiteral("_vs_")
        + record.text("opponentName").value_or(QStringLiteral("Adversaire"));
}

QString exchangeFileForm(const QString& matchName)
{
    QString form;
    form.reserve(matchName.size());
    bool inRun = false;
    for (const QChar c : matchName) {
        if (isFileNameChar(c)) {
            form.append(c);
            inRun = false;
        } else if (!inRun) {
            form.append(u'_');
            inRun = true;
        }
    }
    return form.left(kMaxFileFormLength);
}

QString exchangeFilePath(const QString& folder, const SavedMatchRecord& record)
{
    return folder + QStringLiteral("/kelvoran_") + exchangeFileForm(exchangeMatchName(record)) + QStringLiteral(".json");
}

QStringList exchangeShareFiles(const QString& exchangeFile, const SavedMatchRecord& record)
{
    QStringList files{exchangeFile};
    if (flag(record, "isLiveMode") || flag(record, "isYoutubeMode"))
        return files;
    const QString video = record.text("lastLocalVideoPath").value_or(QString());
    if (video.isEmpty())
        return files;
    // The path may have come in with a received match: only a video file is ever attached.
    const QFileInfo info(video);
    if (info.isFile() && videoExtensions().contains(info.suffix().toLower()))
        files.append(video);
    return files;
}

bj::object prepareImportedRecord(bj::object record, const QString& id, const QString& savedAt, const QString& audioFolder)
{
    record.insert_or_assign("savedMatchId", json::toJsonString(id));
    record.insert_or_assign("savedAt", json::toJsonString(savedAt));
    clearForeignAudioPaths(record, "database", audioFolder);
    clearForeignAudioPaths(record, "sequences", audioFolder);
    // The sender's video path means nothing here, and may name a file of this machine that an
    // export would then send on; the user associates the received video instead.
    if (bj::value* video = record.if_contains("lastLocalVideoPath"))
        *video = nullptr;
    return record;
}

std::optional<QString> resolvedPathInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/';
    const QString cleaned = QDir::cleanPath(path);
    if (!cleaned.startsWith(base))
        return std::nullopt;
    // Links followed: a link inside the folder may point anywhere, and ".." after a link
    // climbs from where the link leads.
    const QFileInfo target(path);
    if (!target.exists() && !target.isSymLink())
        return cleaned;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = target.canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty() || !canonicalPath.startsWith(canonicalFolder + u'/'))
        return std::nullopt;
    return cleaned;
}

bool isPathInsideFolder(const QString& path, const QString& folder)
{
    return resolvedPathInsideFolder(path, folder).has_value();
}

} // namespace kelvoran
