/*
 * Checks the functions that write, read, move, remove and clean up data files by running them on
 * real files. Failures are provoked rather than mocked, with a file size limit, a tiny tmpfs,
 * links, a fifo and /dev/zero, and the tests then look at what is left on disk. Files are made in
 * temporary directories or mounts, but the umask belongs to the whole process, so the test that
 * changes it puts it back before its checks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "support/disk_faults.h"

using namespace kelvoran;
using namespace kelvoran::testing;

// A full disk shows at the write, never as an empty file in place of the good one.
TEST(FileIo, AFailedWriteLeavesTheOldFileAndReportsTheStep)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/autosave_match.json");
    writeFileAtomically(path, "{\"good\":true}");
    // 64 KiB is sixteen times the limit of 4096 set below, while the good file is 13 bytes and is
    // written before the limit applies.
    const QByteArray big(64 * 1024, 'x');
    {
        // Kept to this block so that the checks after it do not run under the limit.
        const FileSizeLimit full(4096);
        try {
            writeFileAtomically(path, big);
            FAIL() << "the write did not fail";
        } catch (const FileError& error) {
            // The message has to name the step that failed, so that a full disk can be told from a
            // failed open or rename.
            EXPECT_NE(std::string(error.what()).find("write"), std::string::npos) << error.what();
        }
        // The same failure through the variant that returns false instead of throwing.
        EXPECT_FALSE(tryWriteFileAtomically(path, big));
    }
    EXPECT_EQ(readWholeFile(path), QByteArray("{\"good\":true}"));
    // Two writes have failed by now, and neither may leave its partial temporary file behind.
    EXPECT_EQ(temporaryWriteFiles(dir.path()), QStringList());
}

TEST(FileIo, AFullTmpfsLeavesTheOldFile)
{
    SmallTmpfs disk("64k");
    // Mounting usually needs extra rights, so a refusal skips the test instead of failing it.
    if (!disk.mounted())
        GTEST_SKIP() << "no permission to mount a tmpfs here";
    const QString path = disk.path() + QStringLiteral("/match_1.json");
    writeFileAtomically(path, "{\"good\":true}");
    // 256 KiB is four times the size of the whole tmpfs, so space runs out during this write
    // whatever the first file took.
    EXPECT_THROW(writeFileAtomically(path, QByteArray(256 * 1024, 'x')), FileError);
    EXPECT_EQ(readWholeFile(path), QByteArray("{\"good\":true}"));
    EXPECT_EQ(temporaryWriteFiles(disk.path()), QStringList());
}

TEST(FileIo, AWriteReplacesALinkInsteadOfWritingThroughIt)
{
    QTemporaryDir outside;
    QTemporaryDir data;
    const QString target = outside.path() + QStringLiteral("/precious.txt");
    writeFileAtomically(target, "precious");
    const QString link = data.path() + QStringLiteral("/home_team_name.txt");
    ASSERT_TRUE(QFile::link(target, link));

    // The name is given a new regular file of its own, so a link placed in the data folder cannot
    // direct a write to a file outside it.
    writeFileAtomically(link, "Mervaux");
    EXPECT_EQ(readWholeFile(target), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readWholeFile(link), QByteArray("Mervaux"));
}

TEST(FileIo, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/custom_actions.json");
    // Keeps only the nine permission bits and masks off the file type, so the result compares
    // directly with an octal mode.
    auto mode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 0777;
    };
    // With this mask a new file gets 0666 & ~022 = 0644, whatever mask the test was started with.
    const mode_t previous = ::umask(022);
    writeFileAtomically(path, "[]");
    ::umask(previous);
    EXPECT_EQ(mode(), 0644u);
    // 0600 differs from the 0644 of a new file under the usual mask, so the check below can tell
    // kept permissions from fresh ones.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    writeFileAtomically(path, "[1]");
    EXPECT_EQ(mode(), 0600u);
}

// Whatever stands at a data file's name, a read answers at once, within a bounded size.
TEST(FileIo, ReadsTakeOnlyRegularFilesUnderTheLimit)
{
    QTemporaryDir dir;
    const QString fifo = dir.path() + QStringLiteral("/autosave_match.json");
    // Opening a fifo for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.path() + QStringLiteral("/match_1.json");
    // /dev/zero has no end, so reading until the end of the file would never finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = dir.path() + QStringLiteral("/match_2.json");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxDataFileBytes + 1)); // sparse: costs no disk
    }
    const QString good = dir.path() + QStringLiteral("/match_3.json");
    writeFileAtomically(good, "{}");
    const QString linkToGood = dir.path() + QStringLiteral("/match_4.json");
    ASSERT_TRUE(QFile::link(good, linkToGood));

    // Readable and regular are separate because identity does not depend on size: the huge file
    // has one although its contents are refused. Links are judged by what they lead to, so the
    // link to match_3.json passes and the one to /dev/zero does not.
    const struct {
        QString path;
        bool readable;
        bool regular;
    } cases[] = {
        {fifo, false, false},
        {zero, false, false},
        {huge, false, true},
        {dir.path(), false, false},
        {dir.path() + QStringLiteral("/missing.json"), false, false},
        {good, true, true},
        {linkToGood, true, true},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        QString error;
        const auto bytes = readWholeFile(c.path, &error);
        EXPECT_EQ(bytes.has_value(), c.readable) << c.path.toStdString();
        // The error text is set exactly when no bytes come back.
        EXPECT_EQ(error.isEmpty(), c.readable) << c.path.toStdString();
        EXPECT_LT(clock.elapsed(), 2000) << c.path.toStdString();
        EXPECT_EQ(regularFileIdentity(c.path).has_value(), c.regular) << c.path.toStdString();
    }
}

TEST(FileIo, IdentityChangesWithEveryRewrite)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/match_1.json");
    writeFileAtomically(path, "{\"a\":1}");
    const auto first = regularFileIdentity(path);
    ASSERT_TRUE(first.has_value());
    // Equal without a write in between, so the difference found below comes from the rewrite.
    EXPECT_EQ(regularFileIdentity(path), first);
    writeFileAtomically(path, "{\"a\":2}"); // same size, same folder
    EXPECT_NE(regularFileIdentity(path), first);
}

TEST(FileIo, StaleTemporaryFilesAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    // Each of these lacks part of the pattern: notes.tmp and match_1.json.Ab12Cd.tmp have no
    // leading dot, .hidden.json has no .tmp ending, and match_1.json has neither.
    const QStringList kept = {QStringLiteral("match_1.json"), QStringLiteral("notes.tmp"),
                              QStringLiteral(".hidden.json"), QStringLiteral("match_1.json.Ab12Cd.tmp")};
    const QStringList stale = {QStringLiteral(".match_1.json.Ab12Cd.tmp"), QStringLiteral(".autosave_match.json.zzzzzz.tmp")};
    for (const QString& name : kept + stale)
        writeFileAtomically(dir.path() + u'/' + name, "{}");
    // A folder whose name fits the pattern is neither counted in the 2 nor removed.
    ASSERT_TRUE(QDir().mkdir(dir.path() + QStringLiteral("/.folder.json.Ab12Cd.tmp")));

    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), 2);
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.path() + u'/' + name)) << name.toStdString();
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.path() + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/.folder.json.Ab12Cd.tmp")).isDir());
}

TEST(FileIo, MovingNeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString from = dir.path() + QStringLiteral("/autosave_match.json");
    const QString to = dir.path() + QStringLiteral("/match_1.json");
    writeFileAtomically(from, "new");
    writeFileAtomically(to, "old");
    // The refused move must leave both files as they were, so neither match is lost.
    EXPECT_THROW(moveFileDurably(from, to), FileError);
    EXPECT_EQ(readWholeFile(to), QByteArray("old"));
    EXPECT_EQ(readWholeFile(from), QByteArray("new"));

    ASSERT_TRUE(QFile::remove(to));
    moveFileDurably(from, to);
    EXPECT_EQ(readWholeFile(to), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(from));

    removeFileDurably(to);
    EXPECT_FALSE(QFileInfo::exists(to));
    // Removing a file that is already gone counts as done, not as an error.
    EXPECT_NO_THROW(removeFileDurably(to));
}
