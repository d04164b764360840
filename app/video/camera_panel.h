#pragma once

#include <QPointer>
#include <QWidget>

#include "kelvoran_app_export.h"

class QLabel;
class QPushButton;

namespace kelvoran {

class CameraController;
class IconButton;
class MainScreenState;
class ProgressSpinner;

// The video area while the camera is the source: the button that opens the camera (and what
// went wrong last time), then the live preview with the recording's controls over it.
class KELVORAN_APP_EXPORT CameraPanel : public QWidget {
    Q_OBJECT
public:
    explicit CameraPanel(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    // The live picture, while a camera is open.
    [[nodiscard]] QWidget* preview() const { return preview_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOpenPage();
    void placeSpinner();

    MainScreenState& state_;
    // No camera open.
    QWidget* closedPage_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* errorGap_ = nullptr;
    QPushButton* startButton_ = nullptr;
    ProgressSpinner* startSpinner_ = nullptr;
    // A camera open.
    QWidget* openPage_ = nullptr;
    QPointer<CameraController> previewOf_;
    QPointer<QWidget> preview_;
    QPushButton* recordButton_ = nullptr;
    IconButton* pauseButton_ = nullptr;
    QWidget* badge_ = nullptr;
    QLabel* badgeTime_ = nullptr;
    IconButton* stopButton_ = nullptr;
};

} // namespace kelvoran
