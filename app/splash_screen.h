#pragma once

#include <QWidget>

#include <functional>

#include "kelvoran_app_export.h"
#include "splash_animation.h"

class QPushButton;
class QVariantAnimation;

namespace kelvoran {

// The animated opening screen. It hands over to the main screen exactly once: after 3.2 s,
// or at once on "Passer  ›".
class KELVORAN_APP_EXPORT SplashScreen : public QWidget {
    Q_OBJECT
public:
    // makeNext builds the page that replaces the splash (the main screen).
    explicit SplashScreen(std::function<QWidget*()> makeNext, QWidget* parent = nullptr);
    ~SplashScreen() override;

    void goToApp();
    [[nodiscard]] bool hasNavigated() const { return hasNavigated_; }
    [[nodiscard]] double progress() const { return progress_; }
    [[nodiscard]] SplashFrame frame() const { return SplashFrame::at(progress_); }
    [[nodiscard]] QPushButton* skipButton() const { return skip_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<QWidget*()> makeNext_;
    QVariantAnimation* ctrl_;
    QPushButton* skip_;
    double progress_ = 0;
    bool hasNavigated_ = false;
};

} // namespace kelvoran
