/*
 * Checks how prepareDataFolder finds, fills or creates the data folder from a base folder and an
 * optional home, and how DataFolderLock reports another holder. Old files are laid out before the
 * call under test, because the outcome depends on which folders exist at that moment. The folders
 * live in temporary directories made by the test itself and deleted when it ends, so no test
 * relies on what another left behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "core/data_folder.h"

using namespace kelvoran;

namespace {

void touch(const QString& path)
{
    // QFile::open does not create missing parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(DataFolder, HomeUnsetCreatesTheTarget)
{
    QTemporaryDir base;
    const QString target = prepareDataFolder(base.path(), std::nullopt);
    EXPECT_EQ(target, base.path() + QStringLiteral("/Kelvoran"));
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(DataFolder, OnlyTheFirstLegacyFolderIsMoved)
{
    QTemporaryDir home, base;
    const QString support = home.path() + QStringLiteral("/Library/Application Support");
    touch(support + QStringLiteral("/Kelvoran/autosave_match.json"));
    touch(support + QStringLiteral("/QJXMervauxStats/custom_actions.json"));

    const QString target = prepareDataFolder(base.path(), home.path());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/autosave_match.json")));
    EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/Kelvoran")));
    EXPECT_TRUE(QFileInfo::exists(support + QStringLiteral("/QJXMervauxStats/custom_actions.json")));
}

TEST(DataFolder, SecondLegacyFolderMovesWhenTheFirstIsAbsent)
{
    QTemporaryDir home, base;
    const QString support = home.path() + QStringLiteral("/Library/Application Support");
    touch(support + QStringLiteral("/QJXMervauxStats/home_team_name.txt"));
    const QString target = prepareDataFolder(base.path(), home.path());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/home_team_name.txt")));
}

TEST(DataFolder, ExistingTargetLeavesLegacyFoldersAlone)
{
    // Base and home are separate here, so the target is not itself one of the old folders.
    QTemporaryDir home, base;
    const QString support = home.path() + QStringLiteral("/Library/Application Support");
    touch(support + QStringLiteral("/Kelvoran/a.json"));
    touch(base.path() + QStringLiteral("/Kelvoran/b.json"));
    const QString target = prepareDataFolder(base.path(), home.path());
    EXPECT_TRUE(QFileInfo::exists(support + QStringLiteral("/Kelvoran/a.json")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/a.json")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/b.json")));
}

TEST(DataFolder, SupportFolderUnderHomeMovesOnlyTheSecondCandidate)
{
    QTemporaryDir home;
    const QString support = home.path() + QStringLiteral("/Library/Application Support");
    touch(support + QStringLiteral("/QJXMervauxStats/custom_actions.json"));
    // The target is the first candidate itself: it does not exist, so the second one moves there.
    const QString target = prepareDataFolder(support, home.path());
    EXPECT_EQ(target, support + QStringLiteral("/Kelvoran"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/custom_actions.json")));
    EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/QJXMervauxStats")));
}

TEST(DataFolder, CreationFailureThrows)
{
    QTemporaryDir base;
    // The target would be blocker/Kelvoran, and no folder can be made below a regular file, so the
    // failure does not depend on permissions.
    touch(base.path() + QStringLiteral("/blocker"));
    // A file where a parent folder should be.
    EXPECT_THROW(prepareDataFolder(base.path() + QStringLiteral("/blocker"), std::nullopt), std::runtime_error);
}

TEST(DataFolder, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo)
{
    QTemporaryDir folder;
    // Held through a pointer so that reset() can end the lock in mid-test while the folder stays.
    auto first = std::make_unique<DataFolderLock>(folder.path());
    EXPECT_FALSE(first->heldElsewhere());
    {
        // Destroyed at the end of this block, so the check after it also covers what its
        // destructor does to the first holder's lock.
        const DataFolderLock second(folder.path());
        EXPECT_TRUE(second.heldElsewhere());
    }
    // A refused copy took nothing away from the holder.
    EXPECT_TRUE(DataFolderLock(folder.path()).heldElsewhere());
    first.reset();
    // A temporary lock lives until the end of its statement, so it is gone again once the check is
    // done.
    EXPECT_FALSE(DataFolderLock(folder.path()).heldElsewhere());
}

TEST(DataFolder, ALockFileThatCannotBeOpenedKeepsNobodyOut)
{
    QTemporaryDir base;
    // Not a folder: nothing can be made in it.
    touch(base.path() + QStringLiteral("/file"));
    // False means that no other holder was found, not that this lock was obtained.
    EXPECT_FALSE(DataFolderLock(base.path() + QStringLiteral("/file")).heldElsewhere());
}
