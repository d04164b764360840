#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"

namespace kelvoran {

// One step of the tutorial: a Material icon name, a title and a paragraph.
struct TutorialStep {
    QString icon;
    QString title;
    QString text;
};

// The fourteen steps, in the order they are shown.
KELVORAN_APP_EXPORT const QList<TutorialStep>& tutorialSteps();

} // namespace kelvoran
