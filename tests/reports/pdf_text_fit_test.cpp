// Team names the match sheet must print whole: emoji, and a name too long for a line with no
// place to break it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "reports/match_report_pdf.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(MatchReportPdf, EmojiAndUnbreakableNamesStayOnThePage)
{
    for (const char* tool : {"pdffonts", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    MatchReportInput match = fullFixtureMatch();
    match.homeName = QStringLiteral("LES LIONS \U0001F981\u26BD");
    match.awayName = QStringLiteral("ASSOCIATIONSPORTIVEDESJEUNESHANDBALLEURSDELAVALLEEDELAMARNEETDESENVIRONS");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sheet.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(matchReportPdf(match));
    file.close();
    if (const QString shots = qEnvironmentVariable("KELVORAN_SHOTS_DIR"); !shots.isEmpty())
        QFile::copy(path, shots + QStringLiteral("/emoji_team_sheet.pdf"));

    // The emoji are drawn with outlines the PDF can hold, and read back as text.
    EXPECT_TRUE(run(QStringLiteral("pdffonts"), {path}).contains(QStringLiteral("Symbola")));
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
                    .contains(QStringLiteral("\u26BD")));

    // Every word lies inside the page (A4: 595 points wide).
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    ASSERT_FALSE(boxes.isEmpty());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto found = it.next();
        ++words;
        EXPECT_LE(found.captured(2).toDouble(), 595.0) << found.captured(0).toStdString();
        EXPECT_GE(found.captured(1).toDouble(), 0.0) << found.captured(0).toStdString();
    }
    EXPECT_GT(words, 0);
}
