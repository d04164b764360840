/*
 * Lays out the hint, the court, the zone line and an empty column for derived dialogs inside one
 * scroll area. A click on the court goes through its tapped signal to tapAt(), which stores the
 * position and the zone, updates the marker and the zone line, then calls zoneChanged(). Both
 * optionals are empty until the first tap and are set together from then on.
 */
#include "recording/court_zone_dialog.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "recording/court_canvas.h"
#include "recording/zone_dialog_style.h"
#include "ui/transparent_scroll.h"

namespace kelvoran {

namespace {

const QString noZoneYet = QStringLiteral("\u2014 choisis une zone \u2014");

// Shows its whole content when the window has room and scrolls when it has not.
class ContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    [[nodiscard]] QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // The width never goes below what the content needs; the height may shrink to 120 px, and
        // the rest is scrolled.
        return {widget() ? widget()->minimumSizeHint().width() : 0, 120};
    }
};

} // namespace

// The court and the zone line start without a parent; adding them to the content's layout gives
// them one.
CourtZoneDialog::CourtZoneDialog(QWidget* parent, const QString& title, const QString& hint)
    : AppDialog(parent, title), court_(new CourtCanvas(contentWidth)), zoneLine_(new QLabel()), column_(new QVBoxLayout())
{
    using namespace zoneDialogStyle;
    setDismissible(false);
    styleTitle(this);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("CourtZoneDialogContent"));
    // The selector names this widget alone, so the rule does not spread to its children.
    content->setStyleSheet(QStringLiteral("#CourtZoneDialogContent { background: transparent; }"));
    content->setFixedWidth(contentWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(hintLabel(hint));
    layout->addWidget(court_);
    showZoneLine(zoneLine_, noZoneYet, {});
    layout->addWidget(zoneLine_);
    column_->setSpacing(10);
    layout->addLayout(column_);

    auto* scroll = new ContentScrollArea();
    makeTransparentScroll(scroll, title);
    scroll->setWidget(content);
    contentLayout()->addWidget(scroll);

    connect(court_, &CourtCanvas::tapped, this, &CourtZoneDialog::tapAt);
}

void CourtZoneDialog::tapAt(QPointF pixel)
{
    CourtGeometry geometry = CourtGeometry::forWidth(court_->width());
    // The canvas height was rounded to whole pixels. Using it here makes the fractions match the
    // height that CourtCanvas multiplies by when it draws the marker.
    geometry.height = court_->height(); // the canvas as laid out
    const QPointF metres = geometry.metresAt(pixel);
    tapPosition_ = geometry.normalisedAt(pixel);
    selectedZone_ = zoneFromMeters(metres.x(), metres.y());
    court_->setMarker(tapPosition_);
    court_->setAccessibleDescription(QStringLiteral("Zone : ") + *selectedZone_);
    zoneDialogStyle::showZoneLine(zoneLine_, noZoneYet, *selectedZone_);
    // Comes last, so an override already reads the new position and zone.
    zoneChanged();
}

} // namespace kelvoran
