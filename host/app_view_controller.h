#pragma once

#include <QWidget>

namespace kelvoran {
class QJXStatsApp;
}

namespace kelvoran::host {

// The host's view: runs the application logic's entry once the event loop turns, so that the
// platform services registered in the same step are there for its first call.
class AppViewController : public QWidget {
    Q_OBJECT
public:
    explicit AppViewController(QWidget* parent = nullptr);

    [[nodiscard]] QJXStatsApp* rootView() const { return root_; }

Q_SIGNALS:
    void started();

private:
    QJXStatsApp* root_ = nullptr;
};

} // namespace kelvoran::host
