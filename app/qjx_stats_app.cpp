/*
 * Puts the application's pages inside a view supplied by the host. The entry function sets the
 * process-wide state first (locale, theme, accessible names, label text), then builds the root
 * widget. The root fills itself with a Navigator whose first page is the splash screen. The splash
 * gets a factory rather than a page, so no MainScreen exists until that factory is called.
 */
#include "qjx_stats_app.h"

#include <QApplication>
#include <QLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen.h"
#include "splash_screen.h"
#include "ui/accessible_names.h"
#include "ui/plain_text_labels.h"
#include "ui/navigator.h"

namespace kelvoran {

QJXStatsApp::QJXStatsApp(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this))
{
    setObjectName(QStringLiteral("QJXStatsApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    setAutoFillBackground(true);
    navigator_->setRoot(new SplashScreen([] { return new MainScreen(); }));
}

// Needs a running QApplication and a non-null hostView.
QJXStatsApp* main(QWidget* hostView)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    Q_ASSERT(app);
    // Every text of the application is French; the toolkit's own labels stay US English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppTheme::apply(*app);
    AccessibleNames::install();
    PlainTextLabels::install();
    if (QWidget* window = hostView->window())
        window->setWindowTitle(QJXStatsApp::title());

    auto* root = new QJXStatsApp(hostView);
    // A widget holds one layout at most, so a host's own layout is reused.
    if (!hostView->layout()) {
        auto* layout = new QVBoxLayout(hostView);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    hostView->layout()->addWidget(root);
    root->show();
    return root;
}

} // namespace kelvoran
