#pragma once

#include <QPushButton>
#include <QString>
#include <QVariant>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

namespace kelvoran {

// One entry of a bottom sheet: an icon, a title and an optional subtitle on one row. Its text
// is the title, so tests and screen readers find it by what it shows.
class KELVORAN_APP_EXPORT SheetTile : public QPushButton {
    Q_OBJECT
public:
    SheetTile(const QString& iconName, const QString& title, const QString& subtitle, quint32 color, QWidget* parent);

    [[nodiscard]] QString subtitle() const { return subtitle_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    QString subtitle_;
    quint32 color_;
};

// A modal sheet that rises from the bottom of the window: a bold title, then a list of
// entries. Like every dialog it answers the value of the entry chosen, nothing when dismissed.
class KELVORAN_APP_EXPORT BottomSheet : public AppDialog {
    Q_OBJECT
public:
    BottomSheet(QWidget* parent, const QString& title);

    SheetTile* addTile(const QString& iconName, const QString& title, const QString& subtitle, const QVariant& value,
                       std::optional<quint32> color = std::nullopt);
    void addDivider();
};

} // namespace kelvoran
