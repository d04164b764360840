// Team names typed as markup show as the characters typed, on the live screen and in the
// dialogs that name the teams.
#include "journey_fixture.h"

#include <QTextDocument>

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Labels below root that would show their text as markup.
QStringList labelsShowingMarkup(QWidget* root)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || !label->text().contains(u'<'))
            continue;
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            out.append(label->text());
    }
    return out;
}

} // namespace

class PlainTextJourney : public JourneyTest {};

TEST_F(PlainTextJourney, MarkupInTeamNamesIsShownAsTyped)
{
    fillSide(true, QStringLiteral("<b>Gras</b> Club"), {7, 9}, {1});
    fillSide(false, QStringLiteral("<img src=\"x.png\"> Club"), {5}, {12});
    QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
    if (AppDialog* remember = waitForDialog(QString(), 1000)) {
        // The offer quotes the typed name.
        EXPECT_TRUE(labelsShowingMarkup(remember).isEmpty()) << labelsShowingMarkup(remember).join(u'|').toStdString();
        ASSERT_TRUE(clickButton(remember, QStringLiteral("Non, juste ce match")));
    }
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
    recordHomeGoal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelsShowingMarkup(navigator.get()).isEmpty()) << labelsShowingMarkup(navigator.get()).join(u'|').toStdString();

    QTest::mouseClick(panelButton(true, QStringLiteral("Bilan")), Qt::LeftButton);
    AppDialog* summary = waitForDialog(QStringLiteral("Bilan - <B>GRAS</B> CLUB"));
    ASSERT_NE(summary, nullptr) << openDialogTitles().toStdString();
    EXPECT_EQ(summary->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(labelsShowingMarkup(summary).isEmpty()) << labelsShowingMarkup(summary).join(u'|').toStdString();
}
