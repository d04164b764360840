#include "library/match_library.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <vector>
#include <stdexcept>

#include "core/file_io.h"
#include "core/free_memory.h"
#include "core/latest_job_worker.h"
#include "core/parallel_for.h"
#include "library/listing_index.h"
#include "library/match_snapshot.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// What the last listing kept of each file: the identity of the file when it was read and the
// summary of its record (no bytes). A file is read again as soon as its identity differs, so a
// listing always shows what the files hold now.
struct ListedFile {
    FileIdentity identity;
    qint64 listedAtNs = 0;
    std::optional<SavedMatchRecord> record;
};

struct ListingCache {
    // The data folder whose files are known; another one starts from its own index.
    QString dataFolder;
    QHash<QString, ListedFile> files; // by path
    // The index file does not hold what `files` knows (a change, or a write that failed).
    bool indexOutdated = false;
};

ListingCache& listingCache()
{
    static ListingCache cache;
    return cache;
}

QMutex& listingCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

// What the index of an earlier run says, by path: trusted only as far as stillTheSame goes.
QHash<QString, ListedFile> loadListingIndex(const QString& dataFolder, const QString& folder)
{
    QHash<QString, ListedFile> files;
    const auto bytes = readWholeFile(listingIndexPath(dataFolder));
    if (!bytes)
        return files;
    const QHash<QString, IndexedFile> indexed = decodeListingIndex(*bytes, folder);
    files.reserve(indexed.size());
    for (auto it = indexed.cbegin(); it != indexed.cend(); ++it)
        files.insert(it.value().record.filePath(), ListedFile{it.value().identity, it.value().listedAtNs, it.value().record});
    return files;
}

// A failed write only costs the next run its head start: the listing goes on, and the index
// file, written atomically, is the old one or the new one, never a broken one.
bool saveListingIndex(const QString& dataFolder, const QHash<QString, ListedFile>& files)
{
    try {
        QHash<QString, IndexedFile> indexed;
        indexed.reserve(files.size());
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.value().record)
                indexed.insert(QFileInfo(it.key()).fileName(), IndexedFile{it.value().identity, it.value().listedAtNs, *it.value().record});
        }
        writeFileAtomically(listingIndexPath(dataFolder), encodeListingIndex(indexed));
        return true;
    } catch (const std::exception& error) {
        qInfo().noquote() << QStringLiteral("Index de la biblioth\u00e8que non enregistr\u00e9 : ") + QString::fromStdString(error.what());
        return false;
    }
}

// More files read in one listing (or indexed in one write) than this leave enough freed
// memory behind to be worth handing back.
constexpr std::size_t kReadsMakingABurst = 64;

// Writes the index on a thread of its own: encoding and syncing it is no part of what the
// listing shows, and the first listing of a large library would otherwise wait for it. Only the
// newest index waiting is kept, so an older one never lands after a newer one. A failed write
// marks the index outdated, and the next listing of that folder hands it over again.
class ListingIndexWriter {
public:
    void submit(const QString& dataFolder, const QHash<QString, ListedFile>& files) { worker_.submit(Job{dataFolder, files}); }
    void flush() { worker_.flush(); }

private:
    struct Job {
        QString dataFolder;
        QHash<QString, ListedFile> files;
    };

    static void write(Job& job)
    {
        const bool large = job.files.size() >= qsizetype(kReadsMakingABurst);
        if (!saveListingIndex(job.dataFolder, job.files)) {
            const QMutexLocker cacheLock(&listingCacheMutex());
            if (listingCache().dataFolder == job.dataFolder)
                listingCache().indexOutdated = true;
        }
        job = Job{};
        // The encoded index of a large library is megabytes that are not needed any more.
        if (large)
            handBackFreeMemory();
    }

    LatestJobWorker<Job> worker_{&ListingIndexWriter::write};
};

ListingIndexWriter& listingIndexWriter()
{
    static ListingIndexWriter writer;
    return writer;
}

// A file changed within the clock's granularity of the moment it was read may change again
// without its time moving on: such a file is trusted only once it has stayed still this long.
constexpr qint64 kSettledNs = 2'000'000'000LL;

bool stillTheSame(const ListedFile& known, const FileIdentity& now)
{
    return known.identity == now && now.modifiedNs + kSettledNs < known.listedAtNs;
}

bool nameTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void logListingError(const QString& error)
{
    qWarning().noquote() << QStringLiteral("Lecture biblioth\u00e8que \u00e9chou\u00e9e : ") + error;
}

} // namespace

MatchLibrary::MatchLibrary(const QString& dataFolder) : dataFolder_(dataFolder) {}

QString MatchLibrary::folder() const
{
    const QString path = dataFolder_ + QStringLiteral("/saved_matches");
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString MatchLibrary::fileOf(const QString& id) const
{
    return folder() + u'/' + id + QStringLiteral(".json");
}

bool MatchLibrary::isValidId(const QString& id)
{
    // One name inside the folder: never a path, never "." or "..", never hidden (the
    // temporary files of writes are), and short enough for a file name with ".json".
    if (id.isEmpty() || id.startsWith(u'.') || id.contains(u'/') || id.contains(QChar(u'\0')))
        return false;
    return id.toUtf8().size() + 5 <= 255;
}

QString MatchLibrary::newId(qint64 nowMs) const
{
    // Two saves within one millisecond must not share a file.
    QString id = QStringLiteral("match_") + QString::number(nowMs);
    while (nameTaken(fileOf(id)))
        id = QStringLiteral("match_") + QString::number(++nowMs);
    return id;
}

QString MatchLibrary::save(const bj::object& snapshot, const std::optional<QString>& id, const QDateTime& now) const
{
    // An id that cannot name a file of the folder gets a new one: the match is saved either way.
    const QString recordId = id && isValidId(*id) ? *id : newId(now.toMSecsSinceEpoch());
    const QString path = fileOf(recordId);

    bj::value label(nullptr);
    std::optional<QString> createdAt;
    if (QFileInfo::exists(path)) {
        if (const auto bytes = readWholeFile(path)) {
            if (auto earlier = SavedMatchRecord::fromBytes(*bytes)) {
                if (auto text = earlier->label())
                    label = json::toJsonString(*text);
                createdAt = earlier->text("createdAt");
            }
        }
    }

    bj::object record = snapshot;
    record.insert_or_assign("savedMatchId", json::toJsonString(recordId));
    record.insert_or_assign("label", std::move(label));
    record.insert_or_assign("createdAt", json::toJsonString(createdAt.value_or(isoLocalTimestamp(now))));
    writeFileAtomically(path, json::serialize(record));
    return recordId;
}

void MatchLibrary::writeRecord(const QString& id, const bj::object& record) const
{
    if (!isValidId(id))
        throw std::runtime_error("invalid match id: " + id.toStdString());
    writeFileAtomically(fileOf(id), json::serialize(record));
}

QList<SavedMatchRecord> MatchLibrary::list() const
{
    QList<SavedMatchRecord> records;
    const QDir dir(folder());
    if (!dir.exists()) {
        logListingError(QStringLiteral("dossier introuvable ") + dir.path());
        return records;
    }
    // Every kind of entry is looked at; only regular files (or links to one) are read.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    records.reserve(names.size());
    {
        const QMutexLocker lock(&listingCacheMutex());
        ListingCache& cache = listingCache();
        // What was decoded or read only to be summarised is handed back once the listing is done.
        bool burst = false;
        if (cache.dataFolder != dataFolder_) {
            cache.files = loadListingIndex(dataFolder_, dir.path());
            burst = true;
            cache.dataFolder = dataFolder_;
            cache.indexOutdated = false;
        }
        bool changed = false;
        // In the order of the names: what the index or the last listing knew, or a file to read.
        std::vector<std::pair<QString, ListedFile>> listed;
        listed.reserve(static_cast<std::size_t>(names.size()));
        std::vector<std::size_t> toRead;
        const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000LL;
        for (const QString& name : names) {
            if (!name.endsWith(QStringLiteral(".json"), Qt::CaseSensitive))
                continue;
            QString path = dir.filePath(name);
            const auto identity = regularFileIdentity(path);
            if (!identity)
                continue;
            ListedFile known = cache.files.take(path);
            if (!stillTheSame(known, *identity)) {
                changed = changed || known.record.has_value();
                known = ListedFile();
                known.identity = *identity;
                known.listedAtNs = nowNs;
                toRead.push_back(listed.size());
            }
            listed.emplace_back(std::move(path), std::move(known));
        }
        // The files to read are read and checked side by side: on a first listing that is every
        // file of the library, each parsed whole so that a broken one is left out.
        forEachInParallel(toRead.size(), [&](std::size_t i) {
            auto& [path, file] = listed[toRead[i]];
            if (const auto bytes = readWholeFile(path))
                file.record = SavedMatchRecord::fromFile(path, *bytes);
        });
        QHash<QString, ListedFile> seen;
        seen.reserve(static_cast<qsizetype>(listed.size()));
        for (std::size_t i : toRead)
            changed = changed || listed[i].second.record.has_value();
        for (auto& [path, file] : listed) {
            if (file.record)
                records.append(*file.record);
            seen.insert(std::move(path), std::move(file));
        }
        // Only the files of the folder listed last stay known.
        for (const ListedFile& gone : std::as_const(cache.files))
            changed = changed || gone.record;
        cache.files = std::move(seen);
        if (burst || toRead.size() >= kReadsMakingABurst)
            handBackFreeMemory();
        if (changed || cache.indexOutdated) {
            listingIndexWriter().submit(dataFolder_, cache.files);
            cache.indexOutdated = false;
        }
    }

    // The sort key: "savedAt", else "createdAt", else the empty text. A key of another type
    // leaves the list in the order read.
    QList<std::pair<QString, qsizetype>> keyed;
    keyed.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const bj::value* key = records[i].field("savedAt");
        if (!key || key->is_null())
            key = records[i].field("createdAt");
        if (key && !key->is_null() && !key->is_string()) {
            logListingError(QStringLiteral("date d'enregistrement illisible"));
            return records;
        }
        keyed.append({key && key->is_string() ? json::toQString(key->get_string()) : QString(), i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<SavedMatchRecord> sorted;
    sorted.reserve(records.size());
    for (const auto& [key, index] : keyed)
        sorted.append(std::move(records[index]));
    return sorted;
}

QStringList MatchLibrary::audioNotePaths() const
{
    const QDir dir(folder());
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    names.removeIf([](const QString& name) { return !name.endsWith(QStringLiteral(".json"), Qt::CaseSensitive); });
    std::vector<QStringList> found(static_cast<std::size_t>(names.size()));
    forEachInParallel(found.size(), [&](std::size_t i) {
        if (const auto bytes = readWholeFile(dir.filePath(names[static_cast<qsizetype>(i)])))
            found[i] = audioNotePathsIn(*bytes);
    });
    QStringList paths;
    for (const QStringList& named : found)
        paths += named;
    return paths;
}

void MatchLibrary::flushListingIndex()
{
    listingIndexWriter().flush();
}

void MatchLibrary::clearListingCache()
{
    // A new run starts from what the last one left on disk.
    flushListingIndex();
    const QMutexLocker lock(&listingCacheMutex());
    listingCache() = ListingCache();
}

bool MatchLibrary::rename(const QString& id, const QString& label) const
{
    try {
        if (!isValidId(id))
            throw std::runtime_error("invalid match id: " + id.toStdString());
        const QString path = fileOf(id);
        if (!nameTaken(path))
            return false;
        QString error;
        const auto bytes = readWholeFile(path, &error);
        if (!bytes)
            throw std::runtime_error(error.toStdString());
        bj::value value = json::parse(*bytes);
        if (!value.is_object())
            throw json::JsonError("expected an object");
        value.get_object().insert_or_assign("label", json::toJsonString(label));
        writeFileAtomically(path, json::serialize(value));
        return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Renommage match \u00e9chou\u00e9 : ") + QString::fromStdString(error.what());
        return false;
    }
}

bool MatchLibrary::remove(const QString& id) const
{
    try {
        if (!isValidId(id))
            throw std::runtime_error("invalid match id: " + id.toStdString());
        removeFileDurably(fileOf(id));
        return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Suppression match \u00e9chou\u00e9e : ") + QString::fromStdString(error.what());
        return false;
    }
}

std::optional<SavedMatchRecord> findDuplicate(const QList<SavedMatchRecord>& records, const QString& homeDisplayName,
                                              const QString& awayDisplayName)
{
    if (homeDisplayName.isEmpty() || awayDisplayName.isEmpty())
        return std::nullopt;
    const QString home = homeDisplayName.toLower();
    const QString away = awayDisplayName.toLower();
    for (const SavedMatchRecord& record : records) {
        if (record.text("homeName").value_or(QString()).toLower() == home
            && record.text("opponentName").value_or(QString()).toLower() == away)
            return record;
    }
    return std::nullopt;
}

QStringList audioNotePathsIn(const QByteArray& matchFile)
{
    // Most matches carry no note: their bytes never hold the key, unless it was written with
    // escapes, which only a parse can undo.
    if (!matchFile.contains("audioNotePath") && !matchFile.contains("\\u"))
        return {};
    bj::value value;
    try {
        value = json::parse(matchFile);
    } catch (const json::JsonError&) {
        return {};
    }
    QStringList paths;
    if (!value.is_object())
        return paths;
    for (const char* list : {"database", "sequences"}) {
        const bj::value* items = value.get_object().if_contains(list);
        if (!items || !items->is_array())
            continue;
        for (const bj::value& item : items->get_array()) {
            const bj::value* path = item.is_object() ? item.get_object().if_contains("audioNotePath") : nullptr;
            if (path && path->is_string())
                paths.append(json::toQString(path->get_string()));
        }
    }
    return paths;
}

QString formatSavedDate(const std::optional<QString>& iso)
{
    if (!iso)
        return {};
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?)?"
        "(Z|z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const auto match = pattern.match(iso->trimmed());
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QString fraction = (match.captured(7) + QStringLiteral("000")).left(3);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime moment;
    const QString zone = match.captured(8);
    if (zone.isEmpty()) {
        moment = QDateTime(date, time);
    } else {
        int offsetSeconds = 0;
        if (zone != QStringLiteral("Z") && zone != QStringLiteral("z")) {
            const QString digits = zone.mid(1).remove(u':');
            offsetSeconds = digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60;
            if (zone.startsWith(u'-'))
                offsetSeconds = -offsetSeconds;
        }
        moment = QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
    }
    if (!moment.isValid())
        return {};
    static const char16_t* const months[] = {u"janv.", u"f\u00e9vr.", u"mars", u"avr.", u"mai", u"juin",
                                             u"juil.", u"ao\u00fbt", u"sept.", u"oct.", u"nov.", u"d\u00e9c."};
    const QDate d = moment.date();
    const QTime t = moment.time();
    return QString::number(d.day()) + u' ' + QString::fromUtf16(months[d.month() - 1]) + u' ' + QString::number(d.year())
        + QStringLiteral(", ") + QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QChar(u'0')).arg(t.minute(), 2, 10, QChar(u'0'));
}

} // namespace kelvoran
