/*
 * Draws shots on a court, either as tinted zones with a dot per shot or as a density map without
 * dots. The tints go down first, the court lines over them and the dots last, so neither lines nor
 * dots are hidden by the cells. ShotMapCanvas holds one ShotMapPainter by value, asks it whether a
 * replacement looks different, and clips its drawing to rounded corners.
 */
#include "stats/shot_map_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "recording/court_painter.h"

namespace kelvoran {

namespace {

// ARGB values: the dots' alpha of 0xE6 is 230 of 255, so the court shows faintly through them.
constexpr quint32 mapBackground = 0xFF0E2A52;
constexpr quint32 goalDot = 0xE62ECC71;
constexpr quint32 missDot = 0xE6E74C3C;
// Cells are drawn this much larger than their share so that neighbours overlap without seams.
constexpr double cellOverlap = 0.6;

// Cells are filled on a layer of their own that each cell writes over (not blends into), so
// the strips where neighbours overlap are not darker than the cells; the layer is then laid
// over the court.
class CellLayer {
public:
    // The size is rounded up so that a fractional width, such as 310.5, does not lose its last
    // strip.
    CellLayer(QPainter& target, double width, double height)
        : target_(target), image_(QSize(int(std::ceil(width)), int(std::ceil(height))), QImage::Format_ARGB32_Premultiplied)
    {
        image_.fill(Qt::transparent);
        painter_.begin(&image_);
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
    }
    // The layer reaches the court only here, so it must go out of scope before anything meant to
    // lie above it is drawn. Its own painter has to finish before the image is used.
    ~CellLayer()
    {
        painter_.end();
        target_.drawImage(QPointF(0, 0), image_);
    }
    // A copy would lay the cells over the court a second time.
    CellLayer(const CellLayer&) = delete;
    CellLayer& operator=(const CellLayer&) = delete;

    void fill(const QRectF& rect, const QColor& color) { painter_.fillRect(rect, color); }

private:
    QPainter& target_;
    QImage image_;
    QPainter painter_;
};

QColor colorOf(const HsvTint& tint)
{
    // Qt takes the hue as 0 to 1, so degrees are wrapped and scaled: 420 becomes 60, then about
    // 0.167.
    return QColor::fromHsvF(float(std::fmod(tint.hue, 360.0) / 360.0), float(tint.saturation), float(tint.value),
                            float(tint.opacity));
}

} // namespace

void ShotMapPainter::paint(QPainter& painter, const QSizeF& size) const
{
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.fillRect(QRectF(0, 0, w, h), argb(mapBackground));
    if (densityMode)
        paintDensity(painter, w, h);
    else
        paintZones(painter, w, h);
    CourtPainter::paintLines(painter, size,
                             {.color = 0xFFA9C6EE, .goalAreaWidth = 2, .freeThrowWidth = 1.4, .sevenMetreWidth = 2,
                              .goalkeeperMarkWidth = 1.4});
    if (!densityMode) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen outline(QColor(255, 255, 255, 153));
        outline.setWidthF(1.4);
        for (const ShotPoint& point : shotPoints) {
            // Points are stored as fractions of the court: nx 0.5 on a width of 620 lands at 310.
            // The dot's radius stays 5 at any size.
            const QPointF centre(point.nx * w, point.ny * h);
            painter.setPen(Qt::NoPen);
            painter.setBrush(argb(point.isGoal ? goalDot : missDot));
            painter.drawEllipse(centre, 5, 5);
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, 5, 5);
        }
    }
    painter.restore();
}

bool ShotMapPainter::shouldRepaint(const ShotMapPainter& old) const
{
    // Asks whether both lists share the same data, without comparing points. An equal list built
    // separately therefore counts as changed and costs one repaint.
    return !shotPoints.isSharedWith(old.shotPoints) || zoneEfficiency != old.zoneEfficiency || densityMode != old.densityMode;
}

void ShotMapPainter::paintZones(QPainter& painter, double width, double height) const
{
    const double cellWidth = width / efficiencyColumns;
    const double cellHeight = height / efficiencyRows;
    // One tint per zone, worked out before the cell loop. A zone without a value keeps an invalid
    // colour, which the loop skips.
    QColor tints[courtZoneCount];
    for (int z = 0; z < courtZoneCount; ++z) {
        if (zoneEfficiency[std::size_t(z)])
            tints[z] = colorOf(efficiencyTint(*zoneEfficiency[std::size_t(z)]));
    }
    if (std::none_of(zoneEfficiency.cbegin(), zoneEfficiency.cend(), [](const auto& e) { return e.has_value(); }))
        return;
    CellLayer layer(painter, width, height);
    for (int i = 0; i < efficiencyRows; ++i) {
        for (int j = 0; j < efficiencyColumns; ++j) {
            // The column comes first here. A negative result is a cell outside the zones.
            const int zone = efficiencyCellZone(j, i);
            if (zone < 0 || !zoneEfficiency[std::size_t(zone)])
                continue;
            layer.fill(QRectF(j * cellWidth, i * cellHeight, cellWidth + cellOverlap, cellHeight + cellOverlap), tints[zone]);
        }
    }
}

void ShotMapPainter::paintDensity(QPainter& painter, double width, double height) const
{
    const QList<double> grid = densityGrid(shotPoints);
    if (grid.isEmpty())
        return;
    const double cellWidth = width / densityColumns;
    const double cellHeight = height / densityRows;
    CellLayer layer(painter, width, height);
    for (int i = 0; i < densityRows; ++i) {
        for (int j = 0; j < densityColumns; ++j) {
            // The grid is stored row by row. A cell without a tint stays transparent and shows the
            // background.
            const std::optional<HsvTint> tint = densityTint(grid[i * densityColumns + j]);
            if (!tint)
                continue;
            layer.fill(QRectF(j * cellWidth, i * cellHeight, cellWidth + cellOverlap, cellHeight + cellOverlap), colorOf(*tint));
        }
    }
}

ShotMapCanvas::ShotMapCanvas(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth, and the court could lose its
    // proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShotMapCanvas::setPainter(ShotMapPainter painter)
{
    // Compared before the assignment, which overwrites the old state. The new painter is kept even
    // when no repaint follows.
    const bool repaint = painter.shouldRepaint(painter_);
    painter_ = std::move(painter);
    if (repaint)
        update();
}

int ShotMapCanvas::heightForWidth(int width) const
{
    return int(std::lround(CourtGeometry::heightForWidth(width)));
}

QSize ShotMapCanvas::sizeHint() const
{
    return {620, heightForWidth(620)};
}

void ShotMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 14, 14);
    // The clip is set before painting, so the background fill is rounded too.
    p.setClipPath(rounded);
    painter_.paint(p, QSizeF(size()));
}

} // namespace kelvoran
