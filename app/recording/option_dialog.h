#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

namespace kelvoran {

// The detail question of a turnover, a save, an interception or a foul: a row of coloured
// option buttons, each answering its value. No action row; only an option closes it.
class KELVORAN_APP_EXPORT OptionDialog : public AppDialog {
    Q_OBJECT
public:
    enum class Kind { ErrorType, ShotType, InterceptionType, Sanction };

    struct Option {
        QString text;
        QString value;
        quint32 fill = 0;
        quint32 textColor = 0;
    };

    static constexpr int contentWidth = 500;

    OptionDialog(QWidget* parent, Kind kind, int shirtNumber);

    // The title up to the shirt number, e.g. "Type d'erreur (Joueur #".
    static QString titlePrefix(Kind kind);
    static const QList<Option>& options(Kind kind);
};

} // namespace kelvoran
