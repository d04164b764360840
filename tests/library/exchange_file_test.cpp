/*
 * Drives the helpers that name an exchange file, choose what is shared along with it and rewrite a
 * received record before it is stored. Records start as JSON text, so a case can hold nulls,
 * missing keys and wrong types just as a received file could. The tests share no state, and those
 * that need files make them in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/json.h"
#include "library/exchange_file.h"
#include "support/qt_printers.h"
#include "support/test_files.h"

using kelvoran::testing::writeTestFile;

using namespace kelvoran;

namespace {

namespace bj = json::bj;

// A parse failure is reported with the bytes that caused it but does not stop the test: a default
// record is returned, so a loop still runs its other cases.
SavedMatchRecord record(const QByteArray& bytes)
{
    auto read = SavedMatchRecord::fromBytes(bytes);
    EXPECT_TRUE(read.has_value()) << bytes.toStdString();
    return read.value_or(SavedMatchRecord());
}

// One byte is enough: a match.MP4 holding just this is expected to be shared, so the content is
// not judged.
void touch(const QString& path)
{
    writeTestFile(path, "x");
}

} // namespace

TEST(ExchangeFile, NamesFollowTheLabelElseTheStoredNames)
{
    // In the file name, a run of characters other than ASCII letters, digits, underscore and
    // hyphen becomes one underscore, while underscores already there stay. So " Lyon
    // _vs_Adversaire" gives "_Lyon__vs_Adversaire", and the " – " of the first label gives a
    // single underscore. The match name keeps such characters.
    const struct {
        QByteArray record;
        QString fileName;
        QString matchName;
    } cases[] = {
        {"{\"label\":\"Mervaux \xE2\x80\x93 Orvanne, J5\",\"homeName\":\"A\",\"opponentName\":\"B\"}",
         u"kelvoran_Mervaux_Orvanne_J5.json"_qs, u"Mervaux – Orvanne, J5"_qs},
        {"{\"label\":null,\"homeName\":\"\xC3\x89quipe A\",\"opponentName\":\"Lyon\"}", u"kelvoran__quipe_A_vs_Lyon.json"_qs,
         u"Équipe A_vs_Lyon"_qs},
        {"{\"homeName\":\"\",\"opponentName\":\"\"}", u"kelvoran__vs_.json"_qs, u"_vs_"_qs},
        // A blank label does not count; names are taken untrimmed; missing names have stand-ins.
        {"{\"label\":\"   \",\"homeName\":\" Lyon \"}", u"kelvoran__Lyon__vs_Adversaire.json"_qs, u" Lyon _vs_Adversaire"_qs},
        {"{\"database\":[]}", u"kelvoran_Match_vs_Adversaire.json"_qs, u"Match_vs_Adversaire"_qs},
        {"{\"label\":\"  \xF0\x9F\x8F\x86 Finale!! 2024/25 \"}", u"kelvoran__Finale_2024_25.json"_qs, u"🏆 Finale!! 2024/25"_qs},
        {"{\"label\":\"a_-b\"}", u"kelvoran_a_-b.json"_qs, u"a_-b"_qs},
    };
    for (const auto& c : cases) {
        const SavedMatchRecord r = record(c.record);
        EXPECT_EQ(exchangeMatchName(r), c.matchName) << c.record.toStdString();
        EXPECT_EQ(exchangeFilePath(u"/tmp"_qs, r), u"/tmp/"_qs + c.fileName) << c.record.toStdString();
    }
}

TEST(ExchangeFile, AVeryLongNameStillMakesAFileName)
{
    // The prefix takes 9 bytes and the extension 5, which leaves at most 241 for the form. The
    // size is taken in UTF-8 bytes, as common file systems count a name.
    const QString form = exchangeFileForm(QString(1000, u'a'));
    EXPECT_LE((u"kelvoran_"_qs + form + u".json"_qs).toUtf8().size(), 255);
}

TEST(ExchangeFile, SharedVideoOnlyForAnExistingFileInFileMode)
{
    QTemporaryDir dir;
    // The upper-case extension must still count as a video.
    const QString video = dir.filePath(u"match.MP4"_qs);
    const QString notVideo = dir.filePath(u"secrets.txt"_qs);
    touch(video);
    touch(notVideo);
    const QString exchange = u"/tmp/kelvoran_x.json"_qs;
    auto with = [&](const QString& fields) {
        return record((u"{"_qs + fields + u"}"_qs).toUtf8());
    };
    const QString path = u"\"lastLocalVideoPath\":\""_qs + video + u"\""_qs;
    // The exchange file comes first and is listed though nothing here creates it. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(exchangeShareFiles(exchange, with(path)), (QStringList{exchange, video}));
    EXPECT_EQ(exchangeShareFiles(exchange, with(path + u",\"isLiveMode\":true"_qs)), QStringList{exchange});
    EXPECT_EQ(exchangeShareFiles(exchange, with(path + u",\"isYoutubeMode\":true"_qs)), QStringList{exchange});
    EXPECT_EQ(exchangeShareFiles(exchange, with(path + u",\"isYoutubeMode\":false,\"isLiveMode\":null"_qs)),
              (QStringList{exchange, video}));
    EXPECT_EQ(exchangeShareFiles(exchange, with(u"\"lastLocalVideoPath\":\""_qs + dir.filePath(u"moved.mp4"_qs) + u"\""_qs)),
              QStringList{exchange});
    EXPECT_EQ(exchangeShareFiles(exchange, with(u"\"lastLocalVideoPath\":null"_qs)), QStringList{exchange});
    // A path brought by a received match never attaches a file that is not a video, nor a folder.
    EXPECT_EQ(exchangeShareFiles(exchange, with(u"\"lastLocalVideoPath\":\""_qs + notVideo + u"\""_qs)), QStringList{exchange});
    EXPECT_EQ(exchangeShareFiles(exchange, with(u"\"lastLocalVideoPath\":\""_qs + dir.path() + u"\""_qs)), QStringList{exchange});
}

TEST(ExchangeFile, ImportedRecordGetsItsIdAndDateInPlace)
{
    const bj::value received = json::parse(
        "{\"version\":2,\"savedAt\":\"2024-01-01T10:00:00.000\",\"database\":[],\"savedMatchId\":\"../../evil\",\"label\":\"L\"}");
    const bj::object stored = prepareImportedRecord(received.as_object(), u"match_42"_qs, u"2026-12-17T10:00:00.000"_qs, u"/x"_qs);
    EXPECT_EQ(json::serialize(stored).toStdString(),
              "{\"version\":2,\"savedAt\":\"2026-12-17T10:00:00.000\",\"database\":[],\"savedMatchId\":\"match_42\",\"label\":\"L\"}");

    // Missing keys are appended, the id before the date. A null list passes here; the import flow
    // is what refuses it.
    const bj::object minimal = prepareImportedRecord(json::parse("{\"database\":null}").as_object(), u"match_1"_qs, u"t"_qs, u"/x"_qs);
    EXPECT_EQ(json::serialize(minimal).toStdString(), "{\"database\":null,\"savedMatchId\":\"match_1\",\"savedAt\":\"t\"}");
}

TEST(ExchangeFile, VoiceNotePathsOutsideTheNotesFolderAreCleared)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(u"audio_notes"_qs);
    ASSERT_TRUE(QDir().mkpath(notes));
    const QString own = notes + u"/note_1.m4a"_qs;
    touch(own);
    const QString outside = dir.filePath(u"precious.txt"_qs);
    touch(outside);
    // By its text this path lies in the notes folder; following the link shows that it leads out.
    const QString link = notes + u"/note_2.m4a"_qs;
    ASSERT_TRUE(QFile::link(outside, link));

    // By index: 0 the folder's own note, 1 a file outside, 2 a climb out with "..", 3 the link, 4
    // a relative path, 5 a number, 6 null, 7 an element that is no object, 8 an object without the
    // key.
    const QString events = u"[{\"audioNotePath\":\""_qs + own + u"\"},{\"audioNotePath\":\""_qs + outside
        + u"\"},{\"audioNotePath\":\""_qs + notes + u"/../precious.txt\"},{\"audioNotePath\":\""_qs + link
        + u"\"},{\"audioNotePath\":\"relative/note.m4a\"},{\"audioNotePath\":5},{\"audioNotePath\":null},7,{}]"_qs;
    const QString sequences = u"[{\"id\":\"s\",\"audioNotePath\":\"/etc/passwd\"},{\"audioNotePath\":\""_qs + notes
        + u"/note_9.m4a\"}]"_qs;
    const bj::value received = json::parse((u"{\"database\":"_qs + events + u",\"sequences\":"_qs + sequences + u"}"_qs).toUtf8());
    const bj::object stored = prepareImportedRecord(received.as_object(), u"match_1"_qs, u"t"_qs, notes);

    const bj::array& storedEvents = stored.at("database").as_array();
    EXPECT_EQ(json::toQString(storedEvents.at(0).at("audioNotePath").as_string()), own);
    for (std::size_t i = 1; i <= 6; ++i)
        EXPECT_TRUE(storedEvents.at(i).at("audioNotePath").is_null()) << i;
    // Elements without a note path pass unchanged, and no key is added to them.
    EXPECT_EQ(storedEvents.at(7), bj::value(7));
    EXPECT_TRUE(storedEvents.at(8).as_object().empty());
    const bj::array& storedSequences = stored.at("sequences").as_array();
    EXPECT_TRUE(storedSequences.at(0).at("audioNotePath").is_null());
    // A note of this folder that is not there (yet) keeps its path.
    EXPECT_EQ(json::toQString(storedSequences.at(1).at("audioNotePath").as_string()), notes + u"/note_9.m4a"_qs);
}
