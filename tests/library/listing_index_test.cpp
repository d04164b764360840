#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include "core/file_io.h"
#include "library/listing_index.h"
#include "library/match_library.h"
#include "support/disk_faults.h"
#include "support/qt_printers.h"
#include "support/test_files.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

constexpr qint64 kSecondNs = 1'000'000'000LL;

QByteArray recordBytes(const QString& id, const QString& label, int events = 1)
{
    QByteArray database;
    for (int i = 0; i < events; ++i)
        database += QByteArray(i ? "," : "") + R"({"timestampMs":1000,"team":"HOME","playerNumber":9,"actionTitle":"x"})";
    return R"({"version":2,"savedAt":"2026-03-0)" + id.right(1).toUtf8() + R"(T09:00:00","homeName":"Mervaux","opponentName":"Orvanne","database":[)"
        + database + R"(],"savedMatchId":")" + id.toUtf8() + R"(","label":")" + label.toUtf8() + R"(","createdAt":"2026-01-01T00:00:00"})";
}

void setModifiedNs(const QString& path, qint64 ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / kSecondNs), long(ns % kSecondNs)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A library written an hour ago: a file changed in the last two seconds is always read again,
// so only an older one can be taken from the index.
struct Library {
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/saved_matches");
    const qint64 anHourAgo = (QDateTime::currentMSecsSinceEpoch() - 3'600'000) * 1'000'000LL + 123'456'789;

    Library()
    {
        MatchLibrary::clearListingCache();
        QDir().mkpath(folder);
        for (const char* id : {"match_1", "match_2", "match_3"})
            write(QString::fromLatin1(id), QStringLiteral("AAAA"));
    }
    ~Library() { MatchLibrary::clearListingCache(); }

    QString path(const QString& id) const { return folder + u'/' + id + QStringLiteral(".json"); }
    void write(const QString& id, const QString& label, int events = 1, qint64 ns = 0)
    {
        writeTestFile(path(id), recordBytes(id, label, events));
        setModifiedNs(path(id), ns ? ns : anHourAgo);
    }
    // The index as the last listing left it: its write has landed first.
    QString indexPath() const
    {
        MatchLibrary::flushListingIndex();
        return listingIndexPath(dir.path());
    }
    QHash<QString, IndexedFile> index() const
    {
        return decodeListingIndex(readWholeFile(indexPath()).value_or(QByteArray()), folder);
    }

    // What a listing shows: "id:label:events", newest first.
    QStringList list() const
    {
        QStringList shown;
        for (const SavedMatchRecord& record : MatchLibrary(dir.path()).list())
            shown.append(record.libraryId().value_or(QString()) + u':' + record.label().value_or(QString()) + u':'
                         + QString::number(record.eventCount()));
        return shown;
    }
    // The first listing of a new run: nothing listed in this process, the index on disk.
    QStringList listInNewRun() const
    {
        MatchLibrary::clearListingCache();
        return list();
    }
};

const QStringList untouched{QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:AAAA:1"), QStringLiteral("match_1:AAAA:1")};

} // namespace

// Whatever happened to the files between two runs, the next run's first listing shows them as
// they are now, and its index then names exactly the records listed.
TEST(ListingIndex, TheNextRunShowsWhatIsOnDiskNow)
{
    struct Case {
        const char* name;
        std::function<void(Library&)> change;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"nothing changed", [](Library&) {}, untouched},
        {"a rewrite of the same size with a new modification time",
         [](Library& l) { l.write(QStringLiteral("match_2"), QStringLiteral("BBBB"), 1, l.anHourAgo + kSecondNs); },
         {QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:BBBB:1"), QStringLiteral("match_1:AAAA:1")}},
        {"a rewrite of another size",
         [](Library& l) { l.write(QStringLiteral("match_2"), QStringLiteral("AAAA"), 3); },
         {QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:AAAA:3"), QStringLiteral("match_1:AAAA:1")}},
        {"a rewrite of the same size whose modification time was put back",
         [](Library& l) { l.write(QStringLiteral("match_2"), QStringLiteral("BBBB")); },
         {QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:BBBB:1"), QStringLiteral("match_1:AAAA:1")}},
        {"a removed file", [](Library& l) { ASSERT_TRUE(QFile::remove(l.path(QStringLiteral("match_2")))); },
         {QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_1:AAAA:1")}},
        {"a new file", [](Library& l) { l.write(QStringLiteral("match_4"), QStringLiteral("CCCC")); },
         {QStringLiteral("match_4:CCCC:1"), QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:AAAA:1"),
          QStringLiteral("match_1:AAAA:1")}},
        {"a file the reader now refuses, same size and time",
         [](Library& l) {
             const QString path = l.path(QStringLiteral("match_2"));
             const qint64 size = QFileInfo(path).size();
             writeTestFile(path, QByteArray(size, '{'));
             setModifiedNs(path, l.anHourAgo);
         },
         {QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_1:AAAA:1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        ASSERT_EQ(library.list(), untouched);
        ASSERT_EQ(library.index().size(), 3);
        c.change(library);
        EXPECT_EQ(library.listInNewRun(), c.expected);

        QStringList indexed;
        for (const IndexedFile& file : library.index())
            indexed.append(file.record.libraryId().value_or(QString()) + u':' + file.record.label().value_or(QString()) + u':'
                           + QString::number(file.record.eventCount()));
        indexed.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(indexed, expected);
        // The same once more, from the index just written.
        EXPECT_EQ(library.listInNewRun(), c.expected);
    }
}

// An index in good standing is used as it is (the first case, which also shows that a summary
// is taken from it); any doubt about it means the files are read again.
TEST(ListingIndex, AnIndexInDoubtIsNotUsed)
{
    const auto forged = [](const Library& l, const std::function<void(IndexedFile&)>& change = {}) {
        QHash<QString, IndexedFile> files = l.index();
        IndexedFile& file = files[QStringLiteral("match_2.json")];
        json::bj::object summary = *file.record.summary();
        summary["label"] = "FORGED";
        file.record = SavedMatchRecord::fromSummary(file.record.filePath(), summary, file.record.eventCount());
        if (change)
            change(file);
        return encodeListingIndex(files);
    };
    const auto otherFormat = [&](const Library& l) {
        QByteArray bytes = forged(l);
        bytes.replace("\"format\":1", "\"format\":2");
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<QByteArray(const Library&)> index;
        QString shown;
    };
    const QList<Case> cases = {
        {"in good standing", [&](const Library& l) { return forged(l); }, QStringLiteral("FORGED")},
        {"another format version", otherFormat, QStringLiteral("AAAA")},
        {"truncated", [&](const Library& l) { const QByteArray b = forged(l); return b.left(b.size() - 40); }, QStringLiteral("AAAA")},
        {"not JSON", [](const Library&) { return QByteArray("\x00\xff{{", 4); }, QStringLiteral("AAAA")},
        {"a list", [](const Library&) { return QByteArray("[]"); }, QStringLiteral("AAAA")},
        {"another size", [&](const Library& l) { return forged(l, [](IndexedFile& f) { ++f.identity.size; }); }, QStringLiteral("AAAA")},
        {"another modification time",
         [&](const Library& l) { return forged(l, [](IndexedFile& f) { ++f.identity.modifiedNs; }); }, QStringLiteral("AAAA")},
        {"another change time", [&](const Library& l) { return forged(l, [](IndexedFile& f) { ++f.identity.changedNs; }); },
         QStringLiteral("AAAA")},
        {"read too soon after a change",
         [&](const Library& l) { return forged(l, [&](IndexedFile& f) { f.listedAtNs = f.identity.modifiedNs + 1; }); },
         QStringLiteral("AAAA")},
        {"a summary holding more than a summary",
         [&](const Library& l) {
             QByteArray bytes = forged(l);
             bytes.replace("\"label\":\"FORGED\"", "\"label\":\"FORGED\",\"database\":[1]");
             return bytes;
         },
         QStringLiteral("AAAA")},
        {"a number its writer could not write back",
         [&](const Library& l) {
             QByteArray bytes = forged(l);
             bytes.replace("\"label\":\"FORGED\"", "\"label\":\"FORGED\",\"homeScore\":1e999");
             return bytes;
         },
         QStringLiteral("AAAA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        ASSERT_EQ(library.list(), untouched);
        writeTestFile(library.indexPath(), c.index(library));
        const QStringList shown = library.listInNewRun();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[1], QStringLiteral("match_2:") + c.shown + QStringLiteral(":1"));
        // An index in doubt is replaced by what the files hold.
        if (c.shown != QStringLiteral("FORGED")) {
            EXPECT_EQ(library.index().value(QStringLiteral("match_2.json")).record.label(), QStringLiteral("AAAA"));
            EXPECT_EQ(library.index().size(), 3);
        }
    }
}

// The index is only a head start: when it can't be written the listing is still right, the
// index already there stays whole, and the next run still sees the change.
TEST(ListingIndex, AFailedIndexWriteLeavesTheListingRight)
{
    for (const bool earlierIndex : {true, false}) {
        SCOPED_TRACE(earlierIndex ? "with an index" : "without an index");
        Library library;
        if (earlierIndex) {
            ASSERT_EQ(library.list(), untouched);
        }
        const std::optional<QByteArray> before = readWholeFile(library.indexPath());
        library.write(QStringLiteral("match_2"), QStringLiteral("AAAA"), 2);
        const QStringList changed{QStringLiteral("match_3:AAAA:1"), QStringLiteral("match_2:AAAA:2"), QStringLiteral("match_1:AAAA:1")};
        {
            FileSizeLimit limit(64);
            EXPECT_EQ(library.listInNewRun(), changed);
            EXPECT_EQ(library.list(), changed);
            MatchLibrary::flushListingIndex();
        }
        EXPECT_EQ(readWholeFile(library.indexPath()), before);
        EXPECT_TRUE(temporaryWriteFiles(library.dir.path()).isEmpty());
        // The same run tries again at its next listing, though nothing changed since.
        EXPECT_EQ(library.list(), changed);
        EXPECT_EQ(library.index().value(QStringLiteral("match_2.json")).record.eventCount(), 2);
        EXPECT_EQ(library.listInNewRun(), changed);
        EXPECT_EQ(library.index().value(QStringLiteral("match_2.json")).record.eventCount(), 2);
    }
}

// Files the reader refuses are never indexed; the index file itself is never listed.
TEST(ListingIndex, HoldsOnlyRecordsTheReaderAccepts)
{
    Library library;
    writeTestFile(library.folder + QStringLiteral("/broken.json"), R"({"savedMatchId":"broken",)");
    writeTestFile(library.folder + QStringLiteral("/list.json"), R"([{"savedMatchId":"list"}])");
    writeTestFile(library.folder + QStringLiteral("/deep.json"), QByteArray("{\"a\":").repeated(70) + "1" + QByteArray(70, '}'));
    for (const char* name : {"broken.json", "list.json", "deep.json"})
        setModifiedNs(library.folder + u'/' + QString::fromLatin1(name), library.anHourAgo);
    ASSERT_EQ(library.list(), untouched);
    QStringList names = library.index().keys();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("match_1.json"), QStringLiteral("match_2.json"), QStringLiteral("match_3.json")}));
    EXPECT_EQ(library.listInNewRun(), untouched);
    EXPECT_FALSE(library.indexPath().startsWith(library.folder));
}

// A first listing of a large library reads its files side by side: it shows exactly what
// reading them one by one in the folder's order shows, broken files left out, and indexes
// exactly the records it showed.
TEST(ListingIndex, AFirstListingOfManyFilesShowsWhatReadingThemOneByOneShows)
{
    Library library;
    for (int i = 0; i < 300; ++i) {
        const QString id = QStringLiteral("m%1_%2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 7);
        if (i % 13 == 5)
            writeTestFile(library.path(id), R"({"savedMatchId":"cut",)");
        else if (i % 17 == 3)
            writeTestFile(library.path(id), R"(["not", "an", "object"])");
        else
            writeTestFile(library.path(id), recordBytes(id, QStringLiteral("L%1").arg(i), 1 + i % 4));
        setModifiedNs(library.path(id), library.anHourAgo);
    }
    QStringList oneByOne;
    for (const QString& name : QDir(library.folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QString path = library.folder + u'/' + name;
        if (const auto record = SavedMatchRecord::fromFile(path, readWholeFile(path).value_or(QByteArray())))
            oneByOne.append(record->libraryId().value_or(QString()) + u':' + record->label().value_or(QString()) + u':'
                            + QString::number(record->eventCount()));
    }
    // Newest first; equal dates keep the folder's order.
    std::stable_sort(oneByOne.begin(), oneByOne.end(), [](const QString& a, const QString& b) {
        return a.section(u':', 0, 0).right(1) > b.section(u':', 0, 0).right(1);
    });
    ASSERT_GT(oneByOne.size(), 250);

    const QStringList listed = library.listInNewRun();
    EXPECT_EQ(listed, oneByOne);
    EXPECT_EQ(library.index().size(), oneByOne.size());
    EXPECT_EQ(library.listInNewRun(), oneByOne);
}
