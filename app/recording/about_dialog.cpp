/*
 * Builds the About card from top to bottom in the constructor: a two-colour wordmark, an icon, one
 * sentence of purpose, the version line and a closing button. The dialog only displays the version
 * text it is given, and aboutVersionText makes such a text from a version and a build number.
 * Nothing here changes once the dialog is built.
 */
#include "recording/about_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/icon_label.h"

namespace kelvoran {

namespace {

constexpr quint32 kLinkBlue = 0xFF5AA0E8;

} // namespace

// Neither part is checked: an empty build number gives "2.1.0 ()".
QString aboutVersionText(const QString& version, const QString& buildNumber)
{
    return version + QStringLiteral(" (") + buildNumber + u')';
}

AboutDialog::AboutDialog(QWidget* parent, const QString& versionText) : AppDialog(parent, QStringLiteral("Kelvoran"))
{
    setObjectName(QStringLiteral("AboutDialog"));
    // The name is drawn in two colours below, as the splash draws it; the plain title stays
    // the dialog's name for screen readers.
    titleLabel()->hide();
    setMaxCardWidth(420);

    auto* wordmark = new QLabel(card());
    wordmark->setObjectName(QStringLiteral("aboutWordmark"));
    wordmark->setTextFormat(Qt::RichText);
    // QColor::name() yields #rrggbb without alpha, a form the span's style accepts.
    wordmark->setText(QStringLiteral("<span style=\"color:%1\">Kelv</span><span style=\"color:%2\">oran</span>")
                          .arg(argb(colors::text).name(), argb(colors::amber).name()));
    wordmark->setFont(AppTheme::uiFont(24, QFont::Bold));
    wordmark->setStyleSheet(QStringLiteral("background: transparent;"));
    wordmark->setAlignment(Qt::AlignCenter);
    // Gives the name in one piece, whatever markup the label holds.
    wordmark->setAccessibleName(QStringLiteral("Kelvoran"));
    contentLayout()->addWidget(wordmark);

    contentLayout()->addWidget(new IconLabel(QStringLiteral("sports_handball"), colors::amber, 48, card()));

    auto* purpose = new QLabel(QStringLiteral("Statistiques et analyse vid\u00e9o de matchs de handball."), card());
    purpose->setFont(AppTheme::uiFont(15));
    purpose->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::text)));
    purpose->setAlignment(Qt::AlignCenter);
    purpose->setWordWrap(true);
    contentLayout()->addWidget(purpose);

    auto* version = new QLabel(QStringLiteral("Version ") + versionText, card());
    version->setObjectName(QStringLiteral("aboutVersion"));
    // With the default automatic format, a version text that looks like markup would be rendered
    // as such.
    version->setTextFormat(Qt::PlainText);
    version->setFont(AppTheme::uiFont(14));
    version->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    version->setAlignment(Qt::AlignCenter);
    contentLayout()->addWidget(version);

    addButton(QStringLiteral("Fermer"), true, ButtonStyle::Text, kLinkBlue);
}

} // namespace kelvoran
