#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

namespace kelvoran {

// "Qui a fait : <action> ?": the roster as a grid of shirt numbers, goalkeepers marked with a
// shield. A tap answers the number; for a turnover "Jeu passif (collectif)" answers 0. A tap
// outside closes it without an answer.
class KELVORAN_APP_EXPORT PlayerPickerDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int contentWidth = 350;
    static constexpr int columns = 5;
    static constexpr int cellSpacing = 10;

    PlayerPickerDialog(QWidget* parent, const QString& actionKey, const QList<int>& roster, const QList<int>& goalies);

    // The text of a roster cell: the number, with "🛡️" on a line above it for a goalkeeper.
    static QString cellText(int number, bool goalkeeper);
    static QString passivePlayText() { return QStringLiteral("Jeu passif (collectif)"); }
};

} // namespace kelvoran
