/*
 * Asks one follow-up question about an action through a set of coloured buttons and finishes with
 * the value of the one pressed. The Kind selects both the title and the list of options, and the
 * constructor turns each option into a button. storeAction receives the value, not the label, and
 * passes it on to the action title, except for the zone marker, which leads to a second dialog.
 */
#include "recording/option_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app_theme.h"
#include "match/action_title.h"
#include "recording/zone_dialog_style.h"
#include "ui/wrap_layout.h"

namespace kelvoran {

namespace {

constexpr quint32 white = 0xFFFFFFFF;
constexpr quint32 black = 0xFF000000;
constexpr quint32 deepOrange = 0xFFE65100;
constexpr quint32 deepBlue = 0xFF0D47A1;
constexpr quint32 deepPurple = 0xFF4A148C;

} // namespace

// Gives the title up to the number sign; the constructor adds the shirt number and the closing
// bracket. ErrorType with shirt 7 reads "Type d'erreur (Joueur #7)".
QString OptionDialog::titlePrefix(Kind kind)
{
    switch (kind) {
    case Kind::ErrorType:
        return QStringLiteral("Type d'erreur (Joueur #");
    case Kind::ShotType:
        return QStringLiteral("Zone du tir arr\u00eat\u00e9 (Joueur #");
    case Kind::InterceptionType:
        return QStringLiteral("Type d'interception (Joueur #");
    case Kind::Sanction:
        // Sanction leaves the switch for the return below, which gives the function a result on
        // every path. A Kind added without its own case would get the sanction title too, and the
        // sanction list in options.
        break;
    }
    return QStringLiteral("Sanction Faute (Joueur #");
}

const QList<OptionDialog::Option>& OptionDialog::options(Kind kind)
{
    // The lists are static, built on the first call, so the returned reference stays valid
    // afterwards. Each entry holds the label, the answer, the fill and the text colour, with alpha
    // in the top byte. The last entry answers turnoverZoneMarker: storeAction then opens
    // TurnoverZoneDialog and leaves the plain option unset.
    static const QList<Option> errorTypes{
        {QStringLiteral("\U0001F500 Mauvaise passe"), QStringLiteral("Mauvaise passe"), 0xFFFFF3E0, deepOrange},
        {QStringLiteral("\U0001F6B6\u2642\uFE0F Marcher"), QStringLiteral("Marcher"), 0xFFFFE0B2, deepOrange},
        {QStringLiteral("\U0001F4A5 Passage en force"), QStringLiteral("Passage en force"), 0xFFFFCC80, deepOrange},
        {QStringLiteral("\U0001F3C0 Reprise dribble"), QStringLiteral("Reprise dribble"), 0xFFFFB74D, deepOrange},
        {QStringLiteral("\u26A0\uFE0F Perte ballon"), QStringLiteral("Perte ballon"), 0xFFFFA726, white},
        {QStringLiteral("\U0001F4CD Zone"), turnoverZoneMarker, 0xFF2E7DD7, white},
    };
    static const QList<Option> shotTypes{
        {QStringLiteral("\U0001F985 Tir aile"), QStringLiteral("Tir aile"), 0xFFE3F2FD, deepBlue},
        {QStringLiteral("\U0001F4A5 Tir lointain"), QStringLiteral("Tir lointain"), 0xFFBBDEFB, deepBlue},
        {QStringLiteral("\U0001F93E\u2642\uFE0F Tir 6m"), QStringLiteral("Tir 6m"), 0xFF90CAF9, deepBlue},
        {QStringLiteral("\U0001F3AF Tir 7m"), QStringLiteral("Tir 7m"), 0xFF64B5F6, deepBlue},
    };
    static const QList<Option> interceptionTypes{
        {QStringLiteral("\U0001F500 Passe intercept\u00e9e"), QStringLiteral("Passe intercept\u00e9e"), 0xFFF3E5F5, deepPurple},
        {QStringLiteral("\U0001F3C0 Dribble contr\u00e9"), QStringLiteral("Dribble contr\u00e9"), 0xFFE1BEE7, deepPurple},
        {QStringLiteral("\U0001F945 Relance intercept\u00e9e"), QStringLiteral("Relance intercept\u00e9e"), 0xFFCE93D8, deepPurple},
        {QStringLiteral("\u26A1 Contre-attaque d\u00e9clench\u00e9e"), QStringLiteral("Contre-attaque d\u00e9clench\u00e9e"), 0xFFBA68C8, deepPurple},
    };
    // Label and answer differ by more than the emoji here: the button "Jaune" answers "Carton
    // Jaune". Changing an answer changes what is composed into the action title, while changing a
    // label only affects the button.
    static const QList<Option> sanctions{
        {QStringLiteral("\U0001F3F3\uFE0F Simple"), QStringLiteral("Simple"), 0xFFEEEEEE, black},
        {QStringLiteral("\U0001F7E8 Jaune"), QStringLiteral("Carton Jaune"), 0xFFFFFDE7, 0xFFF57F17},
        {QStringLiteral("\u23F1\uFE0F 2 min"), QStringLiteral("2 min"), 0xFFFFF3E0, deepOrange},
        {QStringLiteral("\U0001F7E5 Rouge"), QStringLiteral("Carton Rouge"), 0xFFFFEBEE, 0xFFB71C1C},
        {QStringLiteral("\U0001F7E6 Bleu"), QStringLiteral("Carton Bleu"), 0xFFE3F2FD, deepBlue},
    };
    switch (kind) {
    case Kind::ErrorType:
        return errorTypes;
    case Kind::ShotType:
        return shotTypes;
    case Kind::InterceptionType:
        return interceptionTypes;
    case Kind::Sanction:
        break;
    }
    return sanctions;
}

OptionDialog::OptionDialog(QWidget* parent, Kind kind, int shirtNumber)
    : AppDialog(parent, titlePrefix(kind) + QString::number(shirtNumber) + QLatin1Char(')'))
{
    // storeAction treats an invalid answer as the screen having gone away and records nothing, so
    // the dialog is not to be closed without a choice.
    setDismissible(false);
    titleLabel()->setAlignment(Qt::AlignCenter);
    titleLabel()->setFont(AppTheme::uiFont(18, QFont::Bold));

    // Created without a parent; adding it to the content layout at the end hands it to the
    // dialog's widget tree, which then deletes it.
    auto* content = new QWidget();
    content->setFixedWidth(contentWidth);
    auto* wrap = new WrapLayout(content, 10, 10, true);
    for (const Option& option : options(kind)) {
        auto* button = new QPushButton(option.text, content);
        button->setFont(AppTheme::uiFont(15, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        // In a QDialog, Enter could otherwise press one of the options without a deliberate
        // choice.
        button->setAutoDefault(false);
        // A pill: Qt draws no rounding larger than half the height.
        button->setFixedHeight(40);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                                             " border-radius: 20px; padding: 0px 16px; font-weight: 600; }")
                                  .arg(AppTheme::cssColor(option.fill), AppTheme::cssColor(option.textColor)));
        wrap->addWidget(button);
        const QString value = option.value;
        connect(button, &QPushButton::clicked, this, [this, value] { finish(value); });
    }
    contentLayout()->addWidget(content, 0, Qt::AlignHCenter);
}

} // namespace kelvoran
