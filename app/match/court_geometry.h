#pragma once

#include <optional>

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <numbers>

#include "kelvoran_app_export.h"

// The attacked half court as the recording dialogs draw it: goal on the top edge, 20 m wide,
// canvas of aspect ratio 1.55. Stored shot positions are fractions of that canvas, so every
// reader (court dialogs, shot map, reports) goes through this one frame.
namespace kelvoran {

namespace court {
inline constexpr double aspectRatio = 1.55;
inline constexpr double widthMetres = 20.0;
inline constexpr double goalAreaMetres = 6.0;
inline constexpr double freeThrowMetres = 9.0;
inline constexpr double sevenMetreMetres = 7.0;
inline constexpr double goalkeeperMarkMetres = 4.0;
inline constexpr double halfGoalMetres = 1.5;
// The goal line is drawn 5 px wide with its centre 2.5 px below the top edge.
inline constexpr double goalLineY = 2.5;
} // namespace court

// Pixel positions of the court's lines on a canvas of a given width. Angles (for the arcs)
// are measured clockwise from the positive x axis, y growing downwards.
struct KELVORAN_APP_EXPORT CourtGeometry {
    double width = 0;
    double height = 0;
    double b = 0;          // pixels per metre
    double goalCentreX = 0; // a
    double leftPostX = 0;  // xL
    double rightPostX = 0; // xR
    double goalAreaRadius = 0;
    double freeThrowRadius = 0;
    double goalAreaLineY = 0;  // straight part of the 6 m line
    double freeThrowLineY = 0; // straight part of the 9 m line
    double sevenMetreY = 0;
    double goalkeeperMarkY = 0;
    double postLength = 0;

    static CourtGeometry forWidth(double width);
    static double heightForWidth(double width) { return width / court::aspectRatio; }

    [[nodiscard]] QPointF leftPost() const { return {leftPostX, 0}; }
    [[nodiscard]] QPointF rightPost() const { return {rightPostX, 0}; }
    [[nodiscard]] QLineF goalLine() const;
    [[nodiscard]] QLineF leftPostLine() const;
    [[nodiscard]] QLineF rightPostLine() const;
    [[nodiscard]] QLineF goalAreaStraight() const;
    [[nodiscard]] QLineF freeThrowStraight() const;
    [[nodiscard]] QLineF sevenMetreMark() const;
    [[nodiscard]] QLineF goalkeeperMark() const;

    // Metres of a pixel of the canvas (x from the goal's middle, y from the goal line); not
    // clamped, so a point off the canvas still gets a zone.
    [[nodiscard]] QPointF metresAt(QPointF pixel) const;
    // The position stored with an event: fractions of the canvas, each clamped to 0..1.
    [[nodiscard]] QPointF normalisedAt(QPointF pixel) const;
};

// Arcs of the area lines: the quarter circle around the left post runs from the left (pi)
// down to the goal area line, the one around the right post from there to the right edge.
inline constexpr double leftArcStart = std::numbers::pi;
inline constexpr double rightArcStart = std::numbers::pi / 2;
inline constexpr double areaArcSweep = -std::numbers::pi / 2;

// A stored shot position back in metres: x = (nx - 0.5) * 20, y = ny * 20 / 1.55.
KELVORAN_APP_EXPORT QPointF metresFromNormalised(double nx, double ny);

// The court zone of a point given in metres.
KELVORAN_APP_EXPORT QString zoneFromMeters(double x, double y);
// "Aile G", "Pivot", "Aile D", "Arrière G", "Central", "Arrière D": the order of every listing.
KELVORAN_APP_EXPORT const QStringList& courtZones();
// Zone of a stored shot position; none when either coordinate is missing (seven-metre throws
// carry no position).
KELVORAN_APP_EXPORT std::optional<QString> zoneOfShotPosition(std::optional<double> shotX, std::optional<double> shotY);

// The point at an angle on a circle (angle clockwise from +x, y downwards).
KELVORAN_APP_EXPORT QPointF pointOnCircle(QPointF centre, double radius, double angle);
// 6 px dashes starting every 11 px from `from`; the last one is cut at `to`.
KELVORAN_APP_EXPORT QList<QLineF> dashLine(QPointF from, QPointF to);
// The sweep cut into 24 equal steps; the even steps are drawn as straight chords (12 chords).
KELVORAN_APP_EXPORT QList<QLineF> dashArc(QPointF centre, double radius, double startAngle, double sweep);

// The 3 x 3 grid of the goal: rows "Haut", "Milieu", "Bas", columns "G", "C", "D".
KELVORAN_APP_EXPORT const QStringList& goalZoneRows();
KELVORAN_APP_EXPORT const QStringList& goalZoneColumns();
KELVORAN_APP_EXPORT QString goalZoneKey(int row, int column);

} // namespace kelvoran
