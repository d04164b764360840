#pragma once

#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kelvoran {

// The choice of a match's video: the source (0 file, 1 live stream, 2 YouTube), its file or
// link, and the offset of the video against the kick-off. "Associer" answers a map with
// "source" (int), "path" (text, empty when none), "offset" (int seconds) and "link" (trimmed
// text); a missing file or link is reported through `notify` and keeps the dialog open.
class KELVORAN_APP_EXPORT AssociateVideoDialog : public AppDialog {
    Q_OBJECT
public:
    AssociateVideoDialog(QWidget* parent, int source, const QString& link, const QString& offsetText,
                         std::function<void(const QString&)> notify);

    [[nodiscard]] int source() const { return source_; }
    void chooseSource(int source);
    [[nodiscard]] std::optional<QString> pickedPath() const { return pickedPath_; }
    // Opens the file-open dialog; a picked file becomes the dialog's file.
    QCoro::Task<> pickFile();
    // What "Associer" does: answers, or reports what is missing.
    void confirm();

    [[nodiscard]] QLineEdit* linkField() const { return linkField_; }
    [[nodiscard]] QLineEdit* offsetField() const { return offsetField_; }
    [[nodiscard]] QPushButton* fileButton() const { return fileButton_; }
    [[nodiscard]] QLabel* fileNameLabel() const { return fileName_; }

private:
    void refresh();

    int source_;
    std::optional<QString> pickedPath_;
    std::function<void(const QString&)> notify_;
    QList<QPushButton*> segments_;
    QLineEdit* linkField_;
    QWidget* fileGroup_;
    QPushButton* fileButton_;
    QLabel* fileName_;
    QLineEdit* offsetField_;
};

} // namespace kelvoran
