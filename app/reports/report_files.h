#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Where and under which name the reports (PDF and CSV) are written, and the CSV text.
namespace kelvoran {

// The local time of the export in ISO-8601 form, ":" replaced by "-", no fraction:
// 2025-03-08T17-05-42.
KELVORAN_APP_EXPORT QString reportTimestamp(const QDateTime& localTime);
// prefix + timestamp + extension, e.g. "Stats_Match_" ... ".csv".
KELVORAN_APP_EXPORT QString reportFileName(const QString& prefix, const QDateTime& localTime, const QString& extension);

// The folders tried, in order: base/Desktop, base/Documents (base = HOME, else USERPROFILE;
// both skipped when neither is set), then the data folder.
KELVORAN_APP_EXPORT QStringList reportFolderCandidates(const QString& dataFolder);

// Writes the bytes into the first candidate folder that exists and accepts the write (an
// existing file of that name is replaced); no folder is created. The full path written, or
// none when every candidate failed.
KELVORAN_APP_EXPORT std::optional<QString> writeReportFile(const QStringList& folders, const QString& fileName,
                                                           const QByteArray& bytes);

// The CSV of the event list: header "Temps,Equipe,Joueur,Action", one line per event, every
// line ended by a line feed, UTF-8 without byte-order mark, nothing quoted.
KELVORAN_APP_EXPORT QByteArray matchCsv(const QList<MatchEvent>& events,
                                        const std::function<QString(const QString&)>& displayTeam);

} // namespace kelvoran
