#pragma once

#include <QString>
#include <QStringList>

#include "kelvoran_app_export.h"
#include "stats/team_summary.h"
#include "ui/app_dialog.h"

class QWidget;

namespace kelvoran {

// "Bilan - <team>": the written summary, the per-period table, one card per goalkeeper and per
// rostered player. It shows figures computed before it opens and answers what the user chose:
// showGraphsAnswer() for the visual statistics, a shirt number (int) for that player's video
// playlist, nothing when closed.
class KELVORAN_APP_EXPORT TeamSummaryDialog : public AppDialog {
    Q_OBJECT
public:
    // canSeekVideo: the player cards get their playlist button.
    TeamSummaryDialog(QWidget* parent, const TeamSummary& summary, bool canSeekVideo);

    static QString showGraphsAnswer() { return QStringLiteral("graphs"); }

    // One row of the per-period table: the label takes three shares of the width, each cell
    // and the total one share, centred. The total is amber and bold unless the label is empty.
    static QWidget* statsTableRow(const QString& label, const QStringList& cells, const QString& total,
                                  bool bold = false);
};

} // namespace kelvoran
