/*
 * Draws the visual statistics page from the event list: two navigation buttons, shooting gauges,
 * mirrored comparison bars, scorer bars and a timeline per period. The base class's refresh calls
 * fillContent, which asks the rule functions for figures and hands them to small painted widgets.
 * Those widgets keep copies of their values and have no way to update them, so a change in the
 * events reaches the screen by a rebuild of the column. The painting code works in pixels and
 * depends on the fixed heights set in the constructors.
 */
#include "stats/visual_stats_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/action_keys.h"
#include "match/action_meta.h"
#include "stats/stats_page.h"
#include "stats/stats_rules.h"
#include "stats/visual_stats_rules.h"
#include "ui/app_dialog.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

QLabel* label(const QString& text, double size, QFont::Weight weight, quint32 color)
{
    return statsPage::label(text, size, weight, color);
}

using statsPage::sectionTitle;

QFrame* cardFrame()
{
    return statsPage::card();
}

// The text is measured with the painter's current font, so the font must be set before the call.
void drawElided(QPainter& p, const QRectF& rect, const QString& text, Qt::Alignment alignment)
{
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, int(rect.width()));
    p.drawText(rect, int(alignment | Qt::AlignVCenter), shown);
}

// Shooting efficiency of one team: name, goals over shots and a filled bar.
class EffGauge : public QWidget {
public:
    EffGauge(QString name, TeamShooting shooting, quint32 color)
        : name_(std::move(name)), shooting_(shooting), color_(argb(color))
    {
        setFixedHeight(76);
        // The painted text isn't visible to a screen reader, so the figures are repeated here. arg
        // applies to the literal alone, before the name is joined to it, so a percent sign in a
        // team name isn't taken as a placeholder.
        setAccessibleName(name_ + QStringLiteral(" : %1/%2 tirs, %3% de r\u00e9ussite")
                                      .arg(shooting_.goals)
                              .arg(shooting_.shots)
                              .arg(shooting_.percent));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath card;
        card.addRoundedRect(r, 14, 14);
        p.fillPath(card, argb(colors::card));
        // At the fixed height of 76 this leaves 55 pixels: 22 for the text line, 26 for the bar
        // and 7 between them.
        const QRectF inner = r.adjusted(16, 10, -16, -10);
        const QString figures = QStringLiteral("%1/%2 tirs").arg(shooting_.goals).arg(shooting_.shots);
        p.setFont(AppTheme::uiFont(14, QFont::DemiBold));
        // Measured while the figures' font is set, as the name below uses another one. The figures
        // get their full width first and the name is shortened to the rest: with 300 inside and 64
        // for the figures, 228 remain after the 8 pixel gap.
        const double figuresWidth = p.fontMetrics().horizontalAdvance(figures) + 4;
        p.setPen(argb(colors::secondaryText));
        p.drawText(QRectF(inner.right() - figuresWidth, inner.top(), figuresWidth, 22), Qt::AlignRight | Qt::AlignVCenter, figures);
        p.setFont(AppTheme::uiFont(15, QFont::Bold));
        p.setPen(color_);
        drawElided(p, QRectF(inner.left(), inner.top(), inner.width() - figuresWidth - 8, 22), name_, Qt::AlignLeft);

        const QRectF bar(inner.left(), inner.bottom() - 26, inner.width(), 26);
        QPainterPath track;
        track.addRoundedRect(bar, 13, 13);
        p.fillPath(track, argb(colors::background));
        // At zero nothing is filled; otherwise 75% of a 300 pixel bar fills 225.
        const double fraction = std::clamp(shooting_.percent / 100.0, 0.0, 1.0);
        if (fraction > 0) {
            // The gradient ends where the fill ends, so the full colour is reached at its right
            // edge whatever the percentage.
            QLinearGradient gradient(bar.topLeft(), QPointF(bar.left() + bar.width() * fraction, bar.top()));
            QColor start = color_;
            start.setAlphaF(0.7);
            gradient.setColorAt(0, start);
            gradient.setColorAt(1, color_);
            QPainterPath filled;
            filled.addRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * fraction, bar.height()), 13, 13);
            p.fillPath(filled, gradient);
        }
        p.setPen(Qt::white);
        p.setFont(AppTheme::uiFont(13, QFont::Bold));
        p.drawText(bar, Qt::AlignCenter, QString::number(shooting_.percent) + QStringLiteral("% de r\u00e9ussite"));
    }

private:
    QString name_;
    TeamShooting shooting_;
    QColor color_;
};

// Two mirrored bars anchored at the middle: home growing left, away growing right.
class CompareRow : public QWidget {
public:
    CompareRow(QString caption, int home, int away) : caption_(std::move(caption)), home_(home), away_(away)
    {
        setFixedHeight(46);
        setAccessibleName(caption_ + QStringLiteral(" : %1 contre %2").arg(home_).arg(away_));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(AppTheme::uiFont(12));
        p.setPen(argb(colors::secondaryText));
        p.drawText(QRectF(0, 0, width(), 18), Qt::AlignCenter, caption_);

        const CompareFractions f = compareFractions(home_, away_);
        const double mid = width() / 2.0;
        const double top = 22;
        const double barHeight = 16;
        const double valueWidth = 36;
        p.setFont(AppTheme::uiFont(15, QFont::Bold));
        p.setPen(argb(colors::homeGreen));
        p.drawText(QRectF(0, top - 2, valueWidth, barHeight + 4), Qt::AlignLeft | Qt::AlignVCenter, QString::number(home_));
        p.setPen(argb(colors::awayRed));
        p.drawText(QRectF(width() - valueWidth, top - 2, valueWidth, barHeight + 4), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(away_));
        // Room for one bar: half the width less the value box and 4 pixels, 2 at the middle and 2
        // before the number. A width of 400 gives 160, so the longest home bar runs from 38 to
        // 198, next to the value box that ends at 36. max keeps the length from going negative in
        // a very narrow row.
        const double space = std::max(0.0, mid - valueWidth - 4);
        const double homeLength = space * f.home;
        const double awayLength = space * f.away;
        QPainterPath homeBar;
        // The rectangle is placed by its left edge, so the home length is subtracted to hold the
        // right edge at the middle.
        homeBar.addRoundedRect(QRectF(mid - 2 - homeLength, top, homeLength, barHeight), 4, 4);
        p.fillPath(homeBar, argb(colors::homeGreen));
        QPainterPath awayBar;
        awayBar.addRoundedRect(QRectF(mid + 2, top, awayLength, barHeight), 4, 4);
        p.fillPath(awayBar, argb(colors::awayRed));
    }

private:
    QString caption_;
    int home_;
    int away_;
};

// A scorer's bar: counter-attack goals in amber first, then the other goals in the team colour.
class ScorerBar : public QWidget {
public:
    ScorerBar(ScorerRow row, quint32 color) : row_(row), color_(argb(color)) { setFixedHeight(20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track(0, 0, width(), 20);
        QPainterPath trackPath;
        trackPath.addRoundedRect(track, 6, 6);
        p.fillPath(trackPath, argb(colors::background));
        // The segments are plain rectangles; clipping to the track gives them its rounded corners.
        p.setClipPath(trackPath);
        const double filled = track.width() * row_.fraction;
        // The filled length is shared out by goals: at 200 pixels with fraction 0.5, 1
        // counter-attack goal of 4 takes 25 and the other 3 take 75. The test on goals avoids
        // dividing by zero.
        const double ca = row_.goals > 0 ? filled * row_.counterAttackGoals / row_.goals : 0;
        if (row_.counterAttackGoals > 0)
            p.fillRect(QRectF(0, 0, ca, 20), argb(colors::amber));
        if (row_.goals - row_.counterAttackGoals > 0)
            p.fillRect(QRectF(ca, 0, filled - ca, 20), color_);
    }

private:
    ScorerRow row_;
    QColor color_;
};

QLabel* roundAvatar(int number, quint32 color)
{
    auto* a = label(QString::number(number), 14, QFont::Bold, 0xFFFFFFFF);
    a->setAlignment(Qt::AlignCenter);
    a->setFixedSize(34, 34);
    a->setStyleSheet(QStringLiteral("color: white; background-color: %1; border-radius: 17px;").arg(AppTheme::cssColor(color)));
    return a;
}

QWidget* legendDot(quint32 color, const QString& text)
{
    return statsPage::legendDot(color, text, 10);
}

// topScorers goes through the roster, so goals of a number that isn't on it get no row here.
QWidget* topScorersBlock(const QList<MatchEvent>& events, const QString& team, const QList<int>& roster, quint32 color)
{
    auto* frame = cardFrame();
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    const QList<ScorerRow> rows = topScorers(events, team, roster);
    if (rows.isEmpty()) {
        column->addWidget(label(QStringLiteral("Aucun but marqu\u00e9."), 14, QFont::Normal, colors::secondaryText));
        return frame;
    }
    const bool anyCounterAttack = std::any_of(rows.begin(), rows.end(), [](const ScorerRow& r) { return r.counterAttackGoals > 0; });
    if (anyCounterAttack) {
        auto* legend = new QHBoxLayout();
        legend->setSpacing(16);
        legend->addWidget(legendDot(colors::amber, QStringLiteral("Contre-attaque")));
        legend->addWidget(legendDot(color, QStringLiteral("Attaque plac\u00e9e")));
        legend->addStretch(1);
        column->addLayout(legend);
    }
    // One grid for all rows, so every track has the same length and the bars compare.
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const ScorerRow& r : rows) {
        grid->addWidget(roundAvatar(r.number, color), line, 0);
        auto* bar = new ScorerBar(r, color);
        bar->setAccessibleName(QStringLiteral("#%1 : %2 but(s)").arg(r.number).arg(r.goals));
        grid->addWidget(bar, line, 1);
        grid->addWidget(label(QString::number(r.goals) + (r.goals > 1 ? QStringLiteral(" buts") : QStringLiteral(" but")), 14,
                              QFont::Bold, colors::text),
                        line, 2);
        grid->addWidget(label(QStringLiteral("(%1%)").arg(r.percent), 13, QFont::Normal, colors::secondaryText), line, 3);
        // Rows without counter-attack goals leave the last column empty, and the grid still
        // reserves its width for them, so their bars don't grow longer.
        if (r.counterAttackGoals > 0)
            grid->addWidget(label(QStringLiteral("\u00b7 %1 CA").arg(r.counterAttackGoals), 13, QFont::Bold, colors::amber), line, 4);
        ++line;
    }
    column->addLayout(grid);
    return frame;
}

// One team's actions of a period on a track from the match clock's zero to the period's end.
class TimelineTrack : public QWidget {
public:
    // Takes its own list, since the periods it comes from are local to fillContent and gone by the
    // time it paints.
    TimelineTrack(QList<MatchEvent> events, qint64 maxMs) : events_(std::move(events)), maxMs_(maxMs)
    {
        setFixedHeight(22);
        setMinimumWidth(40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The line covers 10 to 12 and the dots 6 to 16, so both are centred on 11.
        p.fillRect(QRectF(0, 10, width(), 2), argb(colors::field));
        // The dot is placed by its left edge, so its 10 pixel width is taken off the track. At
        // width 210, an event halfway through the scale is drawn from 100 to 110, and one at maxMs
        // ends at the right edge.
        const double usable = std::max(0.0, width() - 10.0);
        // An outline in the background colour separates dots that overlap; events later in the
        // list are painted over earlier ones.
        QPen ring(argb(colors::background));
        ring.setWidthF(1.5);
        p.setPen(ring);
        for (const MatchEvent& e : events_) {
            const double x = timelineDotX(e.timestamp.count(), maxMs_, usable);
            p.setBrush(argb(timelineDotColor(e.actionTitle)));
            p.drawEllipse(QRectF(x, 6, 10, 10));
        }
    }

private:
    QList<MatchEvent> events_;
    qint64 maxMs_;
};

QWidget* timelineLane(const QString& name, quint32 color, const QList<MatchEvent>& events, qint64 maxMs)
{
    auto* w = new QWidget();
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    // Created empty because the label's own font metrics are needed to shorten the name.
    auto* nameLabel = label(QString(), 12, QFont::Bold, color);
    // The fixed width lets both teams' tracks start at the same place, so their dots can be
    // compared by eye.
    nameLabel->setFixedWidth(74);
    nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, 74));
    nameLabel->setToolTip(name);
    row->addWidget(nameLabel);
    auto* track = new TimelineTrack(events, maxMs);
    track->setAccessibleName(name + QStringLiteral(" : %1 action(s)").arg(events.size()));
    row->addWidget(track, 1);
    return w;
}

// The six built-in actions with their colours, wrapping onto more lines when narrow.
class TimelineLegend : public QWidget {
public:
    TimelineLegend()
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        QStringList labels;
        for (const ActionMeta& row : builtInActions())
            labels.append(row.label);
        setAccessibleName(labels.join(QStringLiteral(", ")));
    }
    bool hasHeightForWidth() const override { return true; }
    // A null painter makes layoutItems measure without drawing. Measuring and painting share the
    // same walk, so the height given to the layout matches the lines drawn at that width.
    int heightForWidth(int width) const override { return layoutItems(width, nullptr); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        layoutItems(width(), &p);
    }

private:
    // Places the items left to right, wrapping when one doesn't fit, and returns the height used.
    // With three items of 88 pixels and a width of 200, the third would end at 264, so it moves to
    // a second line and the result is 40.
    int layoutItems(int width, QPainter* p) const
    {
        const QFont font = AppTheme::uiFont(12);
        const QFontMetrics metrics(font);
        const int lineHeight = 20;
        int x = 0;
        int y = 0;
        for (const ActionMeta& row : builtInActions()) {
            const int itemWidth = 8 + 6 + metrics.horizontalAdvance(row.label) + 14;
            // An item wider than the widget stays on its line when it is first there; without the
            // test on x it would leave an empty line above.
            if (x > 0 && x + itemWidth > width) {
                x = 0;
                y += lineHeight;
            }
            if (p) {
                p->setPen(Qt::NoPen);
                p->setBrush(argb(row.color));
                p->drawEllipse(QRectF(x, y + 6, 8, 8));
                p->setPen(argb(colors::secondaryText));
                p->setFont(font);
                p->drawText(QRect(x + 14, y, itemWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, row.label);
            }
            x += itemWidth;
        }
        return y + lineHeight;
    }
};

} // namespace

VisualStatsScreen::VisualStatsScreen(const QList<MatchEvent>& eventList, QString homeName, QString awayName,
                                     QList<int> homeNumbers, QList<int> awayNumbers, QWidget* parent)
    : StatsScrollPage(QStringLiteral("Statistiques visuelles"), eventList, parent)
    , events(eventList)
    , homeTeamName(std::move(homeName))
    , awayTeamName(std::move(awayName))
    , homeRoster(std::move(homeNumbers))
    , awayRoster(std::move(awayNumbers))
{
    setObjectName(QStringLiteral("VisualStatsScreen"));
    // Has to come last: refresh fills the column from the names and rosters set above. The virtual
    // call reaches this class's fillContent because its base part is already built.
    refresh();
}

void VisualStatsScreen::fillContent(QVBoxLayout* column)
{
    // Replaces the margins and spacing set by refresh, which has a smaller top margin and tighter
    // spacing.
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(8);

    auto* shotMap = new QPushButton(QStringLiteral("Carte de tirs"));
    shotMap->setIcon(icons::icon(QStringLiteral("scatter_plot"), Qt::white, 20));
    shotMap->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Filled, colors::primary));
    shotMap->setFont(AppTheme::uiFont(15, QFont::DemiBold));
    shotMap->setCursor(Qt::PointingHandCursor);
    // The button goes away with the column at the next refresh and takes this connection with it;
    // the new column makes its own.
    connect(shotMap, &QPushButton::clicked, this, &VisualStatsScreen::shotMapRequested);
    column->addWidget(shotMap);
    auto* keeperMap = new QPushButton(QStringLiteral("Statistiques gardien"));
    keeperMap->setIcon(icons::icon(QStringLiteral("sports_handball"), argb(colors::primary), 20));
    keeperMap->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Outlined, colors::primary));
    keeperMap->setFont(AppTheme::uiFont(15, QFont::DemiBold));
    keeperMap->setCursor(Qt::PointingHandCursor);
    connect(keeperMap, &QPushButton::clicked, this, &VisualStatsScreen::goalkeeperMapRequested);
    column->addWidget(keeperMap);

    // Worked out once and used by both the gauges and the first two comparison rows, so their
    // figures agree.
    const TeamShooting home = teamShooting(events, homeTeamKey);
    const TeamShooting away = teamShooting(events, awayTeamKey);
    column->addWidget(sectionTitle(QStringLiteral("Efficacit\u00e9 de tir")));
    column->addWidget(new EffGauge(homeTeamName, home, homeColor));
    column->addWidget(new EffGauge(awayTeamName, away, awayColor));

    column->addWidget(sectionTitle(QStringLiteral("Comparaison des \u00e9quipes")));
    auto* compareCard = cardFrame();
    auto* compareColumn = new QVBoxLayout(compareCard);
    compareColumn->setContentsMargins(16, 10, 16, 10);
    compareColumn->setSpacing(4);
    auto count = [&](const QString& team, const QString& prefix) { return countTeamTitles(events, team, prefix); };
    compareColumn->addWidget(new CompareRow(QStringLiteral("Buts"), home.goals, away.goals));
    compareColumn->addWidget(new CompareRow(QStringLiteral("Tirs"), home.shots, away.shots));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Pertes de balle"), keys::turnover},
        {QStringLiteral("Interceptions"), keys::interception},
        {QStringLiteral("Arr\u00eats gardien"), keys::savePrefix},
        {QStringLiteral("Fautes"), keys::foul},
    };
    for (const auto& [caption, prefix] : rows)
        compareColumn->addWidget(new CompareRow(caption, count(homeTeamKey, prefix), count(awayTeamKey, prefix)));
    column->addWidget(compareCard);

    column->addWidget(sectionTitle(QStringLiteral("Buteurs \u00b7 ") + homeTeamName));
    column->addWidget(topScorersBlock(events, homeTeamKey, homeRoster, homeColor));
    column->addWidget(sectionTitle(QStringLiteral("Buteurs \u00b7 ") + awayTeamName));
    column->addWidget(topScorersBlock(events, awayTeamKey, awayRoster, awayColor));

    const QList<TimelinePeriod> periods = timelinePeriods(events);
    // Without a drawable event the whole section is left out, heading and legend included.
    if (!periods.isEmpty()) {
        column->addWidget(sectionTitle(QStringLiteral("Frise chronologique")));
        auto* timelineCard = cardFrame();
        auto* timeline = new QVBoxLayout(timelineCard);
        timeline->setContentsMargins(16, 12, 16, 12);
        timeline->setSpacing(4);
        for (const TimelinePeriod& period : periods) {
            auto* periodLabel = label(period.label, 12, QFont::Bold, colors::secondaryText);
            periodLabel->setContentsMargins(0, 6, 0, 2);
            timeline->addWidget(periodLabel);
            // Both lanes get the period's maxMs, so dots one above the other happened at the same
            // time. Another period has its own scale, so positions don't compare between periods.
            timeline->addWidget(timelineLane(homeTeamName, homeColor, period.homeEvents, period.maxMs));
            timeline->addWidget(timelineLane(awayTeamName, awayColor, period.awayEvents, period.maxMs));
        }
        timeline->addSpacing(10);
        timeline->addWidget(new TimelineLegend());
        column->addWidget(timelineCard);
    }
    column->addStretch(1);
}

} // namespace kelvoran
