/*
 * Tests how a recorded note gets its path on disk and how it is deleted. Both functions take the
 * data folder as an argument and work in its audio_notes sub-folder, so each test builds a
 * temporary tree, makes the call, and compares the returned value with what is really on disk. For
 * deletion the rule is that a refused path returns false and leaves the file in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "video/audio_note_files.h"

using namespace kelvoran;

namespace {

// Creates the file with one byte. Its folder must exist already, since QFile makes none. A failed
// open marks the test as failed but returns from this helper alone.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(AudioNoteFiles, NewPathCreatesTheFolderAndNamesTheNote)
{
    QTemporaryDir data;
    // Neither level of this folder exists yet, so the call has to create the whole chain.
    const QString dir = data.path() + QStringLiteral("/deeper/data");
    const QString path = audio_notes::newNotePath(dir, 1700000000123);
    EXPECT_EQ(path, dir + QStringLiteral("/audio_notes/note_1700000000123.m4a"));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/audio_notes")).isDir());
}

// A clock set back gives a moment some kept note was started at: that note is never recorded over.
TEST(AudioNoteFiles, ANewPathNeverNamesAFileThatExists)
{
    QTemporaryDir data;
    const QString notes = data.path() + QStringLiteral("/audio_notes");
    QDir().mkpath(notes);
    touch(notes + QStringLiteral("/note_1000.m4a"));
    touch(notes + QStringLiteral("/note_1001.m4a"));
    // A link without a target: QFile::exists follows links and reports false for it, yet its name
    // is taken. From 1000 the search therefore passes 1000, 1001 and 1002 and ends at 1003.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent-kelvoran"), notes + QStringLiteral("/note_1002.m4a")));
    EXPECT_EQ(audio_notes::newNotePath(data.path(), 1000), notes + QStringLiteral("/note_1003.m4a"));
    EXPECT_EQ(audio_notes::newNotePath(data.path(), 999), notes + QStringLiteral("/note_999.m4a"));
}

// Only a file that really lies in the notes folder goes; every other path is left alone.
TEST(AudioNoteFiles, DeletionStaysInsideTheNotesFolder)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    const QString notes = data + QStringLiteral("/audio_notes");
    QDir().mkpath(notes);
    QDir().mkpath(notes + QStringLiteral("/sub"));
    const QString outside = root.path() + QStringLiteral("/precious.m4a");
    const QString besideNotes = data + QStringLiteral("/autosave_match.json");
    const QString inside = notes + QStringLiteral("/note_1.m4a");
    const QString insideSub = notes + QStringLiteral("/sub/note_2.m4a");
    const QString linkOut = notes + QStringLiteral("/note_link.m4a");
    const QString lookalike = data + QStringLiteral("/audio_notes_old/note_3.m4a");
    QDir().mkpath(data + QStringLiteral("/audio_notes_old"));

    struct Case {
        const char* name;
        QString path;
        QString target; // the file that must survive or go
        bool deleted;
    };
    const Case cases[] = {
        {"a note inside", inside, inside, true},
        {"a note in a sub-folder", insideSub, insideSub, true},
        {"climbing out with ..", notes + QStringLiteral("/../autosave_match.json"), besideNotes, false},
        {"climbing out twice", notes + QStringLiteral("/sub/../../../precious.m4a"), outside, false},
        {"an absolute path elsewhere", outside, outside, false},
        {"a link pointing out", linkOut, outside, false},
        {"a folder whose name starts alike", lookalike, lookalike, false},
        {"the notes folder itself", notes, notes, false},
        {"an empty path", QString(), outside, false},
    };
    for (const Case& c : cases) {
        // An earlier case may have deleted its file, so each pass restores what is missing and
        // makes the link afresh; the cases then don't depend on their order.
        for (const QString& file : {inside, insideSub, outside, besideNotes, lookalike})
            if (!QFileInfo::exists(file))
                touch(file);
        QFile::remove(linkOut);
        ASSERT_TRUE(QFile::link(outside, linkOut));
        const bool removed = audio_notes::deleteNoteFile(c.path, data);
        EXPECT_EQ(removed, c.deleted) << c.name;
        EXPECT_EQ(!QFileInfo::exists(c.target), c.deleted) << c.name;
        EXPECT_TRUE(QFileInfo::exists(outside)) << c.name;
    }
}

TEST(AudioNoteFiles, AFileStillNamedElsewhereIsKept)
{
    QTemporaryDir root;
    const QString note = audio_notes::newNotePath(root.path(), 5);
    touch(note);
    // Names the same file through a "./" step, so comparing the two strings as they stand would
    // miss the match and delete a file still in use.
    const QString sameFileOtherSpelling = root.path() + QStringLiteral("/audio_notes/./note_5.m4a");
    EXPECT_FALSE(audio_notes::deleteNoteFile(note, root.path(), {sameFileOtherSpelling}));
    EXPECT_TRUE(QFileInfo::exists(note));
    EXPECT_TRUE(audio_notes::deleteNoteFile(note, root.path(), {}));
    EXPECT_FALSE(QFileInfo::exists(note));
    // Already gone: nothing to do, no failure.
    EXPECT_FALSE(audio_notes::deleteNoteFile(note, root.path(), {}));
}
