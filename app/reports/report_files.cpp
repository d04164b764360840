/*
 * Names a report file, builds the CSV bytes and stores bytes in the first folder that takes them;
 * a failed write only moves the search on to the next folder.
 */
#include "reports/report_files.h"

#include <QFileInfo>

#include "core/file_io.h"

namespace kelvoran {

QString reportTimestamp(const QDateTime& localTime)
{
    // The quoted T is literal text, and hyphens separate the time because Windows file names
    // cannot hold a colon.
    return localTime.toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
}

QString reportFileName(const QString& prefix, const QDateTime& localTime, const QString& extension)
{
    return prefix + reportTimestamp(localTime) + extension;
}

QStringList reportFolderCandidates(const QString& dataFolder)
{
    QString base = qEnvironmentVariable("HOME");
    // An empty HOME counts as unset, so USERPROFILE is still tried.
    if (base.isEmpty())
        base = qEnvironmentVariable("USERPROFILE");
    QStringList folders;
    if (!base.isEmpty()) {
        folders.append(base + QStringLiteral("/Desktop"));
        folders.append(base + QStringLiteral("/Documents"));
    }
    folders.append(dataFolder);
    return folders;
}

std::optional<QString> writeReportFile(const QStringList& folders, const QString& fileName, const QByteArray& bytes)
{
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir())
            continue;
        const QString path = folder + u'/' + fileName;
        if (tryWriteFileAtomically(path, bytes))
            return path;
    }
    return std::nullopt;
}

QByteArray matchCsv(const QList<MatchEvent>& events, const std::function<QString(const QString&)>& displayTeam)
{
    QString text = QStringLiteral("Temps,Equipe,Joueur,Action\n");
    for (const MatchEvent& e : events) {
        // The event's team key goes through displayTeam first, so the row carries the callback's
        // text.
        text += e.toCsvRow(displayTeam(e.team));
        text += u'\n';
    }
    return text.toUtf8();
}

} // namespace kelvoran
