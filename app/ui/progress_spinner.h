#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

class QTimer;

namespace kelvoran {

// An indeterminate circular progress indicator: a turning arc.
class KELVORAN_APP_EXPORT ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(quint32 color, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    QTimer* timer_;
    int angle_ = 0;
};

} // namespace kelvoran
