#include "video/adjust_time_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/material_icons.h"
#include "ui/wrap_layout.h"

namespace kelvoran {

namespace {

QLabel* text(const QString& value, double size, QFont::Weight weight, quint32 color)
{
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

} // namespace

AdjustTimeDialog::AdjustTimeDialog(QWidget* parent, const QString& eventLabel,
                                   std::function<QString(std::chrono::milliseconds)> formatDuration, AdjustTimeWork* work,
                                   bool hadVideoPosition, bool isAnchor)
    : AppDialog(parent, QStringLiteral("Corriger l'horodatage")), formatDuration_(std::move(formatDuration)), work_(work)
{
    setMaxCardWidth(460);
    contentLayout()->addWidget(text(eventLabel, 15, QFont::Normal, colors::text));
    time_ = text({}, 32, QFont::Bold, colors::amber);
    contentLayout()->addWidget(time_);
    video_ = text({}, 14, QFont::Normal, colors::secondaryText);
    contentLayout()->addWidget(video_);

    auto* nudges = new QWidget();
    nudges->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* nudgeRow = new WrapLayout(nudges, 6, 6, true);
    nudgeRow->setContentsMargins(0, 4, 0, 4);
    for (int step : AdjustTimeWork::steps) {
        auto* button = new QPushButton(AdjustTimeWork::stepLabel(step));
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyleSheet(ButtonStyle::Outlined, colors::primary));
        nudgeRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, step] {
            work_->nudge(step);
            refresh();
        });
    }
    contentLayout()->addWidget(nudges);

    if (hadVideoPosition) {
        auto* line = new QFrame();
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background-color: %1;").arg(AppTheme::cssColor(colors::field)));
        contentLayout()->addWidget(line);
        if (isAnchor) {
            auto* row = new QHBoxLayout();
            row->addStretch(1);
            auto* mark = new QLabel();
            mark->setPixmap(icons::icon(QStringLiteral("anchor"), argb(colors::homeGreen), 20).pixmap(20, 20));
            mark->setStyleSheet(QStringLiteral("background: transparent;"));
            row->addWidget(mark);
            row->addWidget(text(QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9"), 14, QFont::DemiBold, colors::homeGreen));
            row->addStretch(1);
            contentLayout()->addLayout(row);
            auto* remove = new QPushButton(QStringLiteral("Retirer ce rep\u00e8re"));
            remove->setAutoDefault(false);
            remove->setCursor(Qt::PointingHandCursor);
            remove->setStyleSheet(buttonStyleSheet(ButtonStyle::Text, colors::awayRed));
            contentLayout()->addWidget(remove, 0, Qt::AlignHCenter);
            connect(remove, &QPushButton::clicked, this, [this] { finish(int(ClearAnchor)); });
        } else {
            contentLayout()->addWidget(text(QStringLiteral("Si ce point tombe pile sur la bonne image de la vid\u00e9o, "
                                                           "confirme-le : les actions voisines se recaleront dessus."),
                                            13, QFont::Normal, colors::secondaryText));
            auto* confirm = new QPushButton(QStringLiteral("Confirmer ce rep\u00e8re vid\u00e9o"));
            confirm->setAutoDefault(false);
            confirm->setCursor(Qt::PointingHandCursor);
            confirm->setIcon(icons::icon(QStringLiteral("anchor"), argb(colors::homeGreen), 18));
            confirm->setStyleSheet(buttonStyleSheet(ButtonStyle::Outlined, colors::homeGreen));
            contentLayout()->addWidget(confirm, 0, Qt::AlignHCenter);
            connect(confirm, &QPushButton::clicked, this, [this] { finish(int(SetAnchor)); });
        }
    }

    addButton(QStringLiteral("Annuler"), false);
    addButton(QStringLiteral("Enregistrer"), int(Save), ButtonStyle::Filled, colors::amber);
    refresh();
}

void AdjustTimeDialog::refresh()
{
    time_->setText(formatDuration_(work_->matchTime));
    video_->setVisible(work_->videoPositionMs.has_value());
    if (work_->videoPositionMs)
        video_->setText(QStringLiteral("Vid\u00e9o : ") + formatDuration_(std::chrono::milliseconds(*work_->videoPositionMs)));
}

} // namespace kelvoran
