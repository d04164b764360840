#pragma once

// Driving the recording dialogs from tests: taps on the court in metres, goal cells by key.

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cmath>

#include "match/court_geometry.h"
#include "match/match_event.h"
#include "recording/court_canvas.h"
#include "recording/court_zone_dialog.h"
#include "recording/goal_zone_dialog.h"
#include "support/test_support.h"

namespace kelvoran::testing {

// An event as the recording leaves it, with only what the screens show of it.
inline MatchEvent makeEvent(std::chrono::milliseconds at, const QString& team, int player, const QString& title)
{
    MatchEvent e;
    e.timestamp = at;
    e.team = team;
    e.playerNumber = player;
    e.actionTitle = title;
    return e;
}

// The pixel of the court canvas that stands for a point given in metres.
inline QPoint courtPixel(const CourtZoneDialog* dialog, double xMetres, double yMetres)
{
    const CourtGeometry g = CourtGeometry::forWidth(dialog->court()->width());
    return {static_cast<int>(std::lround(g.goalCentreX + xMetres * g.b)), static_cast<int>(std::lround(yMetres * g.b))};
}

// A real click on the court at a point given in metres.
inline void tapCourt(CourtZoneDialog* dialog, double xMetres, double yMetres)
{
    QTest::mouseClick(dialog->court(), Qt::LeftButton, {}, courtPixel(dialog, xMetres, yMetres));
}

inline bool tapGoalCell(GoalZoneDialog* dialog, const QString& key)
{
    QAbstractButton* cell = dialog->cell(key);
    if (!cell)
        return false;
    QTest::mouseClick(cell, Qt::LeftButton);
    return true;
}

// The first widget of this type below root whose accessible name is `name`.
template <class T>
T* findByAccessibleName(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

} // namespace kelvoran::testing
