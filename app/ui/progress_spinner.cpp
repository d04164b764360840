#include "ui/progress_spinner.h"

#include <QPainter>
#include <QTimer>

#include "app_theme.h"

namespace kelvoran {

ProgressSpinner::ProgressSpinner(quint32 color, QWidget* parent) : QWidget(parent), color_(argb(color)), timer_(new QTimer(this))
{
    setFixedSize(40, 40);
    setAccessibleName(QStringLiteral("Chargement"));
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 12) % 360;
        update();
    });
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_->stop();
}

} // namespace kelvoran
