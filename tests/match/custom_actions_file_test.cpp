/*
 * Checks how a list of custom actions becomes bytes and comes back, and what is turned away on the
 * way. Written and received bytes go through the same CustomActionsImport::fromBytes, which
 * answers with an outcome, the actions and a message for the user. In the size test the file first
 * passes through readFileAtMost, whose empty answer is handed on to fromBytes and becomes a
 * refusal. Merging and label comparison are then checked on plain lists in memory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/bounded_read.h"
#include "match/action_keys.h"
#include "match/custom_actions_file.h"
#include "support/qt_printers.h"
#include "support/state_fixture.h"
#include "support/test_files.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The id is the custom prefix followed by the label, so actions with different labels also get
// different ids.
CustomActionMeta action(const QString& label, quint32 color)
{
    return {keys::customPrefix + label, label, color};
}

} // namespace

TEST(CustomActionsFile, WrittenListReadsBackInOrderWithItsBytes)
{
    const QList<CustomActionMeta> actions{action(QStringLiteral("Tir sur poteau"), 0xFF2E7DD7),
                                          action(QStringLiteral("Exclusion 2 min"), 0xFFE74C3C)};
    const QByteArray bytes = encodeCustomActions(actions);
    // Compared byte for byte, so a change of key order, spacing or number format shows up. Colours
    // are written as unsigned decimals: 0xFF2E7DD7 becomes 4281236951, which a signed 32-bit
    // integer could not hold.
    EXPECT_EQ(bytes.toStdString(),
              "[{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Tir sur poteau\",\"label\":\"Tir sur poteau\",\"colorValue\":4281236951},"
              "{\"id\":\"\xF0\x9F\x8F\xB7\xEF\xB8\x8F Exclusion 2 min\",\"label\":\"Exclusion 2 min\",\"colorValue\":4293348412}]");
    const CustomActionsImport read = CustomActionsImport::fromBytes(bytes);
    ASSERT_EQ(read.outcome, CustomActionsImport::Outcome::Read);
    EXPECT_EQ(read.actions, actions);
    EXPECT_TRUE(read.refusalMessage().isEmpty());
}

TEST(CustomActionsFile, SideFileSurvivesARestart)
{
    StateFixture first;
    first.state->customActions = {action(QStringLiteral("Poteau"), 0xFF9B59B6)};
    ASSERT_TRUE(first.state->saveCustomActions());

    // The second state gets nothing from the first but the folder path, so what it loads must come
    // from the disk.
    MainScreenState second;
    second.appDataDirectory = first.dataDir.path();
    second.loadCustomActions();
    EXPECT_EQ(second.customActions, first.state->customActions);
}

TEST(CustomActionsFile, ReceivedFilesThatAreNotAListOfActionsAreRefused)
{
    const QString notValid = QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export d'actions personnalis\u00e9es valide.");
    const QString notKnown = QStringLiteral("Ce fichier n'est pas reconnu comme un export d'actions personnalis\u00e9es Kelvoran.");
    const QString unexpected = QStringLiteral("Import impossible : une erreur inattendue est survenue.");
    // The message depends on how far reading gets: bytes that do not parse, then JSON whose root
    // is not a list, then a list with an unusable entry. Types are strict, so a colour of 1.0 is
    // refused although 1 is accepted.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"empty file", "", notValid},
        {"truncated", "[{\"id\":\"a\",\"label\":\"a\",", notValid},
        {"deep nesting", QByteArray(10000, '['), notValid},
        {"an object", "{\"id\":\"a\",\"label\":\"a\",\"colorValue\":1}", notKnown},
        {"a text", "\"actions\"", notKnown},
        {"a list of non-objects", "[1,\"a\",null,[]]", unexpected},
        {"one good and one number", "[{\"id\":\"a\",\"label\":\"a\",\"colorValue\":1},2]", unexpected},
        {"missing colorValue", "[{\"id\":\"a\",\"label\":\"a\"}]", unexpected},
        {"colour as text", "[{\"id\":\"a\",\"label\":\"a\",\"colorValue\":\"red\"}]", unexpected},
        {"colour as real", "[{\"id\":\"a\",\"label\":\"a\",\"colorValue\":1.0}]", unexpected},
        {"label as number", "[{\"id\":\"a\",\"label\":5,\"colorValue\":1}]", unexpected},
        {"id null", "[{\"id\":null,\"label\":\"a\",\"colorValue\":1}]", unexpected},
    };
    for (const auto& c : cases) {
        const CustomActionsImport read = CustomActionsImport::fromBytes(c.bytes);
        EXPECT_NE(read.outcome, CustomActionsImport::Outcome::Read) << c.name;
        // No partial result is kept: the case with a good entry before a number must give an empty
        // list, not one action.
        EXPECT_TRUE(read.actions.isEmpty()) << c.name;
        EXPECT_EQ(read.refusalMessage(), c.message) << c.name;
    }
}

TEST(CustomActionsFile, AFileAboveTheLimitIsNotReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.json"));
    // A valid list, just too long: refused before it is parsed.
    const QByteArray entry = "{\"id\":\"a\",\"label\":\"a\",\"colorValue\":1},";
    QByteArray bytes = "[";
    while (bytes.size() <= kMaxCustomActionsImportBytes)
        bytes += entry;
    // The last entry goes in without its trailing comma, which keeps the JSON valid, so that only
    // the length can cause the refusal.
    bytes += entry.chopped(1) + ']';
    writeTestFile(path, bytes);

    // The limit is inclusive: the last check reads the same file with a limit equal to its exact
    // size.
    EXPECT_FALSE(readFileAtMost(path, kMaxCustomActionsImportBytes).has_value());
    const CustomActionsImport read = CustomActionsImport::fromBytes(readFileAtMost(path, kMaxCustomActionsImportBytes));
    EXPECT_EQ(read.outcome, CustomActionsImport::Outcome::NotJson);
    // Just under the limit the same kind of file is read.
    EXPECT_TRUE(readFileAtMost(path, bytes.size()).has_value());
}

TEST(CustomActionsFile, MergeAddsNewIdsOnceAndKeepsValuesAsReceived)
{
    QList<CustomActionMeta> list{action(QStringLiteral("Poteau"), 1)};
    const CustomActionMeta other{QStringLiteral("\U0001F3F7\uFE0F poteau"), QStringLiteral("  poteau "), 0x12};
    // Ids compare with letter case, so "poteau" is new beside "Poteau". Of the three received, the
    // first is already there, the second is added and the third repeats it, which gives 1.
    const QList<CustomActionMeta> received{action(QStringLiteral("Poteau"), 2), other, other};
    EXPECT_EQ(mergeCustomActions(list, received).added, 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).colorValue, 1u); // the one already there is kept
    EXPECT_EQ(list.at(1), other);          // label not trimmed, colour whatever its value
    EXPECT_EQ(mergeCustomActions(list, received).added, 0);
}

TEST(CustomActionsFile, LabelsCompareWithoutLetterCase)
{
    const QList<CustomActionMeta> list{action(QStringLiteral("Tir sur poteau"), 1)};
    // Stricter than the merge above: labels that differ only by case count as the same name here,
    // while ids do not.
    EXPECT_TRUE(customLabelTaken(list, QStringLiteral("TIR SUR POTEAU")));
    EXPECT_TRUE(customLabelTaken(list, QStringLiteral("tir sur poteau")));
    EXPECT_FALSE(customLabelTaken(list, QStringLiteral("Tir sur la barre")));
}
