/*
 * Checks where a widget's accessible name comes from: an icon button's tooltip, a button's text, a
 * field's placeholder, or a name set by hand, which wins over the placeholder. Tooltip and
 * placeholder then change while the window is shown, to see which names follow. The naming is
 * installed by the test program's main, not here.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/accessible_names.h"

using namespace kelvoran;

TEST(AccessibleNames, IconButtonsAndFieldsGetANameWhenShown)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* icon = new QToolButton(&window);
    icon->setToolTip(QStringLiteral("\u00c0 propos"));
    auto* text = new QPushButton(QStringLiteral("Lancer le match"), &window);
    auto* field = new QLineEdit(&window);
    field->setPlaceholderText(QStringLiteral("Ex : 7"));
    auto* named = new QLineEdit(&window);
    named->setAccessibleName(QStringLiteral("Nom"));
    named->setPlaceholderText(QStringLiteral("ignored"));
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(text), static_cast<QWidget*>(field), static_cast<QWidget*>(named)})
        layout->addWidget(w);
    // Names are read only after this, since derived ones are filled in when a widget is shown.
    window.show();

    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(name(icon), QStringLiteral("\u00c0 propos"));
    EXPECT_EQ(name(text), QStringLiteral("Lancer le match"));
    EXPECT_EQ(name(field), QStringLiteral("Ex : 7"));
    EXPECT_EQ(name(named), QStringLiteral("Nom"));

    // A derived name follows the tooltip; a name the screen set stays.
    icon->setToolTip(QStringLiteral("Pause vid\u00e9o"));
    EXPECT_EQ(name(icon), QStringLiteral("Pause vid\u00e9o"));
    named->setPlaceholderText(QStringLiteral("other"));
    EXPECT_EQ(name(named), QStringLiteral("Nom"));
}
